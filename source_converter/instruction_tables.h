// SPDX-License-Identifier: MIT
// The converter's knowledge of the 6502 family: one row of opcodes per
// mnemonic, indexed by addressing mode, for each of four instruction sets
// that build on one another: the NMOS 6502, the 65SC02 (the CMOS
// instructions), the 65C02 (its bit instructions) and the W65C02S (WAI and
// STP). Everything here is constant and built in; the data stands in
// instruction_tables.cpp, written as a data sheet gives it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ascii.h"

// The instruction sets, each holding all that the one before it holds.
enum class instruction_set : std::uint8_t { nmos_6502, cmos_65sc02, cmos_65c02, wdc_w65c02, count };
inline constexpr std::size_t instruction_set_count = static_cast<std::size_t>(instruction_set::count);

// The sets' names, as the option -c takes them and the notes give them.
inline constexpr std::array<std::string_view, instruction_set_count> instruction_set_names{"6502", "65sc02", "65c02",
                                                                                       "w65c02"};

// The opcode slots of a row. The enumerator is the slot number.
enum addressing_mode : std::uint8_t {
    implied,              // also the accumulator forms (ASL, LSR, ROL, ROR; INC, DEC on the CMOS sets)
    immediate,            // #expr
    zero_page,            // $expr
    absolute,             // expr
    zero_page_x,          // $expr,X
    zero_page_y,          // $expr,Y
    absolute_x,           // expr,X
    absolute_y,           // expr,Y
    indirect_x,           // (expr,X), zero page
    indirect_y,           // (expr),Y, zero page
    zero_page_indirect,   // (expr), the CMOS sets
    absolute_indirect,    // JMP (expr)
    absolute_indirect_x,  // JMP (expr,X), the CMOS sets
    relative,             // a branch to expr
    zero_page_relative,   // BBRn and BBSn: $expr and a branch target
    mode_count
};

// The bytes of an instruction in each mode: its opcode and its operand.
inline constexpr std::array<std::uint8_t, mode_count> instruction_sizes{
    1,  // implied
    2,  // immediate
    2,  // zero_page
    3,  // absolute
    2,  // zero_page_x
    2,  // zero_page_y
    3,  // absolute_x
    3,  // absolute_y
    2,  // indirect_x
    2,  // indirect_y
    2,  // zero_page_indirect
    3,  // absolute_indirect
    3,  // absolute_indirect_x
    2,  // relative
    3,  // zero_page_relative: the cell and the branch
};
static_assert(instruction_sizes[absolute] == 3 && instruction_sizes[zero_page_relative] == 3);

// An opcode, or no_opcode where the mnemonic has no form in that mode. The
// 65C02's BBS7 is FFh, so no byte value can mark "none".
using opcode_cell = std::uint16_t;
inline constexpr opcode_cell no_opcode = 0x100;

struct opcode_row {
    char mnemonic[5];  // three or four upper-case characters and a NUL
    std::array<opcode_cell, mode_count> opcodes;
};

// A mnemonic's place in the table of all mnemonics of the family.
using mnemonic_code = std::uint8_t;
inline constexpr mnemonic_code no_mnemonic = 0xFF;
inline constexpr std::size_t mnemonic_count = 98;

// The key of a mnemonic of three or four characters (folded_key); 0 for a
// word of another length.
constexpr std::uint64_t mnemonic_key(std::string_view word) {
    return word.size() < 3 || word.size() > 4 ? 0 : folded_key(word);
}

// The code of the mnemonic whose key is `key`, or no_mnemonic: one
// multiplication and one look into a table, for every statement.
mnemonic_code code_of_key(std::uint64_t key);

inline mnemonic_code code_of_mnemonic(std::string_view word) { return code_of_key(mnemonic_key(word)); }

// The mnemonic's name, in upper case.
std::string_view name_of(mnemonic_code code);

// The opcode of a mnemonic in a mode within a set, or no_opcode.
opcode_cell opcode_in(instruction_set set, mnemonic_code code, addressing_mode mode);

// The first set that has the mnemonic in that mode, or in any mode;
// instruction_set::count when none has.
instruction_set first_set_with(mnemonic_code code, addressing_mode mode);
instruction_set first_set_with(mnemonic_code code);

// How a mnemonic takes its operands.
enum class operand_kind : std::uint8_t {
    ordinary,    // the modes of the operand's notation
    jump,        // JSR: one target, which '#', '$' and '(' do not mark
    jump_or_indirect,  // JMP: one target, or an address in parentheses
    branch,      // a relative branch: one target
    bit_branch,  // BBR and BBS: a zero-page cell and a branch target
};
operand_kind operand_kind_of(mnemonic_code code);

// The opcodes that the set holds, and the number of its mnemonics; for the
// tests that hold each set against a 6502 assembler.
std::size_t opcode_count(instruction_set set);
