// SPDX-License-Identifier: MIT
#include "assembler_messages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "ascii.h"
#include "console.h"
#include "conventions.h"
#include "files.h"
#include "messages.h"
#include "number_text.h"
#include "output_forms.h"
#include "source_notes.h"

namespace {

// Whether two characters of a file name are the same for the file system.
bool same_name_character(char a, char b) {
    if constexpr (platform::windows) {
        // Windows: without regard to case, and either slash.
        if ((a == '/' || a == '\\') && (b == '/' || b == '\\')) return true;
        return to_upper_ascii(a) == to_upper_ascii(b);
    }
    return a == b;
}

// A mention must not be the tail of a longer name: what stands before it
// ends a word.
bool ends_a_word(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '\'' || c == '(' || c == '<' ||
           c == '[';
}

constexpr std::size_t max_digits = 10;

// How much of `text` from `at` matches `name`: its length, 0 when it does
// not, or npos when it may but the text ends first.
std::size_t name_at(std::string_view text, std::size_t at, std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (at + i == text.size()) return std::string_view::npos;
        if (!same_name_character(text[at + i], name[i])) return 0;
    }
    return name.size();
}

// How much of `text` from `at` is a number in parentheses: its length, 0
// when it is none, or npos when the text ends first. The number goes into
// `number`.
std::size_t number_at(std::string_view text, std::size_t at, long& number) {
    if (at == text.size()) return std::string_view::npos;
    if (text[at] != '(') return 0;
    number = 0;
    std::size_t digit = at + 1;
    for (; digit < text.size() && text[digit] >= '0' && text[digit] <= '9'; ++digit) {
        if (digit - at > max_digits) return 0;
        number = number * 10 + (text[digit] - '0');
    }
    if (digit == text.size()) return std::string_view::npos;
    if (text[digit] != ')' || digit == at + 1) return 0;
    return digit + 1 - at;
}

// How much of `text` from `at` is a mention of a line of the converted
// file, CONVERTED(LINE): its length, 0 when it is none, or npos when it may
// be one but the text ends first.
std::size_t mention_at(std::string_view text, std::size_t at, std::string_view name, long& line) {
    std::size_t length = name_at(text, at, name);
    if (length == 0 || length == std::string_view::npos) return length;
    std::size_t number = number_at(text, at + length, line);
    if (number == 0 || number == std::string_view::npos) return number;
    return length + number;
}

// The same for a line of a macro, as JWasm writes it: MACRO(LINE)[CONVERTED].
std::size_t macro_mention_at(std::string_view text, std::size_t at, std::string_view name, std::string_view& macro,
                             long& line) {
    std::size_t end = at;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_' ||
                                 text[end] == '@' || text[end] == '?' || text[end] == '$')) {
        ++end;
    }
    if (end == text.size()) return std::string_view::npos;
    if (end == at || text[end] != '(') return 0;
    macro = text.substr(at, end - at);
    std::size_t number = number_at(text, end, line);
    if (number == 0 || number == std::string_view::npos) return number;
    std::size_t open = end + number;
    if (open == text.size()) return std::string_view::npos;
    if (text[open] != '[') return 0;
    std::size_t length = name_at(text, open + 1, name);
    if (length == 0 || length == std::string_view::npos) return length;
    std::size_t close = open + 1 + length;
    if (close == text.size()) return std::string_view::npos;
    if (text[close] != ']') return 0;
    return close + 1 - at;
}

// Line `number` of the DOS text file `path` (counted from 1), without its
// line end; empty when it has none.
std::string line_of_file(std::string_view path, long number) {
    std::string line;
    std::FILE* file = platform::open_for_reading(std::string(path).c_str());
    if (file == nullptr) return line;
    long at = 1;
    for (int c; (c = std::fgetc(file)) != EOF && c != 0x1A;) {
        if (c == '\n') {
            if (at == number) break;
            ++at;
            continue;
        }
        if (at == number && c != '\r') line += static_cast<char>(c);
    }
    std::fclose(file);
    return line;
}

// The converted line on which macro `name` is defined ("NAME macro"), or 0.
long macro_definition_line(std::string_view converted, std::string_view name) {
    std::FILE* file = platform::open_for_reading(std::string(converted).c_str());
    if (file == nullptr) return 0;
    std::string line;
    long number = 1;
    long found = 0;
    for (int c; found == 0 && (c = std::fgetc(file)) != EOF;) {
        if (c != '\n') {
            if (c != '\r') line += static_cast<char>(c);
            continue;
        }
        std::size_t end = line.find_first_of(" \t");
        std::size_t next = end == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", end);
        if (next != std::string::npos && end == name.size()) {
            std::string_view first = std::string_view(line).substr(0, end);
            std::string_view second = std::string_view(line).substr(next, line.find_first_of(" \t", next) - next);
            if (folded_key(first) == folded_key(name) && folded_key(second) == folded_key("MACRO") &&
                second.size() == 5) {
                found = number;
            }
        }
        line.clear();
        ++number;
    }
    std::fclose(file);
    return found;
}

// Whether `text` holds `part`.
bool holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The user's file and line of a converted line, as the message names them.
std::string name_and_line(const message_rewriter& rewriter, const mapped_line& mapped) {
    std::string name = rewriter.map != nullptr && mapped.file < rewriter.map->files.size()
                           ? rewriter.map->files[mapped.file]
                           : std::string(rewriter.source_name);
    return name + "(" + std::string(platform::number_text(mapped.line).view()) + ")";
}

// Writes `text` through to the user, and once the line of a message whose
// mention was rewritten ends, the line of the converter's words on it.
void emit(message_rewriter& rewriter, std::size_t stream, std::string_view text, message_sink sink) {
    message_rewriter::pending_words& pending = rewriter.pending[stream];
    while (pending.active && !text.empty()) {
        std::size_t feed = text.find('\n');
        std::string_view part = text.substr(0, feed == std::string_view::npos ? text.size() : feed + 1);
        if (pending.message.size() < 512) pending.message.append(part.substr(0, 512 - pending.message.size()));
        sink.write(sink.context, stream == 1, part);
        text.remove_prefix(part.size());
        if (feed == std::string_view::npos) return;
        pending.active = false;
        // A few lookups a run at most: each reads a file from its start.
        if (rewriter.lookups >= 20) continue;
        ++rewriter.lookups;
        std::string converted = line_of_file(rewriter.converted_path, pending.converted_line);
        std::string user = rewriter.map != nullptr && pending.mapped.file < rewriter.map->files.size()
                               ? line_of_file(rewriter.map->files[pending.mapped.file], pending.mapped.line)
                               : std::string{};
        std::string words = words_on_message(pending.message, converted, user);
        if (words.empty()) continue;
        std::string line = name_and_line(rewriter, pending.mapped) + " : vokasm: " + words + "\n";
        sink.write(sink.context, stream == 1, line);
    }
    if (!text.empty()) sink.write(sink.context, stream == 1, text);
}

}  // namespace

std::string words_on_message(std::string_view message, std::string_view converted_line, std::string_view user_line) {
    if (holds(message, "forced error") && holds(converted_line, address_check_head)) {
        return std::string(linked_byte_words);
    }
    // The 6502 habit ($zp),Y or ($zp,X): the marker belongs in front of a
    // whole operand, and these modes are zero page anyway.
    // Elsewhere (#$FF, $D020) the line's own note says what the $ means.
    std::string_view operands = operands_of_line(user_line);
    constexpr std::string_view undefined_dollar = "Symbol not defined : $";
    if (std::size_t at = message.find(undefined_dollar); at != std::string_view::npos && holds(operands, "($")) {
        std::string_view name = message.substr(at + undefined_dollar.size());
        name = name.substr(0, name.find_first_of(" \t\r\n"));
        if (name.empty()) name = "zp";
        return platform::formatted_text(dollar_in_parentheses_words, {name, name});
    }
    if (holds(message, "Invalid use of external symbol") && holds(converted_line, "AND NOT 0FFh)")) {
        return std::string(branch_to_external_words);
    }
    if (holds(message, "magnitude too large")) {
        if (holds(converted_line, "AND NOT 0FFh)")) return std::string(branch_distance_words);
        if (holds(converted_line, ",offset ")) {
            // The cell of an indirect mode has no marker: the mode makes it
            // zero page.
            std::size_t mark = operands.find_first_of("$(");
            bool indirect = mark != std::string_view::npos && operands[mark] == '(';
            return std::string(indirect ? zero_page_indirect_range_words : zero_page_range_words);
        }
    }
    if (holds(message, "Syntax error") || holds(message, "Expression expected") || holds(message, "Unexpected colon") ||
        holds(message, "Invalid use of register") || holds(message, "Constant expected") ||
        holds(message, "Prefix must be followed")) {
        std::string name = reserved_name_in_line(user_line);
        if (!name.empty()) return name + std::string(reserved_name_words);
    }
    return {};
}

void rewrite_messages(message_rewriter& rewriter, bool from_standard_error, std::string_view bytes,
                      message_sink sink) {
    std::size_t stream = from_standard_error ? 1 : 0;
    auto& held = rewriter.held[stream];
    std::size_t& held_size = rewriter.held_size[stream];
    while (!bytes.empty()) {
        // The held text and as much of the new as fits, as one text.
        std::size_t taken = std::min(bytes.size(), held.size() - held_size);
        bytes.copy(held.data() + held_size, taken);
        bytes.remove_prefix(taken);
        std::string_view text{held.data(), held_size + taken};
        std::size_t written = 0;
        std::size_t kept = text.size();
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (!ends_a_word(at > 0 ? text[at - 1] : rewriter.before_held[stream])) continue;
            long converted = 0;
            std::string_view macro;
            std::size_t length = mention_at(text, at, rewriter.converted_name, converted);
            bool of_macro = false;
            if (length == 0) {
                length = macro_mention_at(text, at, rewriter.converted_name, macro, converted);
                of_macro = length != 0 && length != std::string_view::npos;
            }
            if (length == std::string_view::npos) {
                kept = at;  // may be the start of a mention: it waits
                break;
            }
            if (length == 0) continue;
            // A macro's line: the converted line of its body's, from the line
            // that defines it.
            long body_line = converted;
            if (of_macro) {
                long definition = macro_definition_line(rewriter.converted_path, macro);
                converted = definition == 0 ? 0 : definition + body_line;
            }
            mapped_line mapped;
            bool known = (of_macro && converted == 0) ||
                         (rewriter.map != nullptr ? source_line_of(*rewriter.map, converted, mapped)
                                                  : (mapped = {0, converted}, true));
            if (!known) {
                if (!rewriter.said_unmapped) {
                    platform::error_write(unmapped_lines_message,
                                          {rewriter.source_name,
                                           platform::number_text(static_cast<long long>(line_map::capacity)).view(),
                                           text.substr(at, length)});
                    rewriter.said_unmapped = true;
                }
                continue;
            }
            emit(rewriter, stream, text.substr(written, at - written), sink);
            std::string replaced;
            if (of_macro) {
                replaced = std::string(macro) + "(" + std::string(platform::number_text(body_line).view()) + ")[";
                replaced += converted == 0 ? std::string(rewriter.source_name) : name_and_line(rewriter, mapped);
                replaced += "]";
            } else {
                replaced = name_and_line(rewriter, mapped);
                // The converter's words, if it has any, once the message ends.
                rewriter.pending[stream] = {true, converted, mapped, {}};
            }
            emit(rewriter, stream, replaced, sink);
            written = at + length;
            at = written - 1;
        }
        // What cannot be a mention any more goes now; a tail that may be one
        // waits, unless it fills the whole room.
        if (kept == 0 && text.size() == held.size()) kept = text.size();
        emit(rewriter, stream, text.substr(written, kept - written), sink);
        if (kept > 0) rewriter.before_held[stream] = text[kept - 1];
        std::size_t rest = text.size() - kept;
        std::memmove(held.data(), text.data() + text.size() - rest, rest);
        held_size = rest;
    }
}

void release_held_messages(message_rewriter& rewriter, message_sink sink) {
    for (std::size_t stream = 0; stream < 2; ++stream) {
        if (rewriter.held_size[stream] == 0) continue;
        std::string_view text{rewriter.held[stream].data(), rewriter.held_size[stream]};
        rewriter.before_held[stream] = text.back();
        rewriter.held_size[stream] = 0;
        emit(rewriter, stream, text, sink);
    }
}
