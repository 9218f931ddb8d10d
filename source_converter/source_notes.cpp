// SPDX-License-Identifier: MIT
#include "source_notes.h"

#include <array>

#include "ascii.h"
#include "byte_scan.h"
#include "console.h"
#include "statement_translation.h"
#include "statement_window.h"
#include "mnemonic_words.h"

namespace {

// True when `word` is a 6502 mnemonic that a ';' or ',' follows directly
// ("RTS;"), which makes it no mnemonic.
bool is_mnemonic_with_punctuation(std::string_view word) {
    return word.size() > 3 && (word[3] == ';' || word[3] == ',') &&
           kind_of_word(word.substr(0, 3)) == mnemonic_kind::m6502;
}

constexpr std::array<std::string_view, mode_count> mode_names{
    "implied",   "immediate", "zero page", "absolute", "zero page,X", "zero page,Y", "absolute,X",
    "absolute,Y", "(indirect,X)", "(indirect),Y"};

void note(source_notes& notes, long line_number, std::string_view format,
          std::initializer_list<std::string_view> arguments) {
    if (++notes.count > source_notes::shown) return;
    // "FILE:LINE: note: " and the note.
    error_write("%s:%s: note: ", {notes.source_name, decimal_text(line_number).view()});
    error_write(format, arguments);
}

// The mnemonic as the source wrote it, in upper case, for a note.
std::array<char, 3> upper(std::string_view mnemonic) {
    return {to_upper_ascii(mnemonic[0]), to_upper_ascii(mnemonic[1]), to_upper_ascii(mnemonic[2])};
}

void explain(source_notes& notes, std::string_view text, std::string_view mnemonic, long line_number, bool is_long) {
    std::array<char, 3> name = upper(mnemonic);
    std::string_view shown{name.data(), name.size()};
    unchanged_statement why = explain_statement(text);
    switch (why.reason) {
    case unchanged_reason::translated:
        if (is_long) {
            note(notes, line_number, "%s passes unchanged: its statement does not end within the first 255 "
                                     "characters of its line\n", {shown});
        }
        return;
    case unchanged_reason::no_6502_mnemonic:
        return;
    case unchanged_reason::operand_missing:
        note(notes, line_number, "%s passes unchanged: it needs an operand\n", {shown});
        return;
    case unchanged_reason::one_operand_only:
        note(notes, line_number, "%s passes unchanged: it takes one operand\n", {shown});
        return;
    case unchanged_reason::index_with_blank:
        note(notes, line_number, "%s passes unchanged: a blank or tab stands beside its index register (write "
                                 "$10,X; c rather than $10,X ; c)\n", {shown});
        return;
    case unchanged_reason::no_index:
        note(notes, line_number, "%s passes unchanged: its second operand is neither X nor Y\n", {shown});
        return;
    case unchanged_reason::no_such_mode: {
        std::string_view hint = why.absolute_form ? " (without the $ the operand is absolute)" : "";
        note(notes, line_number, "%s passes unchanged: it has no %s form%s\n", {shown, mode_names[why.mode], hint});
        return;
    }
    case unchanged_reason::parenthesis_open:
        note(notes, line_number, "%s passes unchanged: its '(' has no ')'\n", {shown});
        return;
    }
}

}  // namespace

void begin_notes(source_notes& notes, std::string_view source_name) {
    notes.source_name = source_name;
    notes.count = 0;
}

VOKASM_OUT_OF_LINE void note_unchanged_line(source_notes& notes, std::string_view text, long line_number,
                                            bool is_long, bool mnemonic_known) {
    // A statement that the translation knew gets one note, whichever; once
    // the shown ones are out, it is only counted, without finding which.
    if (mnemonic_known && notes.count >= source_notes::shown && !is_long) {
        ++notes.count;
        return;
    }
    // A comment, whatever it holds, and an empty line say nothing.
    if (text.empty() || text[0] == ';') return;
    line_words words;
    if (!find_words_in_window(text, words)) words = find_words_plainly(text);
    // Only a word of two to seven characters can be an instruction.
    auto may_be_mnemonic = [](std::string_view word) { return word.size() - 2 <= 5; };
    if (!may_be_mnemonic(words.label) && !may_be_mnemonic(words.mnemonic)) return;
    std::string_view word = words.label;
    if (!word.empty()) {
        // The first column holds a label; MASM knows no columns, though.
        mnemonic_kind kind = kind_of_word(word);
        if (kind == mnemonic_kind::m6502) {
            std::array<char, 3> name = upper(word);
            note(notes, line_number, "%s in the first column is taken as a label; indent it to make it an "
                                     "instruction\n", {{name.data(), name.size()}});
            return;
        }
        if (kind == mnemonic_kind::x86) {
            note(notes, line_number, "%s is an x86 instruction: the assembler would put x86 bytes into the 6502 "
                                     "program\n", {word});
            return;
        }
    }
    word = words.mnemonic;
    if (word.empty()) return;
    switch (kind_of_word(word)) {
    case mnemonic_kind::m6502:
        // A 6502 mnemonic that did not become code always gets its note;
        // once twenty are shown, only its count is kept.
        if (notes.count >= source_notes::shown && !is_long) {
            ++notes.count;
            return;
        }
        explain(notes, text, word, line_number, is_long);
        return;
    case mnemonic_kind::x86:
        note(notes, line_number, "%s is an x86 instruction: the assembler would put x86 bytes into the 6502 "
                                 "program\n", {word});
        return;
    case mnemonic_kind::none:
        if (is_mnemonic_with_punctuation(word)) {
            note(notes, line_number, "%s is no mnemonic: put a blank between %s and the '%s' that follows it\n",
                 {word, word.substr(0, 3), word.substr(3, 1)});
        }
        return;
    }
}

void end_notes(source_notes& notes) {
    if (notes.count <= source_notes::shown) return;
    error_write("%s: note: %s more notes like these\n",
                {notes.source_name, decimal_text(notes.count - source_notes::shown).view()});
}
