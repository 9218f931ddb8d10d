// SPDX-License-Identifier: MIT
#include "mnemonic_words.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "byte_scan.h"
#include "instruction_tables.h"

namespace {

constexpr std::size_t longest = 7;

// Clearing bit 5 of each byte turns the letters a to z into A to Z, leaves
// A to Z as they are, and turns no other byte into a letter: a word folded
// so equals a name of letters exactly when it equals it without regard to
// case.
constexpr std::uint64_t fold_letters = 0xDFDFDFDFDFDFDFDFULL;

// A name of at most seven characters packed into a number, its first
// character lowest; 0 for a longer or an empty one.
constexpr std::uint64_t name_key(std::string_view name) {
    if (name.empty() || name.size() > longest) return 0;
    std::uint64_t key = 0;
    for (std::size_t i = name.size(); i-- > 0;) key = key << 8 | static_cast<unsigned char>(name[i]);
    return key & fold_letters;
}

// The same for a word of the converted text, padded text (byte_scan.h): its
// eight bytes at once.
std::uint64_t word_key(std::string_view word) {
    if (word.empty() || word.size() > longest) return 0;
    std::uint64_t bytes = portable_scan::load_word(word.data());
    return bytes & ((std::uint64_t{1} << (8 * word.size())) - 1) & fold_letters;
}

// The x86 ones, in alphabetical order; ADC, AND, CLC, CLD, CLI, CMP, DEC,
// INC, JMP, NOP, ROL and ROR are 6502 mnemonics too, and count as such.
constexpr std::string_view x86_names[] = {
    "AAA",    "AAD",    "AAM",    "AAS",    "ADD",    "ARPL",   "BOUND",  "BSF",    "BSR",    "BT",
    "BTC",    "BTR",    "BTS",    "CALL",   "CBW",    "CDQ",    "CLTS",   "CMC",    "CMPS",   "CMPSB",
    "CMPSD",  "CMPSW",  "CWD",    "CWDE",   "DAA",    "DAS",    "DIV",    "ENTER",  "ESC",    "HLT",
    "IDIV",   "IMUL",   "IN",     "INS",    "INSB",   "INSD",   "INSW",   "INT",    "INTO",   "IRET",
    "IRETD",  "JA",     "JAE",    "JB",     "JBE",    "JC",     "JCXZ",   "JE",     "JECXZ",  "JG",
    "JGE",    "JL",     "JLE",    "JNA",    "JNAE",   "JNB",    "JNBE",   "JNC",    "JNE",    "JNG",
    "JNGE",   "JNL",    "JNLE",   "JNO",    "JNP",    "JNS",    "JNZ",    "JO",     "JP",     "JPE",
    "JPO",    "JS",     "JZ",     "LAHF",   "LAR",    "LDS",    "LEA",    "LEAVE",  "LES",    "LFS",
    "LGDT",   "LGS",    "LIDT",   "LLDT",   "LMSW",   "LOCK",   "LODS",   "LODSB",  "LODSD",  "LODSW",
    "LOOP",   "LOOPD",  "LOOPE",  "LOOPED", "LOOPEW", "LOOPNE", "LOOPNED", "LOOPNEW", "LOOPNZ", "LOOPNZD",
    "LOOPNZW", "LOOPW",  "LOOPZ",  "LOOPZD", "LOOPZW", "LSL",    "LSS",    "LTR",    "MOV",    "MOVS",
    "MOVSB",  "MOVSD",  "MOVSW",  "MOVSX",  "MOVZX",  "MUL",    "NEG",    "NOT",    "OR",     "OUT",
    "OUTS",   "OUTSB",  "OUTSD",  "OUTSW",  "POP",    "POPA",   "POPAD",  "POPD",   "POPF",   "POPFD",
    "POPW",   "PUSH",   "PUSHA",  "PUSHAD", "PUSHD",  "PUSHF",  "PUSHFD", "PUSHW",  "RCL",    "RCR",
    "REP",    "REPE",   "REPNE",  "REPNZ",  "REPZ",   "RET",    "RETF",   "RETN",   "SAHF",   "SAL",
    "SAR",    "SBB",    "SCAS",   "SCASB",  "SCASD",  "SCASW",  "SETA",   "SETAE",  "SETB",   "SETBE",
    "SETC",   "SETE",   "SETG",   "SETGE",  "SETL",   "SETLE",  "SETNA",  "SETNAE", "SETNB",  "SETNBE",
    "SETNC",  "SETNE",  "SETNG",  "SETNGE", "SETNL",  "SETNLE", "SETNO",  "SETNP",  "SETNS",  "SETNZ",
    "SETO",   "SETP",   "SETPE",  "SETPO",  "SETS",   "SETZ",   "SGDT",   "SHL",    "SHLD",   "SHR",
    "SHRD",   "SIDT",   "SLDT",   "SMSW",   "STC",    "STD",    "STI",    "STOS",   "STOSB",  "STOSD",
    "STOSW",  "STR",    "SUB",    "TEST",   "VERR",   "VERW",   "WAIT",   "XCHG",   "XLAT",   "XLATB",
    "XOR",
};

// The 6502 ones: the tables' mnemonics, the branches, JMP and JSR.
constexpr std::size_t m6502_count = instruction_count + branch_count + 2;
constexpr std::array<std::string_view, m6502_count> m6502_names = [] {
    std::array<std::string_view, m6502_count> all{};
    std::size_t at = 0;
    for (const opcode_entry& entry : instruction_table) all[at++] = {entry.mnemonic, 3};
    for (const auto& branch : branch_names) all[at++] = {branch, 3};
    all[at++] = "JMP";
    all[at] = "JSR";
    return all;
}();

// The keys in a table of open addressing, twice as large as need be, each
// with its kind in its top byte: a word is found, or found missing, in one
// or two looks.
constexpr std::size_t slot_bits = 10;
constexpr std::size_t slot_count = std::size_t{1} << slot_bits;
constexpr std::uint64_t key_bits = (std::uint64_t{1} << 56) - 1;
static_assert(slot_count >= 2 * (std::size(x86_names) + m6502_count));

constexpr std::size_t slot_of(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - slot_bits));
}

constexpr std::uint64_t entry(std::string_view name, mnemonic_kind kind) {
    return name_key(name) | std::uint64_t{static_cast<std::uint8_t>(kind)} << 56;
}

constexpr std::array<std::uint64_t, slot_count> slots = [] {
    std::array<std::uint64_t, slot_count> table{};
    auto place = [&](std::uint64_t value) {
        std::size_t slot = slot_of(value & key_bits);
        while (table[slot] != 0) slot = (slot + 1) % slot_count;
        table[slot] = value;
    };
    for (std::string_view name : m6502_names) place(entry(name, mnemonic_kind::m6502));
    for (std::string_view name : x86_names) place(entry(name, mnemonic_kind::x86));
    return table;
}();

constexpr mnemonic_kind look_up(std::uint64_t key) {
    if (key == 0) return mnemonic_kind::none;
    for (std::size_t slot = slot_of(key);; slot = (slot + 1) % slot_count) {
        if ((slots[slot] & key_bits) == key) return static_cast<mnemonic_kind>(slots[slot] >> 56);
        if (slots[slot] == 0) return mnemonic_kind::none;
    }
}

// Every name is found as its own kind, so no x86 name is a 6502 one nor
// stands twice, and each has at most seven characters.
constexpr bool every_name_found_once() {
    std::size_t used = 0;
    for (std::uint64_t value : slots) used += value != 0;
    for (std::string_view name : m6502_names) {
        if (look_up(name_key(name)) != mnemonic_kind::m6502) return false;
    }
    for (std::string_view name : x86_names) {
        if (name_key(name) == 0 || look_up(name_key(name)) != mnemonic_kind::x86) return false;
    }
    return used == m6502_count + std::size(x86_names);
}
static_assert(every_name_found_once());

}  // namespace

mnemonic_kind kind_of_word(std::string_view word) { return look_up(word_key(word)); }
