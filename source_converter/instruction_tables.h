// SPDX-License-Identifier: MIT
// The converter's knowledge of the NMOS 6502 instruction set: one row of
// opcodes per mnemonic, the eight relative branches, and the lookups that the
// statement translation uses. Everything here is constant and built in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ascii.h"

// The opcode slots of an opcode_entry. The enumerator is the slot number.
enum addressing_mode : std::uint8_t {
    implied,      // also the accumulator forms of ASL, LSR, ROL, ROR
    immediate,    // #expr
    zero_page,    // $expr
    absolute,     // expr
    zero_page_x,  // $expr,X
    zero_page_y,  // $expr,Y
    absolute_x,   // expr,X
    absolute_y,   // expr,Y
    indirect_x,   // (expr,X)
    indirect_y,   // (expr),Y
    mode_count
};

// Marks a mode that a mnemonic does not have. FFh is no documented opcode.
inline constexpr std::uint8_t no_opcode = 0xFF;

struct opcode_entry {
    char mnemonic[4];  // three upper-case letters and a NUL
    std::array<std::uint8_t, mode_count> opcodes;
};

// One run of instruction_table: the mnemonics that share a first letter.
struct mnemonic_group {
    std::uint8_t first;  // index of its first entry
    std::uint8_t count;  // 0 for a letter without a group
};

inline constexpr std::size_t instruction_count = 46;
inline constexpr std::size_t branch_count = 8;

extern const std::array<opcode_entry, instruction_count> instruction_table;
extern const std::array<char const[4], branch_count> branch_names;
extern const std::array<std::uint8_t, branch_count> branch_opcodes;

// The group of the upper-case letter `letter`, or nullptr for every character
// that has none (J, the other letters without a group, anything else).
const mnemonic_group* find_group(char letter);

// Three characters folded by to_upper_ascii and packed into one number, so
// that two mnemonics compare equal without regard to case exactly when their
// keys do.
constexpr std::uint32_t mnemonic_key(char a, char b, char c) {
    return std::uint32_t{static_cast<unsigned char>(to_upper_ascii(a))} |
           std::uint32_t{static_cast<unsigned char>(to_upper_ascii(b))} << 8 |
           std::uint32_t{static_cast<unsigned char>(to_upper_ascii(c))} << 16;
}

// The key of a mnemonic of exactly three characters.
constexpr std::uint32_t mnemonic_key(std::string_view mnemonic) {
    return mnemonic_key(mnemonic[0], mnemonic[1], mnemonic[2]);
}

// The first entry of `group`, in table order, whose mnemonic has the key
// `key`, or nullptr. A statement's mnemonic is folded into its key once,
// whichever lookups it goes through.
const opcode_entry* find_in_group(const mnemonic_group& group, std::uint32_t key);

// The index into branch_names of the mnemonic whose key is `key`, or -1 when
// it is not a branch.
int find_branch(std::uint32_t key);
