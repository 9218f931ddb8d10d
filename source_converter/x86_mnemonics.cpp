// SPDX-License-Identifier: MIT
#include "x86_mnemonics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "ascii.h"

namespace {

// Tells whether a word is one of a fixed list of x86 mnemonics, whatever its case. The listed
// names and the word asked about both go through word_key, so that two numbers are compared
// instead of two texts. The table of keys is built, sorted and checked by the compiler, which
// leaves one packing and one binary search for run time. The limit of seven fits the longest
// names, such as LOOPNED, and takes 56 of a key's 64 bits.
constexpr std::size_t longest = 7;

// A word of at most seven characters, folded to upper case and packed into a
// number, the first character highest, so that the numbers sort as the words
// do; 0 for a longer or an empty word.
constexpr std::uint64_t word_key(std::string_view word) {
    if (word.empty() || word.size() > longest) return 0;
    std::uint64_t key = 0;
    // Runs to seven for a short word too, and the zeros it adds keep the order: BT becomes
    // 42540000000000h and BTC 42544300000000h, so BT sorts first.
    for (std::size_t i = 0; i < longest; ++i) {
        char c = i < word.size() ? to_upper_ascii(word[i]) : '\0';
        // Without the cast a byte from 80h up, where char is signed, would extend its sign over
        // the characters already packed.
        key = key << 8 | static_cast<unsigned char>(c);
    }
    return key;
}

// In alphabetical order; ADC, AND, CLC, CLD, CLI, CMP, DEC, INC, JMP, NOP,
// ROL and ROR are 6502 mnemonics too and stand in the 6502 tables instead.
constexpr std::string_view names[] = {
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

constexpr std::array<std::uint64_t, std::size(names)> keys = [] {
    std::array<std::uint64_t, std::size(names)> sorted{};
    for (std::size_t i = 0; i < std::size(names); ++i) sorted[i] = word_key(names[i]);
    // The binary search needs ascending keys; sorting here means that a name put out of order in
    // the list is still found.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}();

constexpr bool keys_are_distinct_words() {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Equal keys stand side by side after the sort, so comparing neighbours finds a duplicate.
        // A 0 comes from a name that is empty or too long.
        if (keys[i] == 0 || (i > 0 && keys[i] == keys[i - 1])) return false;
    }
    return true;
}
static_assert(keys_are_distinct_words(), "every name has at most seven characters and stands once");

}  // namespace

bool is_x86_mnemonic(std::string_view word) {
    std::uint64_t key = word_key(word);
    // A word of eight characters or more has key 0 and is answered without a search.
    return key != 0 && std::binary_search(keys.begin(), keys.end(), key);
}
