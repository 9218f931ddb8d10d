// SPDX-License-Identifier: MIT
#include "assembler_messages.h"

#include <algorithm>
#include <cstring>

#include "ascii.h"
#include "console.h"
#include "conventions.h"
#include "number_text.h"

namespace {

// Whether two characters of a file name are the same for the file system.
bool same_name_character(char a, char b) {
    if constexpr (platform::slash_starts_option) {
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

// How much of `text` from `at` is a mention: its length, 0 when it is none,
// or npos when it may be one but the text ends first. The line number goes
// into `line`.
std::size_t mention_at(std::string_view text, std::size_t at, std::string_view name, long& line) {
    std::size_t i = 0;
    for (; i < name.size(); ++i) {
        if (at + i == text.size()) return std::string_view::npos;
        if (!same_name_character(text[at + i], name[i])) return 0;
    }
    std::size_t open = at + i;
    if (open == text.size()) return std::string_view::npos;
    if (text[open] != '(') return 0;
    line = 0;
    std::size_t digit = open + 1;
    for (; digit < text.size() && text[digit] >= '0' && text[digit] <= '9'; ++digit) {
        if (digit - open > max_digits) return 0;
        line = line * 10 + (text[digit] - '0');
    }
    if (digit == text.size()) return std::string_view::npos;
    if (text[digit] != ')' || digit == open + 1) return 0;
    return digit + 1 - at;
}

}  // namespace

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
            std::size_t length = mention_at(text, at, rewriter.converted_name, converted);
            if (length == std::string_view::npos) {
                kept = at;  // may be the start of a mention: it waits
                break;
            }
            if (length == 0) continue;
            long source = rewriter.map != nullptr ? source_line_of(*rewriter.map, converted) : converted;
            if (source == 0) {
                if (!rewriter.said_unmapped) {
                    platform::error_write("vokasm: %s: the lines of more than %s two-line statements are not mapped; "
                                "the assembler's line numbers from %s on name the converted file\n",
                                {rewriter.source_name, platform::number_text(static_cast<long long>(line_map::capacity)).view(),
                                 text.substr(at, length)});
                    rewriter.said_unmapped = true;
                }
                continue;
            }
            sink.write(sink.context, from_standard_error, text.substr(written, at - written));
            sink.write(sink.context, from_standard_error, rewriter.source_name);
            platform::number_text number(source);
            sink.write(sink.context, from_standard_error, "(");
            sink.write(sink.context, from_standard_error, number.view());
            sink.write(sink.context, from_standard_error, ")");
            written = at + length;
            at = written - 1;
        }
        // What cannot be a mention any more goes now; a tail that may be one
        // waits, unless it fills the whole room.
        if (kept == 0 && text.size() == held.size()) kept = text.size();
        sink.write(sink.context, from_standard_error, text.substr(written, kept - written));
        if (kept > 0) rewriter.before_held[stream] = text[kept - 1];
        std::size_t rest = text.size() - kept;
        std::memmove(held.data(), text.data() + text.size() - rest, rest);
        held_size = rest;
    }
}

void release_held_messages(message_rewriter& rewriter, message_sink sink) {
    for (std::size_t stream = 0; stream < 2; ++stream) {
        if (rewriter.held_size[stream] == 0) continue;
        sink.write(sink.context, stream == 1, {rewriter.held[stream].data(), rewriter.held_size[stream]});
        rewriter.before_held[stream] = rewriter.held[stream][rewriter.held_size[stream] - 1];
        rewriter.held_size[stream] = 0;
    }
}
