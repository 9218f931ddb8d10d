// SPDX-License-Identifier: MIT
// Fuzz target: one input line through the statement translation, with both
// line ends. The first byte chooses the word form and the instruction set;
// the rest, cut as the reader would cut it (CRs dropped, at a NUL, after a
// line feed, at 255 characters), is the line. Besides the forms' own
// invariants it holds the window's fields to the plain scan's, and the mode
// decision to the translation: a statement is decided translated exactly
// when a form is written.
#include <algorithm>
#include <cctype>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dos_text.h"
#include "operand_modes.h"
#include "statement_fields.h"
#include "statement_translation.h"
#include "translate_line.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The printed operand with each instruction address outside quoted runs
// back to the '$' that it was written for.
std::string undo_location_counter(std::string_view operand) {
    std::string undone;
    char quote = '\0';
    for (std::size_t at = 0; at < operand.size();) {
        char c = operand[at];
        if (quote == '\0' && operand.compare(at, instruction_address_name.size(), instruction_address_name) == 0) {
            undone += '$';
            at += instruction_address_name.size();
            continue;
        }
        if (quote != '\0' && c == quote) {
            quote = '\0';
        } else if (quote == '\0' && (c == '\'' || c == '"')) {
            quote = c;
        }
        undone += c;
        ++at;
    }
    return undone;
}

bool is_name_character(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '@' || c == '?' || c == '$';
}

// `text` without each word LOW or HIGH (any case) outside quotes that more
// text follows, and without the blanks behind it.
std::string without_byte_operators(std::string_view text) {
    std::string kept;
    char quote = '\0';
    for (std::size_t at = 0; at < text.size();) {
        char c = text[at];
        if (quote == '\0' && is_name_character(c) && (at == 0 || !is_name_character(text[at - 1]))) {
            std::size_t end = at;
            while (end < text.size() && is_name_character(text[end])) ++end;
            std::string word(text.substr(at, end - at));
            for (char& w : word) w = static_cast<char>(std::toupper(static_cast<unsigned char>(w)));
            if ((word == "LOW" || word == "HIGH") && end < text.size()) {
                while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
                at = end;
                continue;
            }
            kept.append(text.substr(at, end - at));
            at = end;
            continue;
        }
        if (quote != '\0' && c == quote) {
            quote = '\0';
        } else if (quote == '\0' && (c == '\'' || c == '"')) {
            quote = c;
        }
        kept += c;
        ++at;
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    translation_options options{static_cast<instruction_set>((data[0] >> 1) % instruction_set_count),
                                (data[0] & 1) != 0, (data[0] & 0x80) != 0};
    // The line as the reader cuts it: without CRs, up to a NUL, after a line
    // feed, at 255 characters.
    static std::string line;
    line.clear();
    for (std::size_t i = 1; i < size && data[i] != '\0' && line.size() < max_input_line; ++i) {
        if (data[i] == '\r') continue;
        line.push_back(static_cast<char>(data[i]));
        if (data[i] == '\n') break;
    }

    // The fields found from the bits of a window agree with those found
    // character by character.
    std::string_view body = std::string_view(line).substr(0, line.find('\n'));
    static std::array<char, max_input_line + scan_window> padded;
    std::copy(body.begin(), body.end(), padded.begin());
    padded_text copy = padded_text::within(padded.data(), body.size());
    statement_fields fast = find_fields(copy);
    statement_fields plain = find_fields_plainly(copy);
    check(fast.label_end == plain.label_end);
    check(fast.word_start == plain.word_start && fast.word_end == plain.word_end);
    check(fast.has_mnemonic == plain.has_mnemonic);
    if (plain.has_mnemonic) {
        check(fast.operands.operand_count == plain.operands.operand_count);
        check(fast.operands.first_operand.view() == plain.operands.first_operand.view());
        check(fast.operands.second_operand.view() == plain.operands.second_operand.view());
        check(fast.operands.quote_left_open == plain.operands.quote_left_open);
        check(fast.operands.ends_at_comment == plain.operands.ends_at_comment);
    }
    static result_area result;
    static result_area dos_result;
    translation_result found;
    std::string_view text = translate_line(line, result, options, line_end::lf, &found);
    std::string_view dos = translate_line(line, dos_result, options, line_end::cr_lf);

    // So do the first two words, which the notes take from the translation.
    if (!body.empty() && body[0] != ';') {
        line_words words = words_of(copy, found);
        line_words plain_words = find_words_plainly(copy);
        check(words.label == plain_words.label && words.mnemonic == plain_words.mnemonic);
    }

    // The mode decision on the plain fields says "translated" exactly when
    // the translation wrote a form.
    bool decided = false;
    if (!body.empty() && body[0] != ';' && plain.has_mnemonic && !comment_in_label_field(body, plain.label_end)) {
        mnemonic_code code = code_of_mnemonic(body.substr(plain.word_start, plain.word_end - plain.word_start));
        decided = code != no_mnemonic &&
                  choose_mode(options.set, code, plain.operands).reason == unchanged_reason::translated;
    }
    check(decided == (text.data() != line.data()));

    if (text.data() == line.data()) {
        check(text.size() == line.size());  // passed unchanged, byte for byte
        check(dos.data() == line.data());   // with either line end
        return 0;
    }
    // With CR LF line ends the translation is the same text in DOS text.
    check(dos.data() == dos_result.data() && dos == dos_text(text));
    // The lines in front that name the instruction's address and a high
    // byte's expression; the expression is text of the line.
    std::string_view whole = text;
    std::vector<std::string_view> operands;
    std::vector<std::string_view> checked;  // the operands of the line that refuses an address
    if (text.compare(0, instruction_address_name.size() + 4, std::string(instruction_address_name) + "\t=\t$") == 0) {
        check(text.compare(instruction_address_name.size() + 4, 1, "\n") == 0);
        text.remove_prefix(instruction_address_name.size() + 5);
        check(whole.find(instruction_address_name, instruction_address_name.size()) != std::string_view::npos);
    }
    if (text.compare(0, address_check_head.size(), address_check_head) == 0) {
        // The line that refuses an address: only in a constant form.
        check(options.constant_bytes);
        std::size_t feed = text.find('\n');
        check(feed != std::string_view::npos && feed >= address_check_head.size() + address_check_tail.size());
        check(text.substr(feed - address_check_tail.size(), address_check_tail.size()) == address_check_tail);
        checked.push_back(text.substr(address_check_head.size(),
                                      feed - address_check_head.size() - address_check_tail.size()));
        text.remove_prefix(feed + 1);
    }
    if (text.compare(0, one_character_head.size(), one_character_head) == 0) {
        // The line that refuses more than one character: only for a quoted
        // text that may bring in a macro's argument.
        check(line.find('&') != std::string::npos);
        std::size_t feed = text.find('\n');
        check(feed != std::string_view::npos && feed >= one_character_head.size() + one_character_tail.size());
        check(text.substr(feed - one_character_tail.size(), one_character_tail.size()) == one_character_tail);
        operands.push_back(text.substr(one_character_head.size(),
                                       feed - one_character_head.size() - one_character_tail.size()));
        text.remove_prefix(feed + 1);
    }
    if (text.compare(0, high_byte_name.size() + 3, std::string(high_byte_name) + "\t=\t") == 0) {
        std::size_t feed = text.find('\n');
        check(feed != std::string_view::npos);
        operands.push_back(text.substr(high_byte_name.size() + 3, feed - high_byte_name.size() - 3));
        text.remove_prefix(feed + 1);
    }
    // A translation: the line up to its mnemonic, then one output form.
    check(text.size() <= max_result_length);
    check(!text.empty() && text.back() == '\n');
    std::size_t form = plain.word_start;
    std::size_t length = plain.word_end - plain.word_start;
    check(std::string_view(line).substr(0, form) == text.substr(0, form));
    check(text.compare(form, 4, "db\t0") == 0 || text.compare(form, 5, "dbw\t0") == 0 ||
          text.compare(form, 3, "db\t") == 0);
    check(form + length <= line.size());
    check(form + length == line.size() || is_separator(line[form + length]) || line[form + length] == ';');

    // A line that holds the names or the branch's fixed text that the forms
    // write itself cannot be told apart from them: where each printed text
    // comes from is not checked for it.
    bool own_names = line.find(instruction_address_name) != std::string::npos ||
                     line.find(high_byte_name) != std::string::npos || line.find("-($-(") != std::string::npos;
    // Every operand that the form prints is text of the line after the
    // mnemonic, as it stands: a line feed in it is the line's own, so a line
    // end is never added twice.
    std::string_view rest = text.substr(form);
    std::size_t at = rest.compare(0, 4, "dbw\t") == 0 ? 4 : 3;
    at += 4;  // the opcode
    // Only #< gets the low byte's form: an operand of the user's own may begin
    // with the same text ("LDA low (p)", "LDA #low (p"). The high byte's form
    // names its expression, which the line in front gives.
    std::string_view first = plain.operands.first_operand.view();
    if (first.starts_with("#<") && rest.compare(at, 6, ",low (") == 0) {
        // The low byte: the expression inside LOW's parentheses.
        check(rest.size() >= at + 8 && rest.substr(rest.size() - 2) == ")\n");
        operands.push_back(rest.substr(at + 6, rest.size() - at - 8));
    } else if (!own_names && rest.substr(at) != "\n" &&
               rest.compare(at, 6 + high_byte_name.size(), ",high " + std::string(high_byte_name)) != 0) {
        for (std::string_view head : {",offset ", ",", "\n\tdw\t"}) {
            if (rest.compare(at, head.size(), head) == 0) {
                at += head.size();
                break;
            }
        }
        std::string_view printed = rest.substr(at, rest.size() - at - 1);
        bool branch = (line[form] & 0xDF) == 'B';
        if (branch && length == 4) {
            // BBR and BBS: the cell, then the branch.
            // Where the checked form is not written, the target may hold a
            // comma in an unclosed quote, and the cell may be empty (a lone
            // '$' marker): the cell ends at the first comma that leaves two
            // texts of the line.
            std::size_t comma = printed.find(",-($-(");
            std::string_view after = std::string_view(line).substr(form + length);
            auto of_the_line = [&](std::string_view part) {
                return after.find(undo_location_counter(part)) != std::string_view::npos;
            };
            for (std::size_t at_comma = printed.find(','); comma == std::string_view::npos &&
                                                           at_comma != std::string_view::npos;
                 at_comma = printed.find(',', at_comma + 1)) {
                std::string_view target = printed.substr(at_comma + 1);
                if (target.ends_with("-$-1")) target.remove_suffix(4);
                if (of_the_line(printed.substr(0, at_comma)) && of_the_line(target)) comma = at_comma;
            }
            check(comma != std::string_view::npos);
            operands.push_back(printed.substr(0, comma));
            printed.remove_prefix(comma + 1);
        }
        // The branch that the assembler checks: its operand twice, alike.
        constexpr std::string_view checked_head = "-($-(";
        constexpr std::string_view checked_middle = "))-1+((07Fh-($-(";
        constexpr std::string_view checked_tail = "))) AND NOT 0FFh)";
        if (branch && printed.compare(0, checked_head.size(), checked_head) == 0) {
            printed.remove_prefix(checked_head.size());
            check(printed.size() >= checked_tail.size() &&
                  printed.substr(printed.size() - checked_tail.size()) == checked_tail);
            printed.remove_suffix(checked_tail.size());
            std::size_t middle = printed.find(checked_middle);
            check(middle != std::string_view::npos);
            check(printed.substr(middle + checked_middle.size()) == printed.substr(0, middle));
            printed = printed.substr(0, middle);
        } else if (branch && printed.size() >= 4 && printed.substr(printed.size() - 4) == "-$-1") {
            printed.remove_suffix(4);
        }
        operands.push_back(printed);
    }
    // A '$' that stood alone is written as the instruction's address; quoted
    // text stays as it is. (A line that holds the names itself is left out.)
    for (std::string_view operand : own_names ? std::vector<std::string_view>{} : operands) {
        std::string written = undo_location_counter(operand);
        check(std::string_view(line).substr(form + length).find(written) != std::string_view::npos);
    }
    // The line that refuses an address holds the operand, without MASM's
    // LOW and HIGH where they are its operators (for #< and #> it holds
    // the expression as it stands).
    std::string_view after_mnemonic = std::string_view(line).substr(form + length);
    std::string_view immediate = first.substr(first.starts_with('#') ? 1 : 0);
    std::string without_operators = without_byte_operators(immediate);
    for (std::string_view operand : own_names ? std::vector<std::string_view>{} : checked) {
        std::string written = undo_location_counter(operand);
        check(without_operators.find(written) != std::string::npos ||
              after_mnemonic.find(written) != std::string_view::npos);
    }
    // Without a quote no line feed of the input reaches the operand: the text
    // ends in exactly one line feed, and holds two at most.
    if (line.find_first_of("'\"") == std::string::npos) {
        check(text.size() < 2 || text[text.size() - 2] != '\n');
        std::size_t feeds = 0;
        for (char c : text) feeds += c == '\n';
        check(feeds <= 2);
    }
    return 0;
}
