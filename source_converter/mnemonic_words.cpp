// SPDX-License-Identifier: MIT
#include "mnemonic_words.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "ascii.h"
#include "instruction_tables.h"
#include "key_table.h"

namespace {

// The x86 ones, in alphabetical order. ADC, AND, CLC, CLD, CLI, CMP, DEC,
// INC, JMP, NOP, ROL and ROR are 6502 mnemonics too, and count as such
// where they are mnemonics; in the first column the assembler reads them
// as x86 instructions all the same.
constexpr std::string_view x86_names[] = {
    "AAA",    "AAD",    "AAM",    "AAS",    "ADC",    "ADD",    "AND",    "ARPL",   "BOUND",  "BSF",
    "BSR",    "BT",     "BTC",    "BTR",    "BTS",    "CALL",   "CBW",    "CDQ",    "CLC",    "CLD",
    "CLI",    "CLTS",   "CMC",    "CMP",    "CMPS",   "CMPSB",  "CMPSD",  "CMPSW",  "CWD",    "CWDE",
    "DAA",    "DAS",    "DEC",    "DIV",    "ENTER",  "ESC",    "HLT",    "IDIV",   "IMUL",   "IN",
    "INC",    "INS",    "INSB",   "INSD",   "INSW",   "INT",    "INTO",   "IRET",   "IRETD",  "JA",
    "JAE",    "JB",     "JBE",    "JC",     "JCXZ",   "JE",     "JECXZ",  "JG",     "JGE",    "JL",
    "JLE",    "JMP",    "JNA",    "JNAE",   "JNB",    "JNBE",   "JNC",    "JNE",    "JNG",    "JNGE",
    "JNL",    "JNLE",   "JNO",    "JNP",    "JNS",    "JNZ",    "JO",     "JP",     "JPE",    "JPO",
    "JS",     "JZ",     "LAHF",   "LAR",    "LDS",    "LEA",    "LEAVE",  "LES",    "LFS",    "LGDT",
    "LGS",    "LIDT",   "LLDT",   "LMSW",   "LOCK",   "LODS",   "LODSB",  "LODSD",  "LODSW",  "LOOP",
    "LOOPD",  "LOOPE",  "LOOPED", "LOOPEW", "LOOPNE", "LOOPNED", "LOOPNEW", "LOOPNZ", "LOOPNZD", "LOOPNZW",
    "LOOPW",  "LOOPZ",  "LOOPZD", "LOOPZW", "LSL",    "LSS",    "LTR",    "MOV",    "MOVS",   "MOVSB",
    "MOVSD",  "MOVSW",  "MOVSX",  "MOVZX",  "MUL",    "NEG",    "NOP",    "NOT",    "OR",     "OUT",
    "OUTS",   "OUTSB",  "OUTSD",  "OUTSW",  "POP",    "POPA",   "POPAD",  "POPD",   "POPF",   "POPFD",
    "POPW",   "PUSH",   "PUSHA",  "PUSHAD", "PUSHD",  "PUSHF",  "PUSHFD", "PUSHW",  "RCL",    "RCR",
    "REP",    "REPE",   "REPNE",  "REPNZ",  "REPZ",   "RET",    "RETF",   "RETN",   "ROL",    "ROR",
    "SAHF",   "SAL",    "SAR",    "SBB",    "SCAS",   "SCASB",  "SCASD",  "SCASW",  "SETA",   "SETAE",
    "SETB",   "SETBE",  "SETC",   "SETE",   "SETG",   "SETGE",  "SETL",   "SETLE",  "SETNA",  "SETNAE",
    "SETNB",  "SETNBE", "SETNC",  "SETNE",  "SETNG",  "SETNGE", "SETNL",  "SETNLE", "SETNO",  "SETNP",
    "SETNS",  "SETNZ",  "SETO",   "SETP",   "SETPE",  "SETPO",  "SETS",   "SETZ",   "SGDT",   "SHL",
    "SHLD",   "SHR",    "SHRD",   "SIDT",   "SLDT",   "SMSW",   "STC",    "STD",    "STI",    "STOS",
    "STOSB",  "STOSD",  "STOSW",  "STR",    "SUB",    "TEST",   "VERR",   "VERW",   "WAIT",   "XCHG",
    "XLAT",   "XLATB",  "XOR",
};

// The length of LOOPNED, LOOPNEW, LOOPNZD and LOOPNZW. The lookups by word turn longer words away
// before making a key, so a longer name in the table needs a higher value here.
constexpr std::size_t longest_x86_name = 7;

// The x86 names' keys, in the names' order.
constexpr std::array<std::uint64_t, std::size(x86_names)> x86_keys = [] {
    std::array<std::uint64_t, std::size(x86_names)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = folded_key(x86_names[i]);
    return keys;
}();

// Strictly rising keys prove two things at once: the names stand in key order, and no two names
// share a key, since equal neighbours fail as well. A new name therefore goes in at its sorted
// place, not at the end.
constexpr bool sorted_and_distinct() {
    for (std::size_t i = 1; i < x86_keys.size(); ++i) {
        if (!(x86_keys[i - 1] < x86_keys[i])) return false;
    }
    for (std::string_view name : x86_names) {
        if (name.size() > longest_x86_name) return false;
    }
    return true;
}
static_assert(sorted_and_distinct());
// The header gives callers this count, so adding or removing a name means changing both together.
static_assert(std::size(x86_names) == x86_name_count);

// Built from the keys in the names' order, so that a place found here is also an index into
// x86_names.
constexpr auto x86_key_places = make_key_table<9>(x86_keys);
static_assert(finds_every_key(x86_key_places, x86_keys));

}  // namespace

// The result is the name's place in x86_names: 0 for AAA, 4 for ADC. Names shared with the 6502
// have a number too, so a result of 0 or more does not by itself mean mnemonic_kind::x86.
int x86_index_of_key(std::uint64_t key) {
    return place_of(x86_key_places, key);
}

mnemonic_kind kind_of_key(std::uint64_t key) {
    if (key == 0) return mnemonic_kind::none;
    // The 6502 mnemonics must be asked first: ADC is in both sets, and with the two lookups
    // exchanged it would come out as x86.
    if (code_of_key(key) != no_mnemonic) return mnemonic_kind::m6502;
    return x86_index_of_key(key) >= 0 ? mnemonic_kind::x86 : mnemonic_kind::none;
}

// No mnemonic is longer than the longest x86 name, whose key then is none
// of the tables'.
mnemonic_kind kind_of_word(std::string_view word) {
    return word.size() > longest_x86_name ? mnemonic_kind::none : kind_of_key(folded_key(word));
}

// Unlike kind_of_word, this does not put the 6502 first: "ADC" gives 4 here, but m6502 there. A
// word of eight characters gives -1 without a lookup.
int x86_name_index(std::string_view word) {
    return word.size() > longest_x86_name ? -1 : x86_index_of_key(folded_key(word));
}

// The index is not checked: it must be below x86_name_count, so a caller has to sort out the -1 of
// a failed lookup first. The view points to a string literal and stays valid throughout the
// program.
std::string_view x86_name(std::size_t index) { return x86_names[index]; }
