// SPDX-License-Identifier: MIT
#include "instruction_tables.h"

#include <bit>

#include "byte_scan.h"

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
