// SPDX-License-Identifier: MIT
#include "instruction_tables.h"

namespace {

// A dash in a data sheet: the mnemonic has no form in that mode.
constexpr opcode_cell xx = no_opcode;

// The NMOS 6502's 56 mnemonics and 151 opcodes. Columns follow
// addressing_mode:
//          impl  imm   zp    abs   zp,X  zp,Y  abs,X abs,Y (zp,X)(zp),Y (zp) (abs) (abs,X) rel  zp,rel
constexpr std::array<opcode_row, 56> nmos_rows{{
    {"ASL", {0x0A, xx,   0x06, 0x0E, 0x16, xx,   0x1E, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"AND", {xx,   0x29, 0x25, 0x2D, 0x35, xx,   0x3D, 0x39, 0x21, 0x31, xx,   xx,   xx,   xx,   xx}},
    {"ADC", {xx,   0x69, 0x65, 0x6D, 0x75, xx,   0x7D, 0x79, 0x61, 0x71, xx,   xx,   xx,   xx,   xx}},
    {"BRK", {0x00, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"BIT", {xx,   xx,   0x24, 0x2C, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"CLC", {0x18, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"CLI", {0x58, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"CLV", {0xB8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"CLD", {0xD8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"CPX", {xx,   0xE0, 0xE4, 0xEC, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"CPY", {xx,   0xC0, 0xC4, 0xCC, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"CMP", {xx,   0xC9, 0xC5, 0xCD, 0xD5, xx,   0xDD, 0xD9, 0xC1, 0xD1, xx,   xx,   xx,   xx,   xx}},
    {"DEX", {0xCA, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"DEY", {0x88, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"DEC", {xx,   xx,   0xC6, 0xCE, 0xD6, xx,   0xDE, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"EOR", {xx,   0x49, 0x45, 0x4D, 0x55, xx,   0x5D, 0x59, 0x41, 0x51, xx,   xx,   xx,   xx,   xx}},
    {"INX", {0xE8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"INY", {0xC8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"INC", {xx,   xx,   0xE6, 0xEE, 0xF6, xx,   0xFE, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"LSR", {0x4A, xx,   0x46, 0x4E, 0x56, xx,   0x5E, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"LDA", {xx,   0xA9, 0xA5, 0xAD, 0xB5, xx,   0xBD, 0xB9, 0xA1, 0xB1, xx,   xx,   xx,   xx,   xx}},
    {"LDX", {xx,   0xA2, 0xA6, 0xAE, xx,   0xB6, xx,   0xBE, xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"LDY", {xx,   0xA0, 0xA4, 0xAC, 0xB4, xx,   0xBC, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"NOP", {0xEA, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"ORA", {xx,   0x09, 0x05, 0x0D, 0x15, xx,   0x1D, 0x19, 0x01, 0x11, xx,   xx,   xx,   xx,   xx}},
    {"PHP", {0x08, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"PLP", {0x28, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"PHA", {0x48, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"PLA", {0x68, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"RTI", {0x40, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"RTS", {0x60, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"ROL", {0x2A, xx,   0x26, 0x2E, 0x36, xx,   0x3E, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"ROR", {0x6A, xx,   0x66, 0x6E, 0x76, xx,   0x7E, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"SEC", {0x38, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"SEI", {0x78, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"SED", {0xF8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"STA", {xx,   xx,   0x85, 0x8D, 0x95, xx,   0x9D, 0x99, 0x81, 0x91, xx,   xx,   xx,   xx,   xx}},
    {"STX", {xx,   xx,   0x86, 0x8E, xx,   0x96, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"STY", {xx,   xx,   0x84, 0x8C, 0x94, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"SBC", {xx,   0xE9, 0xE5, 0xED, 0xF5, xx,   0xFD, 0xF9, 0xE1, 0xF1, xx,   xx,   xx,   xx,   xx}},
    {"TXA", {0x8A, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"TYA", {0x98, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"TXS", {0x9A, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"TAY", {0xA8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"TAX", {0xAA, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"TSX", {0xBA, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
    {"BPL", {xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   0x10, xx}},
    {"BVC", {xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   0x50, xx}},
    {"BMI", {xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   0x30, xx}},
    {"BEQ", {xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   0xF0, xx}},
    {"BCC", {xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   0x90, xx}},
    {"BVS", {xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   0x70, xx}},
    {"BCS", {xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   0xB0, xx}},
    {"BNE", {xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   0xD0, xx}},
    {"JMP", {xx,   xx,   xx,   0x4C, xx,   xx,   xx,   xx,   xx,   xx,   xx,   0x6C, xx,   xx,   xx}},
    {"JSR", {xx,   xx,   xx,   0x20, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx}},
}};

// What a later set adds: one opcode of a mnemonic in one mode each.
struct added_opcode {
    char mnemonic[5];
    addressing_mode mode;
    std::uint8_t opcode;
};

// The 65SC02: the CMOS instructions, the accumulator forms of INC and DEC,
// BIT's new modes, the zero-page indirect mode and JMP (abs,X).
constexpr added_opcode added_by_65sc02[] = {
    {"BRA", relative, 0x80},     {"PHX", implied, 0xDA},      {"PHY", implied, 0x5A},
    {"PLX", implied, 0xFA},      {"PLY", implied, 0x7A},      {"STZ", zero_page, 0x64},
    {"STZ", zero_page_x, 0x74},  {"STZ", absolute, 0x9C},     {"STZ", absolute_x, 0x9E},
    {"TRB", zero_page, 0x14},    {"TRB", absolute, 0x1C},     {"TSB", zero_page, 0x04},
    {"TSB", absolute, 0x0C},     {"INC", implied, 0x1A},      {"DEC", implied, 0x3A},
    {"BIT", immediate, 0x89},    {"BIT", zero_page_x, 0x34},  {"BIT", absolute_x, 0x3C},
    {"ORA", zero_page_indirect, 0x12}, {"AND", zero_page_indirect, 0x32}, {"EOR", zero_page_indirect, 0x52},
    {"ADC", zero_page_indirect, 0x72}, {"STA", zero_page_indirect, 0x92}, {"LDA", zero_page_indirect, 0xB2},
    {"CMP", zero_page_indirect, 0xD2}, {"SBC", zero_page_indirect, 0xF2}, {"JMP", absolute_indirect_x, 0x7C},
};

// The 65C02: the bit instructions on a zero-page cell.
constexpr added_opcode added_by_65c02[] = {
    {"RMB0", zero_page, 0x07}, {"RMB1", zero_page, 0x17}, {"RMB2", zero_page, 0x27}, {"RMB3", zero_page, 0x37},
    {"RMB4", zero_page, 0x47}, {"RMB5", zero_page, 0x57}, {"RMB6", zero_page, 0x67}, {"RMB7", zero_page, 0x77},
    {"SMB0", zero_page, 0x87}, {"SMB1", zero_page, 0x97}, {"SMB2", zero_page, 0xA7}, {"SMB3", zero_page, 0xB7},
    {"SMB4", zero_page, 0xC7}, {"SMB5", zero_page, 0xD7}, {"SMB6", zero_page, 0xE7}, {"SMB7", zero_page, 0xF7},
    {"BBR0", zero_page_relative, 0x0F}, {"BBR1", zero_page_relative, 0x1F}, {"BBR2", zero_page_relative, 0x2F},
    {"BBR3", zero_page_relative, 0x3F}, {"BBR4", zero_page_relative, 0x4F}, {"BBR5", zero_page_relative, 0x5F},
    {"BBR6", zero_page_relative, 0x6F}, {"BBR7", zero_page_relative, 0x7F}, {"BBS0", zero_page_relative, 0x8F},
    {"BBS1", zero_page_relative, 0x9F}, {"BBS2", zero_page_relative, 0xAF}, {"BBS3", zero_page_relative, 0xBF},
    {"BBS4", zero_page_relative, 0xCF}, {"BBS5", zero_page_relative, 0xDF}, {"BBS6", zero_page_relative, 0xEF},
    {"BBS7", zero_page_relative, 0xFF},
};

// The W65C02S: wait for an interrupt, stop the clock.
constexpr added_opcode added_by_w65c02[] = {{"WAI", implied, 0xCB}, {"STP", implied, 0xDB}};

struct added_set {
    const added_opcode* first;
    std::size_t count;
};
constexpr std::array<added_set, instruction_set_count> additions{{
    {nullptr, 0},
    {added_by_65sc02, std::size(added_by_65sc02)},
    {added_by_65c02, std::size(added_by_65c02)},
    {added_by_w65c02, std::size(added_by_w65c02)},
}};

// Each opcode with the first set that has it; a cell whose set is `count`
// holds none. Two bytes, so that a row and its neighbours share a cache
// line.
struct family_cell {
    std::uint8_t opcode = 0;
    instruction_set since = instruction_set::count;
};
struct family_row {
    char mnemonic[5]{};
    std::array<family_cell, mode_count> cells{};
};
struct family_table {
    std::array<family_row, mnemonic_count> rows{};
    std::size_t used = 0;
    bool consistent = true;  // every addition fills a cell that was empty
};

constexpr bool same_name(const char (&a)[5], const char (&b)[5]) { return std::string_view(a) == std::string_view(b); }

// The rows of every set in one table: the NMOS rows, then each set's
// additions, a new mnemonic getting the next row.
constexpr family_table family = [] {
    family_table table{};
    // Every cell empty to begin with, set here rather than left to the
    // members' initialisers, which g++ 12 does not apply to every element of
    // an array this large when it evaluates the table.
    for (family_row& row : table.rows) row.cells.fill(family_cell{0, instruction_set::count});
    for (const opcode_row& row : nmos_rows) {
        family_row& into = table.rows[table.used++];
        for (int i = 0; i < 5; ++i) into.mnemonic[i] = row.mnemonic[i];
        for (std::size_t mode = 0; mode < mode_count; ++mode) {
            if (row.opcodes[mode] != no_opcode) {
                into.cells[mode] = {static_cast<std::uint8_t>(row.opcodes[mode]), instruction_set::nmos_6502};
            }
        }
    }
    for (std::size_t set = 1; set < instruction_set_count; ++set) {
        for (std::size_t i = 0; i < additions[set].count; ++i) {
            const added_opcode& added = additions[set].first[i];
            std::size_t at = 0;
            while (at < table.used && !same_name(table.rows[at].mnemonic, added.mnemonic)) ++at;
            if (at == table.used) {
                if (table.used == table.rows.size()) {
                    table.consistent = false;
                    continue;
                }
                for (int c = 0; c < 5; ++c) table.rows[at].mnemonic[c] = added.mnemonic[c];
                ++table.used;
            }
            family_cell& cell = table.rows[at].cells[added.mode];
            if (cell.since != instruction_set::count) table.consistent = false;
            cell = {added.opcode, static_cast<instruction_set>(set)};
        }
    }
    return table;
}();

constexpr bool is_mnemonic_text(const char (&text)[5]) {
    std::size_t length = std::string_view(text).size();
    if (length < 3 || length > 4) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (text[i] < 'A' || text[i] > 'Z') return false;
    }
    // The fourth character is the bit number of RMB, SMB, BBR and BBS.
    return length == 3 || (text[3] >= '0' && text[3] <= '7');
}

constexpr bool names_are_distinct_mnemonics() {
    for (std::size_t i = 0; i < family.used; ++i) {
        if (!is_mnemonic_text(family.rows[i].mnemonic)) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (same_name(family.rows[i].mnemonic, family.rows[j].mnemonic)) return false;
        }
    }
    return true;
}

constexpr bool in_set(const family_cell& cell, instruction_set set) { return cell.since <= set; }

constexpr bool holds_opcode(const family_cell& cell) { return cell.since != instruction_set::count; }

// The opcodes of a set; -1 when one of them stands twice.
constexpr int distinct_opcodes(instruction_set set) {
    std::array<bool, 256> seen{};
    int count = 0;
    for (std::size_t i = 0; i < family.used; ++i) {
        for (const family_cell& cell : family.rows[i].cells) {
            if (!in_set(cell, set)) continue;
            if (seen[cell.opcode]) return -1;
            seen[cell.opcode] = true;
            ++count;
        }
    }
    return count;
}

// The modes that stand for one kind of operand belong to mnemonics of their
// own: a branch has no other mode, BBR and BBS none but theirs, and only JMP
// jumps indirectly.
constexpr bool modes_keep_to_their_kinds() {
    for (std::size_t i = 0; i < family.used; ++i) {
        const family_row& row = family.rows[i];
        bool branch = holds_opcode(row.cells[relative]);
        bool bit_branch = holds_opcode(row.cells[zero_page_relative]);
        bool jump = std::string_view(row.mnemonic) == "JMP";
        for (std::size_t mode = 0; mode < mode_count; ++mode) {
            if (!holds_opcode(row.cells[mode])) continue;
            if (branch && mode != relative) return false;
            if (bit_branch && mode != zero_page_relative) return false;
            if (!jump && (mode == absolute_indirect || mode == absolute_indirect_x)) return false;
        }
        // No row has both a zero page,X and a zero page,Y form.
        if (holds_opcode(row.cells[zero_page_x]) && holds_opcode(row.cells[zero_page_y])) return false;
    }
    return true;
}

static_assert(family.consistent, "every opcode that a set adds fills an empty cell of the table");
static_assert(family.used == mnemonic_count);
static_assert(names_are_distinct_mnemonics());
static_assert(distinct_opcodes(instruction_set::nmos_6502) == 151);
static_assert(distinct_opcodes(instruction_set::cmos_65sc02) == 178);
static_assert(distinct_opcodes(instruction_set::cmos_65c02) == 210);
static_assert(distinct_opcodes(instruction_set::wdc_w65c02) == 212);
static_assert(modes_keep_to_their_kinds());

// The mnemonics' keys, multiplied by this number, have top nine bits of
// their own (the number was found by trying): the place of each code in a
// table of 512. A place holds the key beside the code, so that a word that
// is no mnemonic finds its place empty or holding another key.
constexpr unsigned code_slot_bits = 9;
constexpr std::uint64_t code_multiplier = 0x36D04E1C927C87DDull;

constexpr std::size_t code_slot_of(std::uint64_t key) {
    return static_cast<std::size_t>((key * code_multiplier) >> (64 - code_slot_bits));
}

// A mnemonic's key holds its characters in its top four bytes: those make
// the key that a place keeps, in a table of their own beside the codes, so
// that the whole table lies in few cache lines.
constexpr std::uint32_t top_half(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }

struct code_table {
    std::array<std::uint32_t, std::size_t{1} << code_slot_bits> keys{};
    std::array<mnemonic_code, std::size_t{1} << code_slot_bits> codes{};
    bool collides = false;  // two mnemonics wanted one place
};

constexpr code_table code_slots = [] {
    code_table table{};
    table.keys.fill(0);
    table.codes.fill(no_mnemonic);
    for (std::size_t i = 0; i < family.used; ++i) {
        std::uint64_t key = mnemonic_key(family.rows[i].mnemonic);
        std::size_t slot = code_slot_of(key);
        if (table.codes[slot] != no_mnemonic || static_cast<std::uint32_t>(key) != 0) table.collides = true;
        table.keys[slot] = top_half(key);
        table.codes[slot] = static_cast<mnemonic_code>(i);
    }
    return table;
}();
static_assert(!code_slots.collides);

constexpr mnemonic_code lookup(std::uint64_t key) {
    std::size_t slot = code_slot_of(key);
    // A key of a longer word has bits in its low half, which no place holds.
    bool same = code_slots.keys[slot] == top_half(key) && static_cast<std::uint32_t>(key) == 0;
    return same ? code_slots.codes[slot] : no_mnemonic;
}

// Each mnemonic finds its own code in either case, and a word that is none
// finds none.
constexpr bool every_code_found() {
    for (std::size_t i = 0; i < family.used; ++i) {
        if (lookup(mnemonic_key(family.rows[i].mnemonic)) != i) return false;
    }
    return lookup(mnemonic_key("lda")) == lookup(mnemonic_key("LDA")) && lookup(mnemonic_key("XYZ")) == no_mnemonic &&
           lookup(mnemonic_key("RMB8")) == no_mnemonic && lookup(0) == no_mnemonic;
}
static_assert(every_code_found());

// Each mnemonic's first set and the kind of its operands, found once.
struct mnemonic_facts {
    instruction_set first_set = instruction_set::count;
    operand_kind kind = operand_kind::ordinary;
};
constexpr std::array<mnemonic_facts, mnemonic_count> facts = [] {
    std::array<mnemonic_facts, mnemonic_count> all{};
    for (mnemonic_facts& fact : all) fact = {instruction_set::count, operand_kind::ordinary};
    for (std::size_t i = 0; i < mnemonic_count; ++i) {
        const family_row& row = family.rows[i];
        for (const family_cell& cell : row.cells) {
            if (cell.since < all[i].first_set) all[i].first_set = cell.since;
        }
        std::string_view name = row.mnemonic;
        if (name == "JMP") {
            all[i].kind = operand_kind::jump_or_indirect;
        } else if (name == "JSR") {
            all[i].kind = operand_kind::jump;
        } else if (holds_opcode(row.cells[relative])) {
            all[i].kind = operand_kind::branch;
        } else if (holds_opcode(row.cells[zero_page_relative])) {
            all[i].kind = operand_kind::bit_branch;
        }
    }
    return all;
}();
static_assert(facts[lookup(mnemonic_key("BRA"))].first_set == instruction_set::cmos_65sc02);
static_assert(facts[lookup(mnemonic_key("BRA"))].kind == operand_kind::branch);
static_assert(facts[lookup(mnemonic_key("WAI"))].first_set == instruction_set::wdc_w65c02);

}  // namespace

mnemonic_code code_of_key(std::uint64_t key) { return lookup(key); }

std::string_view name_of(mnemonic_code code) { return family.rows[code].mnemonic; }

opcode_cell opcode_in(instruction_set set, mnemonic_code code, addressing_mode mode) {
    const family_cell& cell = family.rows[code].cells[mode];
    return cell.since <= set ? opcode_cell{cell.opcode} : no_opcode;
}

instruction_set first_set_with(mnemonic_code code, addressing_mode mode) { return family.rows[code].cells[mode].since; }

instruction_set first_set_with(mnemonic_code code) { return facts[code].first_set; }

operand_kind operand_kind_of(mnemonic_code code) { return facts[code].kind; }

std::size_t opcode_count(instruction_set set) { return static_cast<std::size_t>(distinct_opcodes(set)); }
