// SPDX-License-Identifier: MIT
#include "instruction_tables.h"

namespace {

// The opcodes of JMP absolute, JMP indirect and JSR. They are written as fixed
// text by the jump translation; they are listed here so that the compiler can
// check that no opcode of the instruction set appears twice.
constexpr std::array<std::uint8_t, 3> jump_opcodes{0x4C, 0x6C, 0x20};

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

// The keys of the table's mnemonics and of the branch names, by index.
constexpr std::array<std::uint32_t, instruction_count> instruction_keys = [] {
    std::array<std::uint32_t, instruction_count> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = mnemonic_key(instruction_table[i].mnemonic);
    return keys;
}();
constexpr std::array<std::uint32_t, branch_count> branch_keys = [] {
    std::array<std::uint32_t, branch_count> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = mnemonic_key(branch_names[i]);
    return keys;
}();

static_assert(instruction_table.size() == 46);
static_assert(mnemonics_are_upper_case_and_distinct());
static_assert(table_opcode_count() == 140);
static_assert(distinct_opcode_count() == 140 + branch_count + jump_opcodes.size());
static_assert(distinct_opcode_count() == 151);
static_assert(no_entry_has_both_zero_page_indexes());

// Every mnemonic's key, multiplied by this number, has top seven bits of
// its own (the number was found by trying): the place of its code in a
// table of 128. Each place holds the key and the code in its top byte; an
// empty place holds no key any folded key can equal.
constexpr unsigned code_slot_bits = 7;
constexpr std::uint32_t code_multiplier = 0x2295DF1Du;
constexpr std::uint32_t empty_code_slot = 0xFFFFFFFFu;

constexpr std::size_t code_slot_of(std::uint32_t key) {
    return static_cast<std::size_t>((key * code_multiplier) >> (32 - code_slot_bits));
}

struct code_table {
    std::array<std::uint32_t, std::size_t{1} << code_slot_bits> slots;
    bool collides;  // two mnemonics wanted one place
};

constexpr code_table code_slots = [] {
    code_table table{};
    table.slots.fill(empty_code_slot);
    table.collides = false;
    auto place = [&](std::uint32_t key, std::size_t code) {
        std::uint32_t& slot = table.slots[code_slot_of(key)];
        if (slot != empty_code_slot) table.collides = true;
        slot = key | static_cast<std::uint32_t>(code) << 24;
    };
    for (std::size_t i = 0; i < instruction_count; ++i) place(instruction_keys[i], i);
    for (std::size_t i = 0; i < branch_count; ++i) place(branch_keys[i], first_branch_code + i);
    place(mnemonic_key("JMP"), jmp_code);
    place(mnemonic_key("JSR"), jsr_code);
    return table;
}();
static_assert(!code_slots.collides);

constexpr std::uint8_t code_of(std::uint32_t key) {
    std::uint32_t slot = code_slots.slots[code_slot_of(key)];
    return (slot & 0xFFFFFFu) == key ? static_cast<std::uint8_t>(slot >> 24) : no_mnemonic_code;
}

// Each mnemonic finds its own code, and a word that is none finds none.
constexpr bool every_code_found() {
    for (std::size_t i = 0; i < instruction_count; ++i) {
        if (code_of(instruction_keys[i]) != i) return false;
    }
    for (std::size_t i = 0; i < branch_count; ++i) {
        if (code_of(branch_keys[i]) != first_branch_code + i) return false;
    }
    return code_of(mnemonic_key("JMP")) == jmp_code && code_of(mnemonic_key("JSR")) == jsr_code &&
           code_of(mnemonic_key("XYZ")) == no_mnemonic_code && code_of(0) == no_mnemonic_code;
}
static_assert(every_code_found());

}  // namespace

std::uint8_t mnemonic_code(std::uint32_t key) { return code_of(key); }
