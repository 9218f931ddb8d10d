// SPDX-License-Identifier: MIT
#include "assembler_words.h"

#include <array>
#include <iterator>

#include "ascii.h"
#include "key_table.h"

namespace {

// Answers which role MASM gives a word by finding the word's folded key in a table that is built
// entirely at compile time. Each row of the word list pairs a name with its role, and a parallel
// array holds the folded key of each name at the same index. A lookup structure made from those
// keys turns a key into an index, which then picks the role out of the word list. Static
// assertions check the order of the list, the length of its names and the lookup itself, so a bad
// edit to the list stops the build. A query by text folds the word and goes on as a query by key.
struct reserved_word {
    std::string_view name;
    reserved_role role;
};

// These short names keep the table below compact. A name has one row and so one role: where a word
// is both an instruction and an operator, the row gives the operator's role, as AND and SHL are
// infix and NOT is prefix.
constexpr reserved_role w = reserved_role::word;
constexpr reserved_role prefix = reserved_role::prefix_operator;
constexpr reserved_role infix = reserved_role::infix_operator;
constexpr reserved_role type = reserved_role::type;

// MASM's registers, directives, operators and types of at most eight
// characters, and the instructions of the 8086, the processor that it
// assembles for unless told otherwise (STR and the later ones are words of
// its own only after a .286 or .386), in alphabetical order.
constexpr reserved_word words[] = {
    {"AAA", w}, {"AAD", w}, {"AAM", w}, {"AAS", w}, {"ADC", w}, {"ADD", w}, {"ADDR", w}, {"AH", w}, {"AL", w},
    {"ALIAS", w}, {"ALIGN", w}, {"AND", infix}, {"ASSUME", w}, {"AX", w}, {"BASIC", w}, {"BH", w}, {"BL", w},
    {"BP", w}, {"BX", w}, {"BYTE", type}, {"C", w}, {"CALL", w}, {"CATSTR", w}, {"CBW", w}, {"CH", w}, {"CL", w},
    {"CLC", w}, {"CLD", w}, {"CLI", w}, {"CMC", w}, {"CMP", w}, {"CMPS", w}, {"CMPSB", w}, {"CMPSW", w}, {"COMM", w},
    {"COMMENT", w}, {"CR0", w}, {"CR2", w}, {"CR3", w}, {"CS", w}, {"CWD", w}, {"CX", w}, {"DAA", w}, {"DAS", w},
    {"DB", w}, {"DD", w}, {"DEC", w}, {"DF", w}, {"DH", w}, {"DI", w}, {"DIV", w}, {"DL", w}, {"DOSSEG", w},
    {"DQ", w}, {"DR0", w}, {"DR1", w}, {"DR2", w}, {"DR3", w}, {"DR6", w}, {"DR7", w}, {"DS", w}, {"DT", w},
    {"DUP", infix}, {"DW", w}, {"DWORD", type}, {"DX", w}, {"EAX", w}, {"EBP", w}, {"EBX", w}, {"ECHO", w},
    {"ECX", w}, {"EDI", w}, {"EDX", w}, {"ELSE", w}, {"ELSEIF", w}, {"END", w}, {"ENDIF", w}, {"ENDM", w},
    {"ENDP", w}, {"ENDS", w}, {"EQ", infix}, {"EQU", w}, {"ES", w}, {"ESC", w}, {"ESI", w}, {"ESP", w}, {"EVEN", w},
    {"EXITM", w}, {"EXTERN", w}, {"EXTRN", w}, {"FAR", type}, {"FLAT", w}, {"FOR", w}, {"FORC", w}, {"FORTRAN", w},
    {"FS", w}, {"FWORD", type}, {"GE", infix}, {"GOTO", w}, {"GROUP", w}, {"GS", w}, {"GT", infix}, {"HIGH", prefix},
    {"HIGHWORD", prefix}, {"HLT", w}, {"IDIV", w}, {"IF", w}, {"IF1", w}, {"IF2", w}, {"IFB", w}, {"IFDEF", w},
    {"IFDIF", w}, {"IFDIFI", w}, {"IFE", w}, {"IFIDN", w}, {"IFIDNI", w}, {"IFNB", w}, {"IFNDEF", w}, {"IMUL", w},
    {"IN", w}, {"INC", w}, {"INCLUDE", w}, {"INSTR", w}, {"INT", w}, {"INTO", w}, {"INVOKE", w}, {"IRET", w},
    {"IRP", w}, {"IRPC", w}, {"JA", w}, {"JAE", w}, {"JB", w}, {"JBE", w}, {"JC", w}, {"JCXZ", w}, {"JE", w},
    {"JG", w}, {"JGE", w}, {"JL", w}, {"JLE", w}, {"JMP", w}, {"JNA", w}, {"JNAE", w}, {"JNB", w}, {"JNBE", w},
    {"JNC", w}, {"JNE", w}, {"JNG", w}, {"JNGE", w}, {"JNL", w}, {"JNLE", w}, {"JNO", w}, {"JNP", w}, {"JNS", w},
    {"JNZ", w}, {"JO", w}, {"JP", w}, {"JPE", w}, {"JPO", w}, {"JS", w}, {"JZ", w}, {"LABEL", w}, {"LAHF", w},
    {"LDS", w}, {"LE", infix}, {"LEA", w}, {"LENGTH", prefix}, {"LENGTHOF", prefix}, {"LES", w}, {"LOCAL", w},
    {"LOCK", w}, {"LODS", w}, {"LODSB", w}, {"LODSW", w}, {"LOOP", w}, {"LOOPE", w}, {"LOOPNE", w}, {"LOOPNZ", w},
    {"LOOPZ", w}, {"LOW", prefix}, {"LOWWORD", prefix}, {"LT", infix}, {"MACRO", w}, {"MASK", prefix},
    {"MOD", infix}, {"MOV", w}, {"MOVS", w}, {"MOVSB", w}, {"MOVSW", w}, {"MUL", w}, {"NAME", w}, {"NE", infix},
    {"NEAR", type}, {"NEG", w}, {"NOP", w}, {"NOT", prefix}, {"OFFSET", prefix}, {"OPATTR", prefix}, {"OPTION", w},
    {"OR", infix}, {"ORG", w}, {"OUT", w}, {"PAGE", w}, {"PASCAL", w}, {"POP", w}, {"POPF", w}, {"PROC", w}, {"PROTO", w},
    {"PTR", infix}, {"PUBLIC", w}, {"PURGE", w}, {"PUSH", w}, {"PUSHF", w}, {"QWORD", type}, {"RCL", w}, {"RCR", w},
    {"REAL10", type}, {"REAL4", type}, {"REAL8", type}, {"RECORD", w}, {"REP", w}, {"REPE", w}, {"REPEAT", w},
    {"REPNE", w}, {"REPNZ", w}, {"REPT", w}, {"REPZ", w}, {"RET", w}, {"RETF", w}, {"RETN", w}, {"ROL", w},
    {"ROR", w}, {"SAHF", w}, {"SAL", w}, {"SAR", w}, {"SBB", w}, {"SBYTE", type}, {"SCAS", w}, {"SCASB", w},
    {"SCASW", w}, {"SDWORD", type}, {"SEG", prefix}, {"SEGMENT", w}, {"SHL", infix}, {"SHORT", prefix},
    {"SHR", infix}, {"SI", w}, {"SIZE", prefix}, {"SIZEOF", prefix}, {"SIZESTR", w}, {"SP", w}, {"SS", w}, {"ST", w},
    {"STC", w}, {"STD", w}, {"STDCALL", w}, {"STI", w}, {"STOS", w}, {"STOSB", w}, {"STOSW", w}, {"STRUC", w},
    {"STRUCT", w}, {"SUB", w}, {"SUBSTR", w}, {"SUBTITLE", w}, {"SUBTTL", w}, {"SWORD", type}, {"SYSCALL", w},
    {"TBYTE", type}, {"TEST", w}, {"TEXTEQU", w}, {"THIS", prefix}, {"TITLE", w}, {"TR3", w}, {"TR4", w}, {"TR5", w},
    {"TR6", w}, {"TR7", w}, {"TYPE", prefix}, {"TYPEDEF", w}, {"UNION", w}, {"USES", w}, {"VARARG", w}, {"WAIT", w},
    {"WHILE", w}, {"WIDTH", prefix}, {"WORD", type}, {"XCHG", w}, {"XLAT", w}, {"XLATB", w}, {"XOR", infix},
};

// Entry i is the key of words[i]. The lookup relies on this: a place found among the keys is used
// directly as an index into words, so neither array may be reordered or filtered without the
// other.
constexpr std::array<std::uint64_t, std::size(words)> keys = [] {
    std::array<std::uint64_t, std::size(words)> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = folded_key(words[i].name);
    return all;
}();

// The comparison is strict, so a name entered twice fails as surely as one out of order, because
// its two keys are equal. A new word must go in by key order: digits come before letters and a
// word before its longer forms, as in IF, IF1, IFB.
constexpr bool sorted_and_distinct() {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (!(keys[i - 1] < keys[i])) return false;
    }
    for (const reserved_word& word : words) {
        // LENGTHOF, with eight characters, just passes. A longer name stops the build here, even
        // if its key happens to be in order.
        if (word.name.size() > 8) return false;
    }
    return true;
}
static_assert(sorted_and_distinct());

constexpr auto key_places = make_key_table<10>(keys);
// Looks up the keys at compile time, so that a table that misses one of them cannot be built into
// the program.
static_assert(finds_every_key(key_places, keys));

}  // namespace

reserved_role role_of_key(std::uint64_t key) {
    // Place 0 is a real hit (AAA), so only a negative place means that the word is not reserved.
    // The test must come before the indexing, since a negative place would read outside words.
    int place = place_of(key_places, key);
    return place >= 0 ? words[place].role : reserved_role::none;
}

// Folding the word the same way as the table's names is what makes the case of its letters not
// matter.
reserved_role role_of_word(std::string_view word) { return role_of_key(folded_key(word)); }
