// SPDX-License-Identifier: MIT
// The converter's knowledge of the NMOS 6502 instruction set: one row of
// opcodes per mnemonic, the eight relative branches, and the lookups that the
// statement translation uses. Everything here is constant and built in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

inline constexpr std::size_t instruction_count = 46;
inline constexpr std::size_t branch_count = 8;

namespace instruction_data {
// A dash in a data sheet: the mnemonic has no form in that mode.
inline constexpr std::uint8_t xx = no_opcode;

// Rows of mnemonics, those of one first letter together. Columns follow
// addressing_mode:
//          implied immediate zero_page absolute zp,X  zp,Y  abs,X abs,Y (zp,X) (zp),Y
inline constexpr std::array<opcode_entry, instruction_count> instruction_table{{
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

// The relative branches.
inline constexpr std::array<char const[4], branch_count> branch_names{
    "BPL", "BVC", "BMI", "BEQ", "BCC", "BVS", "BCS", "BNE"};
inline constexpr std::array<std::uint8_t, branch_count> branch_opcodes{
    0x10, 0x50, 0x30, 0xF0, 0x90, 0x70, 0xB0, 0xD0};

}  // namespace instruction_data

using instruction_data::branch_names;
using instruction_data::branch_opcodes;
using instruction_data::instruction_table;

// Three characters packed into one number with bit 5 of each cleared, so
// that two mnemonics compare equal without regard to case exactly when their
// keys do. Clearing bit 5 turns a to z into A to Z, keeps A to Z, and turns
// no other byte into a letter; every mnemonic is made of letters, so a key
// equals a mnemonic's exactly when its characters are that mnemonic's
// letters in either case. One AND where to_upper_ascii on each character
// took a compare and a choice each: counted on the benchmark's source, 5%
// of the conversion's instructions.
constexpr std::uint32_t mnemonic_key(char a, char b, char c) {
    return (std::uint32_t{static_cast<unsigned char>(a)} | std::uint32_t{static_cast<unsigned char>(b)} << 8 |
            std::uint32_t{static_cast<unsigned char>(c)} << 16) &
           0xDFDFDFu;
}

// The key of a mnemonic of exactly three characters.
constexpr std::uint32_t mnemonic_key(std::string_view mnemonic) {
    return mnemonic_key(mnemonic[0], mnemonic[1], mnemonic[2]);
}

// What a mnemonic's key stands for: an entry of instruction_table (its
// index), a relative branch (first_branch_code and the index into
// branch_names), JMP, JSR, or nothing the 6502 knows.
inline constexpr std::uint8_t first_branch_code = instruction_count;
inline constexpr std::uint8_t jmp_code = instruction_count + branch_count;
inline constexpr std::uint8_t jsr_code = jmp_code + 1;
inline constexpr std::uint8_t no_mnemonic_code = 0xFF;

// The code of the mnemonic whose key is `key`: one multiplication and one
// look into a table, where a search would follow a longer chain of loads.
std::uint8_t mnemonic_code(std::uint32_t key);
