// SPDX-License-Identifier: MIT
#include "source_notes.h"

#include <array>

#include "ascii.h"
#include "byte_scan.h"
#include "console.h"
#include "messages.h"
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
    error_write(note_head, {notes.source_name, decimal_text(line_number).view()});
    error_write(format, arguments);
}

// A 6502 mnemonic that did not become code always gets exactly one note,
// whichever; once twenty are shown, it only adds to the count (but on a long
// line, whose note may be about its length). True when it was counted so.
bool counted_only(source_notes& notes, bool is_long) {
    if (notes.count < source_notes::shown || is_long) return false;
    ++notes.count;
    return true;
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
            note(notes, line_number, long_statement_note, {shown});
        }
        return;
    case unchanged_reason::no_6502_mnemonic:
        return;
    case unchanged_reason::operand_missing:
        note(notes, line_number, operand_missing_note, {shown});
        return;
    case unchanged_reason::one_operand_only:
        note(notes, line_number, one_operand_only_note, {shown});
        return;
    case unchanged_reason::index_with_blank:
        note(notes, line_number, index_with_blank_note, {shown});
        return;
    case unchanged_reason::no_index:
        note(notes, line_number, no_index_note, {shown});
        return;
    case unchanged_reason::no_such_mode: {
        std::string_view hint = why.absolute_form ? absolute_form_hint : "";
        note(notes, line_number, no_such_mode_note, {shown, mode_names[why.mode], hint});
        return;
    }
    case unchanged_reason::parenthesis_open:
        note(notes, line_number, parenthesis_open_note, {shown});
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
    // A statement that the translation knew is counted without finding
    // which note it gets.
    if (mnemonic_known && counted_only(notes, is_long)) return;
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
            note(notes, line_number, label_column_note, {{name.data(), name.size()}});
            return;
        }
        if (kind == mnemonic_kind::x86) {
            note(notes, line_number, x86_instruction_note, {word});
            return;
        }
    }
    word = words.mnemonic;
    if (word.empty()) return;
    switch (kind_of_word(word)) {
    case mnemonic_kind::m6502:
        if (counted_only(notes, is_long)) return;
        explain(notes, text, word, line_number, is_long);
        return;
    case mnemonic_kind::x86:
        note(notes, line_number, x86_instruction_note, {word});
        return;
    case mnemonic_kind::none:
        if (is_mnemonic_with_punctuation(word)) {
            note(notes, line_number, punctuation_note, {word, word.substr(0, 3), word.substr(3, 1)});
        }
        return;
    }
}

void end_notes(source_notes& notes) {
    if (notes.count <= source_notes::shown) return;
    error_write(more_notes_note, {notes.source_name, decimal_text(notes.count - source_notes::shown).view()});
}
