// SPDX-License-Identifier: MIT
#include "source_notes.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "ascii.h"
#include "console.h"
#include "messages.h"
#include "mnemonic_words.h"
#include "number_text.h"
#include "statement_fields.h"

namespace {

constexpr std::array<std::string_view, mode_count> mode_names{
    "implied",      "immediate",    "zero page",    "absolute",      "zero page,X",
    "zero page,Y",  "absolute,X",   "absolute,Y",   "(indirect,X)",  "(indirect),Y",
    "(zero page)",  "(absolute)",   "(absolute,X)", "relative",      "zero page,relative"};

// What a note says of a later set: the processor, and the option that
// chooses a set that has it.
struct set_words {
    std::string_view processor;
    std::string_view choice;
};
constexpr std::array<set_words, instruction_set_count> later_sets{{
    {"", ""},
    {"a 65C02", "-c65sc02 or later"},
    {"a 65C02", "-c65c02 or later"},
    {"a W65C02S", "-cw65c02"},
}};

// The MASM directives that give a name in the first column a meaning: a
// label there, whatever its name, is then no instruction in the wrong place.
constexpr std::string_view naming_directives[] = {
    "=",      "BYTE",   "CATSTR", "DB",     "DD",     "DF",     "DP",     "DQ",     "DT",     "DW",
    "DWORD",  "ENDP",   "ENDS",   "EQU",    "FWORD",  "GROUP",  "INSTR",  "LABEL",  "MACRO",  "PROC",
    "PROTO",  "QWORD",  "REAL10", "REAL4",  "REAL8",  "RECORD", "SBYTE",  "SDWORD", "SEGMENT", "SIZESTR",
    "STRUC",  "STRUCT", "SUBSTR", "SWORD",  "TBYTE",  "TEXTEQU", "TYPEDEF", "UNION", "WORD",
};
constexpr std::array<std::uint64_t, std::size(naming_directives)> naming_directive_keys = [] {
    std::array<std::uint64_t, std::size(naming_directives)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = folded_key(naming_directives[i]);
    return keys;
}();
static_assert(std::is_sorted(naming_directive_keys.begin(), naming_directive_keys.end()));
static_assert(std::adjacent_find(naming_directive_keys.begin(), naming_directive_keys.end()) ==
              naming_directive_keys.end());

bool is_naming_directive(std::string_view word) {
    std::uint64_t key = folded_key(word);
    return key != 0 && std::binary_search(naming_directive_keys.begin(), naming_directive_keys.end(), key);
}

// True when `word` is a 6502 mnemonic that a ';' or ',' follows directly
// ("RTS;"), which makes it no mnemonic.
bool is_mnemonic_with_punctuation(std::string_view word) {
    return word.size() > 3 && (word[3] == ';' || word[3] == ',') &&
           kind_of_word(word.substr(0, 3)) == mnemonic_kind::m6502;
}

void note(source_notes& notes, long line_number, std::string_view format,
          std::initializer_list<std::string_view> arguments) {
    if (++notes.count > source_notes::shown) return;
    // "FILE:LINE: note: " and the note.
    platform::error_write(note_head, {notes.source_name, platform::number_text(line_number).view()});
    platform::error_write(format, arguments);
}

// A 6502 mnemonic that did not become code always gets exactly one note,
// whichever; once twenty are shown, it only adds to the count (but on a long
// line, whose note may be about its length). True when it was counted so.
bool counted_only(source_notes& notes, bool is_long) {
    if (notes.count < source_notes::shown || is_long) return false;
    ++notes.count;
    return true;
}

// The name of a mode of the mnemonic `name` for a note: the implied form of
// INC and DEC is the accumulator's.
std::string_view mode_name(std::string_view name, addressing_mode mode) {
    if (mode == implied && (name == "INC" || name == "DEC")) return "accumulator";
    return mode_names[mode];
}

// The note on a statement with a mnemonic that passed unchanged, for the
// reason that the mode decision gave.
void explain(source_notes& notes, const translation_result& translation, long line_number, bool is_long) {
    std::string_view name = name_of(translation.code);
    const translation_result& why = translation;
    const set_words& later = later_sets[static_cast<std::size_t>(why.first_set) % instruction_set_count];
    switch (why.reason) {
    case unchanged_reason::translated:
        if (is_long) note(notes, line_number, long_statement_note, {name});
        return;
    case unchanged_reason::not_in_set:
        note(notes, line_number, not_in_set_note, {name, later.processor, later.choice});
        return;
    case unchanged_reason::mode_of_later_set:
        note(notes, line_number, mode_of_later_set_note,
             {name, mode_name(name, why.mode), later.processor, later.choice});
        return;
    case unchanged_reason::operand_missing:
        note(notes, line_number, operand_missing_note, {name});
        return;
    case unchanged_reason::one_operand_only:
        note(notes, line_number, one_operand_only_note, {name});
        return;
    case unchanged_reason::two_operands_needed:
        note(notes, line_number, two_operands_needed_note, {name});
        return;
    case unchanged_reason::index_with_blank:
        note(notes, line_number, index_with_blank_note, {name});
        return;
    case unchanged_reason::no_index:
        note(notes, line_number, no_index_note, {name});
        return;
    case unchanged_reason::indexed_parentheses:
        note(notes, line_number, indexed_parentheses_note, {name});
        return;
    case unchanged_reason::no_such_mode: {
        std::string_view hint = why.hint == mode_hint::absolute_without_dollar ? absolute_form_hint
                                : why.hint == mode_hint::zero_page_with_dollar ? zero_page_form_hint
                                                                               : "";
        note(notes, line_number, no_such_mode_note, {name, mode_name(name, why.mode), hint});
        return;
    }
    case unchanged_reason::parenthesis_open:
        note(notes, line_number, parenthesis_open_note, {name});
        return;
    case unchanged_reason::quoted_text_too_long:
        note(notes, line_number, quoted_text_note, {name});
        return;
    }
}

// The mnemonic as the source wrote it, in upper case, for a note.
std::array<char, 4> upper(std::string_view mnemonic) {
    std::array<char, 4> name{};
    for (std::size_t i = 0; i < mnemonic.size() && i < name.size(); ++i) name[i] = to_upper_ascii(mnemonic[i]);
    return name;
}

// Notes that an x86 instruction stands in mnemonic position.
void record_x86(source_notes& notes, std::string_view word, long line_number) {
    int index = x86_name_index(word);
    if (index >= 0 && notes.x86_lines[static_cast<std::size_t>(index)] == 0) {
        notes.x86_lines[static_cast<std::size_t>(index)] = line_number;
    }
}

}  // namespace

void begin_notes(source_notes& notes, std::string_view source_name) {
    notes.source_name = source_name;
    notes.count = 0;
    notes.x86_lines.fill(0);
    notes.x86_macros.fill(false);
}

int first_x86_instruction(const source_notes& notes, long& line_number) {
    int first = -1;
    for (std::size_t i = 0; i < x86_name_count; ++i) {
        long line = notes.x86_lines[i];
        if (line == 0 || notes.x86_macros[i]) continue;
        if (first < 0 || line < line_number) {
            first = static_cast<int>(i);
            line_number = line;
        }
    }
    return first;
}

VOKASM_OUT_OF_LINE rest_word note_unchanged_line(source_notes& notes, padded_text text, long line_number,
                                                 bool is_long, const translation_result& translation) {
    rest_word rest;
    bool known = translation.code != no_mnemonic;
    // A statement that the translation knew always gets a note: once the
    // shown ones are out, it is counted without finding which.
    if (known && counted_only(notes, is_long)) return rest;
    line_words words = find_words(text);
    // A macro whose name is an x86 instruction makes that name the source's
    // own.
    if (!words.label.empty() && words.mnemonic.size() == 5 && folded_key(words.mnemonic) == folded_key("MACRO")) {
        int index = x86_name_index(words.label);
        if (index >= 0) notes.x86_macros[static_cast<std::size_t>(index)] = true;
    }
    if (is_long && !known) {
        // The word in mnemonic position may lie beyond the first piece, or
        // go on beyond it.
        std::string_view word = words.mnemonic;
        bool cut = !word.empty() && word.data() + word.size() == text.data() + text.size();
        if (word.empty() || cut) {
            rest.wanted = true;
            gather_rest_word(rest, word);
            return rest;
        }
    }
    std::string_view label = words.label;
    // The first column holds a label; MASM knows no columns, though. Its
    // note stands for the line's, unless a directive gives the label its
    // meaning.
    mnemonic_kind kind = label.empty() ? mnemonic_kind::none : kind_of_word(label);
    if (kind != mnemonic_kind::none && !is_naming_directive(words.mnemonic)) {
        if (kind == mnemonic_kind::m6502) {
            std::array<char, 4> name = upper(label);
            note(notes, line_number, label_column_note, {{name.data(), label.size()}});
            return rest;
        }
        note(notes, line_number, x86_instruction_note, {label});
        return rest;
    }
    if (known) {
        explain(notes, translation, line_number, is_long);
        return rest;
    }
    std::string_view word = words.mnemonic;
    if (word.empty()) return rest;
    switch (kind_of_word(word)) {
    case mnemonic_kind::m6502:
        break;
    case mnemonic_kind::x86: {
        // A macro of the source's own that has the name is no x86 instruction.
        int index = x86_name_index(word);
        if (index >= 0 && notes.x86_macros[static_cast<std::size_t>(index)]) break;
        note(notes, line_number, x86_instruction_note, {word});
        record_x86(notes, word, line_number);
        break;
    }
    case mnemonic_kind::none:
        if (is_mnemonic_with_punctuation(word)) {
            note(notes, line_number, punctuation_note, {word, word.substr(0, 3), word.substr(3, 1)});
        }
        break;
    }
    return rest;
}

void gather_rest_word(rest_word& word, std::string_view piece) {
    for (char c : piece) {
        if (word.ended) return;
        bool blank = c == ' ' || c == '\t';
        if (blank) {
            word.ended = word.size != 0 || word.too_long;
            continue;
        }
        if (word.size == word.text.size()) {
            word.too_long = true;
            continue;
        }
        word.text[word.size++] = c;
    }
}

void note_rest_word(source_notes& notes, const rest_word& word, long line_number) {
    if (!word.wanted || word.too_long || word.size == 0) return;
    std::string_view text{word.text.data(), word.size};
    switch (kind_of_word(text)) {
    case mnemonic_kind::m6502: {
        std::array<char, 4> name = upper(text);
        note(notes, line_number, long_statement_note, {{name.data(), text.size()}});
        return;
    }
    case mnemonic_kind::x86:
        note(notes, line_number, x86_instruction_note, {text});
        record_x86(notes, text, line_number);
        return;
    case mnemonic_kind::none:
        return;
    }
}

void end_notes(source_notes& notes) {
    if (notes.count <= source_notes::shown) return;
    platform::error_write(more_notes_note,
                          {notes.source_name, platform::number_text(notes.count - source_notes::shown).view()});
}
