// SPDX-License-Identifier: MIT
#include "instruction_tables.h"

#include <bit>

#include "byte_scan.h"

namespace {
// A dash in a data sheet: the mnemonic has no form in that mode.
constexpr std::uint8_t xx = no_opcode;
}  // namespace

// Rows in the order of the groups below: all mnemonics of one first letter
// stand together. Columns follow addressing_mode:
//          implied immediate zero_page absolute zp,X  zp,Y  abs,X abs,Y (zp,X) (zp),Y
constexpr std::array<opcode_entry, instruction_count> instruction_table{{
    {"ASL", {0x0A, xx,   0x06, 0x0E, 0x16, xx,   0x1E, xx,   xx,   xx  }},
    {"AND", {xx,   0x29, 0x25, 0x2D, 0x35, xx,   0x3D, 0x39, 0x21, 0x31}},
    {"ADC", {xx,   0x69, 0x65, 0x6D, 0x75, xx,   0x7D, 0x79, 0x61, 0x71}},
    {"BRK", {0x00, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"BIT", {xx,   xx,   0x24, 0x2C, xx,   xx,   xx,   xx,   xx,   xx  }},
    {"CLC", {0x18, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"CLI", {0x58, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"CLV", {0xB8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"CLD", {0xD8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"CPX", {xx,   0xE0, 0xE4, 0xEC, xx,   xx,   xx,   xx,   xx,   xx  }},
    {"CPY", {xx,   0xC0, 0xC4, 0xCC, xx,   xx,   xx,   xx,   xx,   xx  }},
    {"CMP", {xx,   0xC9, 0xC5, 0xCD, 0xD5, xx,   0xDD, 0xD9, 0xC1, 0xD1}},
    {"DEX", {0xCA, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"DEY", {0x88, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"DEC", {xx,   xx,   0xC6, 0xCE, 0xD6, xx,   0xDE, xx,   xx,   xx  }},
    {"EOR", {xx,   0x49, 0x45, 0x4D, 0x55, xx,   0x5D, 0x59, 0x41, 0x51}},
    {"INX", {0xE8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"INY", {0xC8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"INC", {xx,   xx,   0xE6, 0xEE, 0xF6, xx,   0xFE, xx,   xx,   xx  }},
    {"LSR", {0x4A, xx,   0x46, 0x4E, 0x56, xx,   0x5E, xx,   xx,   xx  }},
    {"LDA", {xx,   0xA9, 0xA5, 0xAD, 0xB5, xx,   0xBD, 0xB9, 0xA1, 0xB1}},
    {"LDX", {xx,   0xA2, 0xA6, 0xAE, xx,   0xB6, xx,   0xBE, xx,   xx  }},
    {"LDY", {xx,   0xA0, 0xA4, 0xAC, 0xB4, xx,   0xBC, xx,   xx,   xx  }},
    {"NOP", {0xEA, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"ORA", {xx,   0x09, 0x05, 0x0D, 0x15, xx,   0x1D, 0x19, 0x01, 0x11}},
    {"PHP", {0x08, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"PLP", {0x28, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"PHA", {0x48, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"PLA", {0x68, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"RTI", {0x40, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"RTS", {0x60, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"ROL", {0x2A, xx,   0x26, 0x2E, 0x36, xx,   0x3E, xx,   xx,   xx  }},
    {"ROR", {0x6A, xx,   0x66, 0x6E, 0x76, xx,   0x7E, xx,   xx,   xx  }},
    {"SEC", {0x38, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"SEI", {0x78, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"SED", {0xF8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"STA", {xx,   xx,   0x85, 0x8D, 0x95, xx,   0x9D, 0x99, 0x81, 0x91}},
    {"STX", {xx,   xx,   0x86, 0x8E, xx,   0x96, xx,   xx,   xx,   xx  }},
    {"STY", {xx,   xx,   0x84, 0x8C, 0x94, xx,   xx,   xx,   xx,   xx  }},
    {"SBC", {xx,   0xE9, 0xE5, 0xED, 0xF5, xx,   0xFD, 0xF9, 0xE1, 0xF1}},
    {"TXA", {0x8A, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"TYA", {0x98, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"TXS", {0x9A, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"TAY", {0xA8, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"TAX", {0xAA, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
    {"TSX", {0xBA, xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx,   xx  }},
}};

// The relative branches, searched before group B.
constexpr std::array<char const[4], branch_count> branch_names{
    "BPL", "BVC", "BMI", "BEQ", "BCC", "BVS", "BCS", "BNE"};
constexpr std::array<std::uint8_t, branch_count> branch_opcodes{
    0x10, 0x50, 0x30, 0xF0, 0x90, 0x70, 0xB0, 0xD0};

namespace {

// The opcodes of JMP absolute, JMP indirect and JSR. They are written as fixed
// text by the jump translation; they are listed here so that the compiler can
// check that no opcode of the instruction set appears twice.
constexpr std::array<std::uint8_t, 3> jump_opcodes{0x4C, 0x6C, 0x20};

// Groups by letter, A to Z; a count of 0 means the letter has no group.
constexpr std::array<mnemonic_group, 26> groups_by_letter{{
    {0, 3},   // A: ASL AND ADC
    {3, 2},   // B: BRK BIT (the branches live in branch_names)
    {5, 7},   // C: CLC CLI CLV CLD CPX CPY CMP
    {12, 3},  // D: DEX DEY DEC
    {15, 1},  // E: EOR
    {0, 0},   // F
    {0, 0},   // G
    {0, 0},   // H
    {16, 3},  // I: INX INY INC
    {0, 0},   // J: JMP and JSR have a translation of their own
    {0, 0},   // K
    {19, 4},  // L: LSR LDA LDX LDY
    {0, 0},   // M
    {23, 1},  // N: NOP
    {24, 1},  // O: ORA
    {25, 4},  // P: PHP PLP PHA PLA
    {0, 0},   // Q
    {29, 4},  // R: RTI RTS ROL ROR
    {33, 7},  // S: SEC SEI SED STA STX STY SBC
    {40, 6},  // T: TXA TYA TXS TAY TAX TSX
    {0, 0},   // U
    {0, 0},   // V
    {0, 0},   // W
    {0, 0},   // X
    {0, 0},   // Y
    {0, 0},   // Z
}};

// The groups, taken in letter order, tile the table without gap or overlap,
// and every entry sits in the group of its own first letter.
constexpr bool groups_tile_the_table() {
    std::size_t next = 0;
    for (std::size_t letter = 0; letter < groups_by_letter.size(); ++letter) {
        const mnemonic_group& group = groups_by_letter[letter];
        if (group.count == 0) continue;
        if (group.first != next) return false;
        for (std::size_t i = group.first; i < group.first + group.count; ++i) {
            if (instruction_table[i].mnemonic[0] != static_cast<char>('A' + letter)) return false;
        }
        next += group.count;
    }
    return next == instruction_table.size();
}

constexpr int group_letter_count() {
    int count = 0;
    for (const mnemonic_group& group : groups_by_letter) count += group.count != 0;
    return count;
}

constexpr bool is_mnemonic_text(char const (&text)[4]) {
    for (int i = 0; i < 3; ++i) {
        if (text[i] < 'A' || text[i] > 'Z') return false;
    }
    return text[3] == '\0';
}

constexpr bool mnemonics_are_upper_case_and_distinct() {
    for (std::size_t i = 0; i < instruction_table.size(); ++i) {
        if (!is_mnemonic_text(instruction_table[i].mnemonic)) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (std::string_view(instruction_table[i].mnemonic) ==
                std::string_view(instruction_table[j].mnemonic)) return false;
        }
    }
    for (const auto& name : branch_names) {
        if (!is_mnemonic_text(name) || name[0] != 'B') return false;
        for (const opcode_entry& entry : instruction_table) {
            if (std::string_view(name) == std::string_view(entry.mnemonic)) return false;
        }
    }
    return true;
}

constexpr int table_opcode_count() {
    int count = 0;
    for (const opcode_entry& entry : instruction_table) {
        for (std::uint8_t opcode : entry.opcodes) count += opcode != no_opcode;
    }
    return count;
}

// Every opcode of the table, the branches and the jumps, each counted once.
constexpr int distinct_opcode_count() {
    std::array<bool, 256> seen{};
    int count = 0;
    auto mark = [&](std::uint8_t opcode) {
        if (opcode == no_opcode) return;
        if (!seen[opcode]) ++count;
        seen[opcode] = true;
    };
    for (const opcode_entry& entry : instruction_table) {
        for (std::uint8_t opcode : entry.opcodes) mark(opcode);
    }
    for (std::uint8_t opcode : branch_opcodes) mark(opcode);
    for (std::uint8_t opcode : jump_opcodes) mark(opcode);
    return count;
}

// No mnemonic has both a zero page,X and a zero page,Y form.
constexpr bool no_entry_has_both_zero_page_indexes() {
    for (const opcode_entry& entry : instruction_table) {
        if (entry.opcodes[zero_page_x] != no_opcode && entry.opcodes[zero_page_y] != no_opcode) {
            return false;
        }
    }
    return true;
}

// The key of the unused places behind the table's keys, which equals no
// mnemonic's key.
constexpr std::uint32_t no_key = 0xFFFFFFFF;

// The keys are compared eight at a time: a group is searched in one step.
constexpr std::size_t keys_per_search = 8;

// The keys of the table's mnemonics and of the branch names, by index. The
// table's keys are followed by as many unused ones as a search of the last
// group may read.
constexpr std::array<std::uint32_t, instruction_count + keys_per_search> instruction_keys = [] {
    std::array<std::uint32_t, instruction_count + keys_per_search> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = i < instruction_count ? mnemonic_key(instruction_table[i].mnemonic) : no_key;
    }
    return keys;
}();
constexpr std::array<std::uint32_t, branch_count> branch_keys = [] {
    std::array<std::uint32_t, branch_count> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = mnemonic_key(branch_names[i]);
    return keys;
}();

static_assert(instruction_table.size() == 46);
static_assert(groups_tile_the_table());
static_assert(group_letter_count() == 13);
static_assert(groups_by_letter['J' - 'A'].count == 0);
static_assert(mnemonics_are_upper_case_and_distinct());
static_assert(table_opcode_count() == 140);
static_assert(distinct_opcode_count() == 140 + branch_count + jump_opcodes.size());
static_assert(distinct_opcode_count() == 151);
static_assert(no_entry_has_both_zero_page_indexes());
static_assert(branch_count == keys_per_search);

constexpr bool groups_fit_one_search() {
    for (const mnemonic_group& group : groups_by_letter) {
        if (group.count > keys_per_search) return false;
    }
    return true;
}
static_assert(groups_fit_one_search());

// The index among the first `count` of the eight keys at `keys` of the first
// one that equals `key`, or -1.
int first_match(const std::uint32_t* keys, std::uint32_t key, unsigned count) {
    unsigned matches = equal_keys(keys, key) & ((1u << count) - 1);
    return matches == 0 ? -1 : std::countr_zero(matches);
}

}  // namespace

const mnemonic_group* find_group(char letter) {
    if (letter < 'A' || letter > 'Z') return nullptr;
    const mnemonic_group& group = groups_by_letter[static_cast<std::size_t>(letter - 'A')];
    return group.count == 0 ? nullptr : &group;
}

const opcode_entry* find_in_group(const mnemonic_group& group, std::uint32_t key) {
    int found = first_match(instruction_keys.data() + group.first, key, group.count);
    return found < 0 ? nullptr : &instruction_table[group.first + static_cast<std::size_t>(found)];
}

int find_branch(std::uint32_t key) { return first_match(branch_keys.data(), key, branch_count); }
