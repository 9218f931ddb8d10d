// SPDX-License-Identifier: MIT
#include "source_notes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "ascii.h"
#include "console.h"
#include "messages.h"
#include "output_forms.h"
#include "assembler_words.h"
#include "key_table.h"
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
constexpr auto naming_directive_places = make_key_table<7>(naming_directive_keys);
static_assert(finds_every_key(naming_directive_places, naming_directive_keys));

// Whether the word whose key is `key` is one of them.
bool is_naming_directive(std::uint64_t key) { return place_of(naming_directive_places, key) >= 0; }

// True when `word` is a 6502 mnemonic that a ',' follows directly ("RTS,"),
// which makes it no mnemonic. (A ';' ends the word.)
bool is_mnemonic_with_punctuation(std::string_view word) {
    return word.size() > 3 && word[3] == ',' &&
           kind_of_word(word.substr(0, 3)) == mnemonic_kind::m6502;
}

// A label that names a word which MASM reserves: with its colon, or as the
// name that a directive defines.
bool label_is_reserved(const line_words& words, const word_keys& keys) {
    return keys.label != 0 && role_of_key(keys.label) != reserved_role::none &&
           (words.label_name.size() != words.label.size() || is_naming_directive(keys.mnemonic));
}

// The kind of the label as a mnemonic: none for one that ends in a colon.
mnemonic_kind label_kind(const line_words& words, const word_keys& keys) {
    return words.label_name.size() == words.label.size() ? kind_of_key(keys.label) : mnemonic_kind::none;
}

// True for the characters that MASM's names are made of, '$' among them.
bool is_name_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
           c == '?' || c == '$';
}

// True when `text`, up to a comment, holds a '$' outside quotes with no
// name character beside it: MASM's location counter, as it stands.
bool holds_lone_dollar(std::string_view text) {
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            return false;
        } else if (c == '$' && (i == 0 || !is_name_character(text[i - 1])) &&
                   (i + 1 == text.size() || !is_name_character(text[i + 1]))) {
            return true;
        }
    }
    return false;
}

// What follows the word `word` of the line `text`.
std::string_view after_word(padded_text text, std::string_view word) {
    return text.view().substr(static_cast<std::size_t>(word.data() + word.size() - text.data()));
}

// The first word of an argument in `text` (a macro's arguments, a text
// macro's text, the list of a repeat), up to a comment, that is a 6502
// instruction and an x86 one of the same name, which no macro of the
// source's own has: where the assembler expands it in mnemonic position it
// writes the x86 instruction, as vokasm sees no statement there. Empty
// where there is none. An argument begins after the blanks at the start,
// a ',' or a '<'.
std::string_view x86_name_in_arguments(const source_notes& notes, std::string_view text) {
    char quote = 0;
    bool starts = true;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            starts = false;
        } else if (c == ';') {
            break;
        } else if (c == ',' || c == '<') {
            starts = true;
        } else if (is_name_character(c)) {
            std::size_t end = at;
            while (end < text.size() && is_name_character(text[end])) ++end;
            std::string_view word = text.substr(at, end - at);
            if (starts && word.size() == 3 && code_of_mnemonic(word) != no_mnemonic) {
                int index = x86_name_index(word);
                if (index >= 0 && !notes.x86_macros[static_cast<std::size_t>(index)]) return word;
            }
            starts = false;
            at = end - 1;
        } else if (c != ' ' && c != '\t') {
            starts = false;
        }
    }
    return {};
}

// `text` up to its comment: the first ';' outside quotes.
std::string_view before_comment(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '"' || text[at] == '\'') {
            std::size_t end = text.find(text[at], at + 1);
            at = end == std::string_view::npos ? text.size() : end;
        } else if (text[at] == ';') {
            return text.substr(0, at);
        }
    }
    return text;
}

// A word that may be a macro's name: made of name characters, not begun by
// a digit ('.' and '%' begin directives, '=' is one).
bool may_name_macro(std::string_view word) {
    if (word.empty() || (word[0] >= '0' && word[0] <= '9')) return false;
    return std::all_of(word.begin(), word.end(), is_name_character);
}

void note(source_notes& notes, long line_number, std::string_view format,
          std::initializer_list<std::string_view> arguments) {
    if (++notes.count > source_notes::shown) return;
    // "FILE:LINE: note: " and the note.
    platform::error_write(note_head, {notes.file_name, platform::number_text(line_number).view()}, format, arguments);
}

// The note on HIGH of a sum, `sum` the group that it takes; in an immediate
// operand #>(e) is a way out too.
void note_high_of_sum(source_notes& notes, long line_number, std::string_view sum, bool immediate) {
    std::string tail = immediate ? ", or write #>" + std::string(sum) + " as an operand of its own" : "";
    note(notes, line_number, high_of_sum_note, {sum, sum, tail});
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

// Notes that an x86 instruction stands in mnemonic position, the first one
// only.
void record_x86(source_notes& notes, std::string_view word, long line_number) {
    int index = x86_name_index(word);
    if (index < 0 || notes.x86 >= 0) return;
    notes.x86 = index;
    notes.x86_file = notes.file_name;
    notes.x86_line = line_number;
}

// What a character of an operand is to the scan for names and numbers.
enum char_class : std::uint8_t { other, blank, name_start, digit, dollar, quote, opening, separator };
constexpr std::array<std::uint8_t, 256> char_classes = [] {
    std::array<std::uint8_t, 256> table{};
    for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = name_start;
    for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = name_start;
    for (char c : {'_', '@', '?', '.'}) table[static_cast<unsigned char>(c)] = name_start;
    for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = digit;
    table['$'] = dollar;
    table['\''] = table['"'] = quote;
    table[' '] = table['\t'] = blank;
    table['('] = table[','] = table['#'] = opening;
    table[')'] = separator;
    return table;
}();
constexpr std::uint8_t class_of(char c) { return char_classes[static_cast<unsigned char>(c)]; }
constexpr bool is_name_part(char c) {
    std::uint8_t k = class_of(c);
    return k == name_start || k == digit || k == dollar;
}
constexpr bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// What the scan of an operand found: the first name that MASM reserves and
// that does not stand as an operator, and the first '$' in front of a
// number, each empty when there is none.
struct operand_findings {
    std::string_view reserved;
    std::string_view dollar_number;
};

// Whether the word after a '$' is a number that a 6502 programmer means as
// hexadecimal: a decimal number of two or more digits, a word of
// hexadecimal digits that holds a digit and a letter, or in an immediate
// operand any hexadecimal digits. ($5 is zero page 5 either way.)
bool is_dollar_number(std::string_view word, bool immediate) {
    bool decimal = true;
    bool hexadecimal = true;
    bool digit_seen = false;
    for (char d : word) {
        decimal = decimal && d >= '0' && d <= '9';
        hexadecimal = hexadecimal && is_hex_digit(d);
        digit_seen = digit_seen || (d >= '0' && d <= '9');
    }
    bool letter_seen = hexadecimal && !decimal;
    return !word.empty() &&
           ((decimal && word.size() >= 2) || (hexadecimal && digit_seen && letter_seen) || (immediate && hexadecimal));
}

// Scans `operands` once. A reserved word stands as an operator in front of
// an operand (HIGH msg), between two (a AND b), or as a type before PTR.
// Quoted runs hold no names, and numbers none either.
operand_findings scan_operands(std::string_view operands) {
    operand_findings found;
    bool after_operand = false;  // the token before ends an operand
    for (std::size_t at = 0; at < operands.size();) {
        char c = operands[at];
        switch (class_of(c)) {
        case quote: {
            std::size_t end = operands.find(c, at + 1);
            at = end == std::string_view::npos ? operands.size() : end + 1;
            after_operand = true;
            continue;
        }
        case digit:
            while (at < operands.size() && is_name_part(operands[at])) ++at;
            after_operand = true;
            continue;
        case dollar: {
            std::size_t end = at + 1;
            while (end < operands.size() && is_name_part(operands[end])) ++end;
            std::string_view word = operands.substr(at + 1, end - at - 1);
            bool immediate = at > 0 && operands[at - 1] == '#';
            if (found.dollar_number.empty() && is_dollar_number(word, immediate)) found.dollar_number = word;
            // The zero-page marker goes on with a name: look at it.
            at = word.empty() || class_of(word[0]) != name_start ? end : at + 1;
            after_operand = true;
            continue;
        }
        case name_start:
            break;
        case opening:
            after_operand = false;
            ++at;
            continue;
        case blank:
            ++at;
            continue;
        default:
            after_operand = c == ')';
            ++at;
            continue;
        }
        // A name: its key made as it is read.
        std::size_t end = at;
        std::uint64_t key = 0;
        for (; end < operands.size() && is_name_part(operands[end]); ++end) {
            key = key << 8 | upper_ascii[static_cast<unsigned char>(operands[end])];
        }
        std::size_t length = end - at;
        reserved_role role = length <= 8 ? role_of_key(key << (8 * (8 - length))) : reserved_role::none;
        if (role != reserved_role::none && found.reserved.empty()) {
            std::size_t next = operands.find_first_not_of(" \t", end);
            bool operand_follows = next != std::string_view::npos && class_of(operands[next]) != separator &&
                                   operands[next] != ',';
            bool as_operator = false;
            if (role == reserved_role::prefix_operator) as_operator = operand_follows;
            if (role == reserved_role::infix_operator) as_operator = after_operand && operand_follows;
            if (role == reserved_role::type && operand_follows) {
                std::size_t after_end = next;
                while (after_end < operands.size() && is_name_part(operands[after_end])) ++after_end;
                as_operator = folded_key(operands.substr(next, after_end - next)) == folded_key("PTR");
            }
            if (!as_operator) found.reserved = operands.substr(at, length);
        }
        after_operand = role != reserved_role::prefix_operator && role != reserved_role::infix_operator;
        at = end;
    }
    return found;
}

// The note on a name that MASM reserves.
bool note_reserved(source_notes& notes, std::string_view name, long line_number) {
    if (name.empty()) return false;
    note(notes, line_number, reserved_name_note, {name});
    return true;
}

}  // namespace

void begin_notes(source_notes& notes, std::string_view source_name) {
    notes.source_name = source_name;
    notes.file_name = source_name;
    notes.count = 0;
    notes.x86_macros.fill(false);
    notes.x86 = -1;
    notes.x86_file.clear();
    notes.x86_line = 0;
}

void notes_on_file(source_notes& notes, std::string_view file_name) { notes.file_name = file_name; }

rest_word note_unchanged_line(source_notes& notes, padded_text text, const line_words& words, const word_keys& keys,
                              long line_number, bool is_long, const translation_result& translation) {
    rest_word rest;
    bool known = translation.code != no_mnemonic;
    // A statement that the translation knew always gets a note: once the
    // shown ones are out, it is counted without finding which.
    if (known && counted_only(notes, is_long)) return rest;
    // A macro whose name is an x86 instruction makes that name the source's
    // own.
    if (!words.label.empty() && keys.mnemonic == folded_key("MACRO")) {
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
    // A label or a name that MASM reserves for itself.
    if (label_is_reserved(words, keys)) {
        note_reserved(notes, words.label_name, line_number);
        return rest;
    }
    // A text macro that holds MASM's location counter hands it on to the
    // instructions that use it, where vokasm cannot see it: in its data
    // directives it is an operand byte's address. Only a line with a '$'
    // is looked at.
    constexpr std::uint64_t textequ_key = folded_key("TEXTEQU");
    constexpr std::uint64_t catstr_key = folded_key("CATSTR");
    constexpr std::uint64_t equ_key = folded_key("EQU");
    if (keys.mnemonic == textequ_key || keys.mnemonic == catstr_key || keys.mnemonic == equ_key) {
        std::string_view operands = after_word(text, words.mnemonic);
        std::size_t first = operands.find_first_not_of(" \t");
        bool is_text = keys.mnemonic != equ_key || (first != std::string_view::npos && operands[first] == '<');
        if (is_text && operands.find('$') != std::string_view::npos && holds_lone_dollar(operands)) {
            note(notes, line_number, dollar_in_text_macro_note, {words.label_name});
            return rest;
        }
        // CATSTR joins its texts: only the first one begins the result.
        std::string_view text_part = operands;
        if (keys.mnemonic == catstr_key) text_part = text_part.substr(0, text_part.find('>'));
        std::string_view x86 = is_text ? x86_name_in_arguments(notes, text_part) : std::string_view{};
        if (!x86.empty()) {
            std::string place = "the text macro " + std::string(words.label_name);
            note(notes, line_number, x86_in_arguments_note, {x86, place, x86});
            return rest;
        }
    }
    // A directive that names the label (EQU, DB, ...) gives the label its
    // meaning, and is itself no 6502 or x86 mnemonic and holds no ';' or ',':
    // nothing more is said of such a line, the most common of those that
    // pass.
    if (is_naming_directive(keys.mnemonic)) {
        // Data and equates take MASM's HIGH of a sum as wrongly as operands.
        std::string_view operands = after_word(text, words.mnemonic);
        std::string_view sum =
            operands.find('(') != std::string_view::npos ? high_of_sum(before_comment(operands)) : std::string_view{};
        if (!sum.empty()) note_high_of_sum(notes, line_number, sum, false);
        return rest;
    }
    // The first column holds a label; MASM knows no columns, though. Its
    // note stands for the line's, unless a directive gives the label its
    // meaning.
    mnemonic_kind kind = label_kind(words, keys);
    if (kind != mnemonic_kind::none) {
        // An x86 instruction alone there (NOP, CLC, RET) is one to the
        // assembler, unless a macro of the source's own has the name: the
        // run fails as for an indented one. A word with others behind it
        // may be prose, in a comment block or after END, which the
        // assembler never reads.
        int index = x86_index_of_key(keys.label);
        bool x86 = index >= 0 && !notes.x86_macros[static_cast<std::size_t>(index)] && words.mnemonic.empty();
        if (kind == mnemonic_kind::m6502) {
            std::array<char, 4> name = upper(label);
            note(notes, line_number, x86 ? x86_in_first_column_note : label_column_note,
                 {{name.data(), label.size()}});
        } else {
            note(notes, line_number, x86_instruction_note, {label});
        }
        if (x86) record_x86(notes, label, line_number);
        return rest;
    }
    if (known) {
        explain(notes, translation, line_number, is_long);
        return rest;
    }
    std::string_view word = words.mnemonic;
    if (word.empty()) return rest;
    switch (kind_of_key(keys.mnemonic)) {
    case mnemonic_kind::m6502:
        break;
    case mnemonic_kind::x86: {
        // A macro of the source's own that has the name is no x86 instruction.
        int index = x86_index_of_key(keys.mnemonic);
        if (index >= 0 && notes.x86_macros[static_cast<std::size_t>(index)]) break;
        note(notes, line_number, x86_instruction_note, {word});
        record_x86(notes, word, line_number);
        break;
    }
    case mnemonic_kind::none: {
        if (is_mnemonic_with_punctuation(word)) {
            note(notes, line_number, punctuation_note, {word, word.substr(0, 3), word.substr(3, 1)});
            break;
        }
        // A word that MASM does not know is a macro's call: a lone '$' among
        // its arguments reaches the macro's instructions as a text macro's
        // does. Only a line with a '$' is looked at.
        std::string_view operands = after_word(text, word);
        bool call = may_name_macro(word) && role_of_key(keys.mnemonic) == reserved_role::none;
        if (call && operands.find('$') != std::string_view::npos && holds_lone_dollar(operands)) {
            note(notes, line_number, dollar_in_macro_call_note, {word, word});
            break;
        }
        // A repeat's list follows its parameter's name and a comma.
        bool repeat = keys.mnemonic == folded_key("IRP") || keys.mnemonic == folded_key("FOR");
        if (repeat) {
            std::size_t comma = operands.find(',');
            operands = comma == std::string_view::npos ? std::string_view{} : operands.substr(comma + 1);
        }
        std::string_view x86 = call || repeat ? x86_name_in_arguments(notes, operands) : std::string_view{};
        if (!x86.empty()) {
            std::string place = (repeat ? "the list of " : "the arguments of ") + std::string(word);
            note(notes, line_number, x86_in_arguments_note, {x86, place, x86});
        }
        break;
    }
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

void note_translated_line(source_notes& notes, padded_text text, long line_number,
                                             const translation_result& translation) {
    std::string_view label{text.data(), translation.label_end};
    while (!label.empty() && label.back() == ':') label.remove_suffix(1);
    while (!label.empty() && (label.front() == ' ' || label.front() == '\t')) label.remove_prefix(1);
    if (!label.empty() && role_of_word(label) != reserved_role::none && note_reserved(notes, label, line_number)) {
        return;
    }
    std::string_view operands{text.data() + translation.operands_at, translation.operands_size};
    if ((translation.operands_to_look_at & look_at_accumulator) != 0) {
        std::string_view name = name_of(translation.code);
        note(notes, line_number, accumulator_named_note, {name, name, name});
        return;
    }
    std::string_view sum =
        (translation.operands_to_look_at & look_at_high) != 0 ? high_of_sum(operands) : std::string_view{};
    if (!sum.empty()) {
        note_high_of_sum(notes, line_number, sum, translation.mode == immediate);
        return;
    }
    if ((translation.operands_to_look_at & look_at_dollar) == 0) return;
    operand_findings found = scan_operands(operands);
    std::string_view word = found.dollar_number;
    if (word.empty()) return;
    note(notes, line_number, word.size() <= 2 ? dollar_byte_note : dollar_word_note, {word, word, word, word, word});
}

namespace {

std::string_view operands_of(std::string_view line, const line_words& words) {
    if (words.mnemonic.empty()) return {};
    std::string_view rest = line.substr(static_cast<std::size_t>(words.mnemonic.data() - line.data()) +
                                        words.mnemonic.size());
    return before_comment(rest);
}

}  // namespace

std::string_view operands_of_line(std::string_view line) { return operands_of(line, find_words_plainly(line)); }

std::string reserved_name_in_line(std::string_view line) {
    line_words words = find_words_plainly(line);
    if (label_is_reserved(words, keys_of(words))) return std::string(words.label_name);
    return std::string(scan_operands(operands_of(line, words)).reserved);
}

void note_include(source_notes& notes, long line_number, std::string_view format, std::string_view name) {
    note(notes, line_number, format, {name});
}

void end_notes(source_notes& notes) {
    if (notes.count <= source_notes::shown) return;
    platform::error_write(more_notes_note,
                          {notes.source_name, platform::number_text(notes.count - source_notes::shown).view()});
}
