// SPDX-License-Identifier: MIT
// Random 6502 programs for tests/run_differential, each written twice: in
// the converter's MASM dialect (NAME.asm) and in 64tass's syntax (NAME.s).
// Both must give the same 32 KB ROM for 8000h-FFFFh.
//
//   random_programs SEED FIRST COUNT FOLDER
//
// writes the programs FIRST to FIRST+COUNT-1 into FOLDER and prints a line
// for each: its name, the converter's option of its instruction set,
// 64tass's processor option, and "linked" for a program that an object for
// the linker may hold too (it takes no low or high byte of an address),
// else "one-source". A program depends only on SEED and its number, so any
// one of them is made again alone with COUNT 1.

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// splitmix64: the same numbers on every system and standard library, which
// std::uniform_int_distribution does not promise.
class random_source {
public:
    explicit random_source(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // A number from 0 to n-1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int p) { return below(100) < p; }
    template <typename T, std::size_t n>
    const T& pick(const T (&items)[n]) {
        return items[static_cast<std::size_t>(below(static_cast<int>(n)))];
    }

private:
    std::uint64_t state_;
};

enum class cpu_set { nmos, cmos, bits, wdc };  // 6502, 65SC02, 65C02, W65C02S
constexpr int set_count = 4;
struct set_options {
    const char* converter;
    const char* reference;
};
// 64tass's 65c02 is the 65SC02; its Rockwell 65c02 has the bit instructions.
constexpr set_options set_names[set_count] = {
    {"-c6502", "--m6502"}, {"-c65sc02", "--m65c02"}, {"-c65c02", "--mr65c02"}, {"-cw65c02", "--mw65c02"}};

enum mode : unsigned {
    implied,
    accumulator,
    immediate,
    zero_page,
    absolute,
    zero_page_x,
    zero_page_y,
    absolute_x,
    absolute_y,
    indirect_x,
    indirect_y,
    zero_page_indirect,
    jump_indirect,
    jump_indirect_x,
    relative,
    bit_zero_page,  // RMB0-SMB7: a bit and a cell
    bit_relative,   // BBR0-BBS7: a bit, a cell and a branch
    mode_count
};
constexpr std::array<int, mode_count> mode_size{1, 1, 2, 2, 3, 2, 2, 3, 3, 2, 2, 2, 3, 3, 2, 2, 3};

constexpr unsigned in(mode m) { return 1u << m; }
constexpr unsigned imp = in(implied), acc = in(accumulator), imm = in(immediate), zp = in(zero_page),
                   abs = in(absolute), zpx = in(zero_page_x), zpy = in(zero_page_y), abx = in(absolute_x),
                   aby = in(absolute_y), izx = in(indirect_x), izy = in(indirect_y), zpi = in(zero_page_indirect),
                   ind = in(jump_indirect), iax = in(jump_indirect_x), rel = in(relative), bzp = in(bit_zero_page),
                   brl = in(bit_relative);
constexpr unsigned alu = imm | zp | abs | zpx | abx | aby | izx | izy;
constexpr unsigned shift = acc | zp | abs | zpx | abx;

struct instruction_row {
    const char* name;     // upper case; the bit instructions take their bit as a fourth letter
    cpu_set since;        // the first set with the mnemonic
    unsigned modes;       // its modes from that set on
    unsigned cmos_modes;  // the modes that the 65SC02 adds to an NMOS mnemonic
};
using enum cpu_set;
constexpr std::array<instruction_row, 70> rows{{
    {"ADC", nmos, alu, zpi},   {"AND", nmos, alu, zpi},
    {"ASL", nmos, shift, 0},   {"BCC", nmos, rel, 0},
    {"BCS", nmos, rel, 0},     {"BEQ", nmos, rel, 0},
    {"BIT", nmos, zp | abs, imm | zpx | abx},
    {"BMI", nmos, rel, 0},     {"BNE", nmos, rel, 0},
    {"BPL", nmos, rel, 0},     {"BRK", nmos, imp, 0},
    {"BVC", nmos, rel, 0},     {"BVS", nmos, rel, 0},
    {"CLC", nmos, imp, 0},     {"CLD", nmos, imp, 0},
    {"CLI", nmos, imp, 0},     {"CLV", nmos, imp, 0},
    {"CMP", nmos, alu, zpi},   {"CPX", nmos, imm | zp | abs, 0},
    {"CPY", nmos, imm | zp | abs, 0},
    {"DEC", nmos, zp | abs | zpx | abx, acc},
    {"DEX", nmos, imp, 0},     {"DEY", nmos, imp, 0},
    {"EOR", nmos, alu, zpi},
    {"INC", nmos, zp | abs | zpx | abx, acc},
    {"INX", nmos, imp, 0},     {"INY", nmos, imp, 0},
    {"JMP", nmos, abs | ind, iax},
    {"JSR", nmos, abs, 0},     {"LDA", nmos, alu, zpi},
    {"LDX", nmos, imm | zp | abs | zpy | aby, 0},
    {"LDY", nmos, imm | zp | abs | zpx | abx, 0},
    {"LSR", nmos, shift, 0},   {"NOP", nmos, imp, 0},
    {"ORA", nmos, alu, zpi},   {"PHA", nmos, imp, 0},
    {"PHP", nmos, imp, 0},     {"PLA", nmos, imp, 0},
    {"PLP", nmos, imp, 0},     {"ROL", nmos, shift, 0},
    {"ROR", nmos, shift, 0},   {"RTI", nmos, imp, 0},
    {"RTS", nmos, imp, 0},     {"SBC", nmos, alu, zpi},
    {"SEC", nmos, imp, 0},     {"SED", nmos, imp, 0},
    {"SEI", nmos, imp, 0},
    {"STA", nmos, zp | abs | zpx | abx | aby | izx | izy, zpi},
    {"STX", nmos, zp | abs | zpy, 0},
    {"STY", nmos, zp | abs | zpx, 0},
    {"TAX", nmos, imp, 0},     {"TAY", nmos, imp, 0},
    {"TSX", nmos, imp, 0},     {"TXA", nmos, imp, 0},
    {"TXS", nmos, imp, 0},     {"TYA", nmos, imp, 0},
    {"BRA", cmos, rel, 0},     {"PHX", cmos, imp, 0},
    {"PHY", cmos, imp, 0},     {"PLX", cmos, imp, 0},
    {"PLY", cmos, imp, 0},     {"STZ", cmos, zp | zpx | abs | abx, 0},
    {"TRB", cmos, zp | abs, 0}, {"TSB", cmos, zp | abs, 0},
    {"RMB", bits, bzp, 0},     {"SMB", bits, bzp, 0},
    {"BBR", bits, brl, 0},     {"BBS", bits, brl, 0},
    {"WAI", wdc, imp, 0},      {"STP", wdc, imp, 0},
}};

constexpr unsigned modes_in(const instruction_row& row, cpu_set set) {
    if (set < row.since) return 0;
    return row.modes | (set >= cmos ? row.cmos_modes : 0);
}
// The opcodes of a set, a bit instruction's mode counting once for each bit.
constexpr int opcode_count(cpu_set set) {
    int count = 0;
    for (const instruction_row& row : rows) {
        unsigned modes = modes_in(row, set);
        count += std::popcount(modes & ~(bzp | brl)) + 8 * std::popcount(modes & (bzp | brl));
    }
    return count;
}
static_assert(opcode_count(nmos) == 151);
static_assert(opcode_count(cmos) == 178);
static_assert(opcode_count(bits) == 210);
static_assert(opcode_count(wdc) == 212);

// One instruction form: a mnemonic, a mode and, for the bit instructions, a bit.
struct form {
    std::size_t row;
    mode how;
    int bit;
};

std::vector<form> forms_of(cpu_set set) {
    std::vector<form> forms;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (unsigned m = 0; m < mode_count; ++m) {
            if ((modes_in(rows[r], set) & in(static_cast<mode>(m))) == 0) continue;
            bool with_bit = m == bit_zero_page || m == bit_relative;
            for (int bit = 0; bit < (with_bit ? 8 : 1); ++bit) forms.push_back({r, static_cast<mode>(m), bit});
        }
    }
    return forms;
}

// The lines that a macro of the program may hold, each on the macro's
// parameter, a zero-page cell of 0 to 254: the converter converts them
// where the macro is defined, and MASM puts in the argument where it is
// called. 64tass gets each call written out, {} standing for the argument
// and {done} for the macro's local label, which ends the body.
struct macro_line {
    const char* masm;
    const char* tass;
    int size;
};
constexpr macro_line macro_lines[] = {
    {"\tLDA\t$cell", "lda @b {}", 2},      {"\tSTA\t$cell+1", "sta @b {}+1", 2},
    {"\tINC\t$cell,X", "inc @b {},x", 2},  {"\tLDA\t(cell),Y", "lda ({}),y", 2},
    {"\tADC\t#cell", "adc #{}", 2},        {"\tLDX\t#>cell", "ldx #>({})", 2},
    {"\tCMP\tcell,X", "cmp @w {},x", 3},   {"\tBNE\tdone", "bne {done}", 2},
    {"\tBEQ\t$+2", "beq *+2", 2},          {"\tDEC\t$cell", "dec @b {}", 2},
};

// MASM's binary operators, each with how tightly MASM binds it and its
// spelling in 64tass, which binds the shifts and the bit operators
// otherwise and so gets them in parentheses.
enum operator_code { plus, minus, times, divided, modulo, shift_left, shift_right, bit_and, bit_or, bit_xor };
struct binary_operator {
    const char* masm;
    const char* tass;
    int binding;
};
constexpr binary_operator operators[] = {
    {"+", "+", 3},     {"-", "-", 3},     {"*", "*", 4},     {"/", "/", 4},   {"mod", "%", 4},
    {"shl", "<<", 4},  {"shr", ">>", 4},  {"and", "&", 2},   {"or", "|", 1},  {"xor", "^", 1},
};
constexpr int atom_binding = 5;  // a name, a number, a parenthesised expression

// An expression in both syntaxes, with its value and how tightly it binds.
struct expression {
    std::string masm;
    std::string tass;
    long value = 0;
    int binding = atom_binding;
    unsigned holds = 0;  // what it holds, for awkward()
    int addresses = 0;   // 1 for an address, label+2; 0 for a constant, lab-lab2
    // JWasm and UASM take *, /, MOD, SHL and SHR from the right once an
    // operand in parentheses stands behind one: 12/(2)*3 is 2 for them,
    // 18 for MASM and 64tass. Such an expression goes in parentheses before
    // another of those operators follows.
    bool ends_in_grouped_product = false;

    // JWasm and UASM refuse some expressions that refer to a name defined
    // further on, where 64tass does not: they check them against the
    // byte's range with the first pass's value, where the name has none,
    // once parentheses, * and / or a minus in front of it have hidden that
    // it has none yet: c-(later-1), (later-1)*2, 103h-(later-lab),
    // ((later-lab)+13h-25h)/2, and with labels, later-2-(lab-lab+7) (UASM).
    // Such an expression is made again: a later equate goes only with
    // numbers and + and -, a later label never in parentheses or under *
    // and /, and behind a minus only behind an address (later2-later).
    bool awkward() const {
        return ((holds & later_equate) != 0 && (holds & (label | group | product | later_label)) != 0) ||
               ((holds & later_label) != 0 && (holds & (group | product)) != 0) ||
               (holds & subtracted_later_label) != 0;
    }
    static constexpr unsigned later_equate = 1, label = 2, group = 4, product = 8, later_label = 16,
                              subtracted_later_label = 32;
};

// A label or an equate: its name in MASM, its value, for an equate the
// line in front of which it is defined, and its name for 64tass, which
// takes no '$', '?' or '@' in a name.
struct symbol {
    std::string name;
    long value;
    std::size_t line = 0;
    std::string tass;
};

// An operand expression may be wholly in parentheses: an indirect operand
// in both syntaxes where a direct one is meant.
bool wholly_enclosed(const std::string& text) {
    if (text.empty() || text[0] != '(') return false;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return i + 1 == text.size();
    }
    return false;
}

// 64tass reads an operand wholly in parentheses as indirect, and doubled
// parentheses as indirect twice: such a text goes behind "0+".
std::string ungrouped(const std::string& tass) { return wholly_enclosed(tass) ? "0+" + tass : tass; }

// Whether a zero-page operand's text may follow the '$': a number right
// behind it that a 6502 programmer would read as hexadecimal ($21, $1b)
// gets a note, so only one digit or a number with MASM's h goes there.
bool fits_behind_dollar(const std::string& masm) {
    if (masm.empty() || masm[0] == '$') return false;
    std::size_t end = 0;
    while (end < masm.size() && (std::isalnum(static_cast<unsigned char>(masm[end])) || masm[end] == '_')) ++end;
    return masm[0] < '0' || masm[0] > '9' || end == 1 || masm[end - 1] == 'h' || masm[end - 1] == 'H';
}

std::string hex(long value, bool upper) {
    char digits[16];
    std::snprintf(digits, sizeof digits, upper ? "%lX" : "%lx", value);
    return digits;
}

class program_writer {
public:
    program_writer(std::uint64_t seed, int number) : random_(seed), number_(number) {}

    // Makes the program and writes FOLDER/NAME.asm and FOLDER/NAME.s; gives
    // its line for standard output, or an empty text when a file could not
    // be written.
    std::string write(const std::string& folder);

private:
    enum class kind { instruction, label_alone, comment, blank, bytes, words, origin, macro_call };
    struct line {
        kind what = kind::instruction;
        form shape{};
        std::string label;       // defined on this line, in MASM
        std::string tass_label;  // ... and for 64tass
        long address = 0;
        long origin = 0;  // for kind::origin
    };

    void lay_out();
    void define_equates();
    symbol named(const std::string& base, long value, std::size_t defined_at);
    expression number(long value);
    expression name(const symbol& s, bool is_label = true);
    expression location();
    expression join(const expression& left, operator_code op, const expression& right);
    expression group(const expression& inner);
    expression constant(long value, int depth);
    expression byte_constant();
    expression word_operand(bool jump);
    expression immediate_operand();
    expression target(long end);
    std::string case_of(const std::string& text);
    std::string register_name(char index);
    std::string comment(bool indexed);
    void write_instruction(const line& l);
    void write_data(const line& l);
    void write_macro_call(const line& l);

    random_source random_;
    int number_;
    cpu_set set_ = nmos;
    bool linked_ = false;
    int radix_ = 10;     // MASM's .RADIX for the numbers without a suffix
    std::vector<std::size_t> macro_;  // the macro's lines, from macro_lines; none for no macro
    int macro_size_ = 0;
    bool cr_lf_ = false;  // the source in DOS line ends
    std::vector<line> lines_;
    std::vector<symbol> labels_;
    std::vector<symbol> zero_page_equates_;
    std::vector<symbol> word_equates_;
    long here_ = 0;              // the current instruction's address, for '$'
    std::size_t current_ = 0;    // the current line, for the equates defined further on
    bool location_allowed_ = true;  // not in data, where '$' is the assembler's alone
    std::vector<std::string> masm_;
    std::vector<std::string> tass_;
};

// The lines, their labels and their addresses; operands come once every
// label's address is known.
void program_writer::lay_out() {
    set_ = static_cast<cpu_set>(number_ % set_count);
    linked_ = random_.percent(50);
    radix_ = random_.percent(80) ? 10 : random_.percent(70) ? 16 : 8;
    cr_lf_ = random_.percent(25);
    if (random_.percent(40)) {
        for (int i = random_.between(2, 4); i > 0; --i) {
            std::size_t which = static_cast<std::size_t>(random_.below(static_cast<int>(std::size(macro_lines))));
            macro_.push_back(which);
            macro_size_ += macro_lines[which].size;
        }
    }
    std::vector<form> forms = forms_of(set_);
    // The programs of one set take the forms in turn, so that a run of a
    // few programs a set holds every form; the other lines take any.
    std::size_t turn = static_cast<std::size_t>(number_ / set_count) * 40;
    int count = random_.between(50, 150);
    long address = 0x8000;
    int origins = 0;
    for (int i = 0; i < count; ++i) {
        line l;
        int roll = random_.below(100);
        l.what = roll < 78 ? kind::instruction
                 : roll < 82 ? kind::label_alone
                 : roll < 87 ? kind::comment
                 : roll < 90 ? kind::blank
                 : roll < 94 ? kind::bytes
                 : roll < 97 ? kind::words
                 : roll < 98 || origins == 2 ? (macro_.empty() ? kind::comment : kind::macro_call)
                             : kind::origin;
        if (i == 0) l.what = kind::instruction;
        if (l.what == kind::instruction) {
            l.shape = random_.percent(50) ? forms[turn++ % forms.size()]
                                          : forms[static_cast<std::size_t>(random_.below(static_cast<int>(forms.size())))];
        }
        if (l.what == kind::origin) {
            ++origins;
            l.origin = address + random_.between(1, 0x2000);
            if (l.origin > 0xF000) l.what = kind::blank;
            else address = l.origin;
        }
        l.address = address;
        if (l.what == kind::macro_call) address += macro_size_;
        bool labelled = i == 0 || l.what == kind::label_alone ||
                        ((l.what == kind::instruction || l.what == kind::bytes || l.what == kind::words) &&
                         random_.percent(30));
        if (labelled) {
            std::string base = l.what == kind::bytes || l.what == kind::words ? "tab" : "lab";
            symbol label = i == 0 ? symbol{"start", address, 0, ""} : named(base + std::to_string(labels_.size()), address, 0);
            l.label = label.name;
            l.tass_label = label.tass.empty() ? label.name : label.tass;
            labels_.push_back(label);
        }
        if (l.what == kind::instruction) address += mode_size[l.shape.how];
        if (l.what == kind::bytes) address += 4;
        if (l.what == kind::words) address += 4;
        lines_.push_back(l);
    }
}

// Equates of zero-page cells and of words, each at a line of its own: in
// front of the segment, among the instructions or behind them, so that they
// are used both before and after their definition.
void program_writer::define_equates() {
    int cells = random_.between(3, 8);
    int words = random_.between(1, 5);
    for (int i = 0; i < cells + words; ++i) {
        bool cell = i < cells;
        long value = cell ? random_.between(0, 255) : random_.between(0x100, 0xFFFF);
        std::string base = cell ? "zp" : "wd";
        base += std::to_string(i);
        std::size_t at = random_.percent(40)   ? 0
                         : random_.percent(50) ? lines_.size()
                                               : static_cast<std::size_t>(random_.between(1, static_cast<int>(lines_.size())));
        (cell ? zero_page_equates_ : word_equates_).push_back(named(base, value, at));
    }
}

// A name as MASM takes it: letters and digits, and '_', '$', '?' and '@'
// inside or '_' and '?' in front, which a '$' beside must not make the
// location counter. 64tass gets the plain name.
symbol program_writer::named(const std::string& base, long value, std::size_t defined_at) {
    static const char* const marks[] = {"_", "$", "?", "@"};
    std::size_t digits = base.find_first_of("0123456789");
    std::string name = base;
    switch (random_.below(10)) {
    case 0:
    case 1:
        name.insert(digits, random_.pick(marks));
        break;
    case 2:
        name.insert(0, random_.percent(50) ? "_" : "?");
        break;
    case 3:
        name += random_.percent(50) ? "$" : "_";
        break;
    default:
        break;
    }
    return {name, value, defined_at, name == base ? "" : base};
}

// The digits of `value` in `radix`, with a 0 in front of a letter.
std::string digits_of(long value, int radix, bool upper) {
    std::string digits;
    do {
        int digit = static_cast<int>(value % radix);
        digits.insert(digits.begin(), static_cast<char>(digit < 10 ? '0' + digit : (upper ? 'A' : 'a') + digit - 10));
        value /= radix;
    } while (value > 0);
    return digits[0] > '9' ? "0" + digits : digits;
}

// A number in one of MASM's notations: in the source's radix without a
// suffix, or hexadecimal (h), decimal (t, and d where d is no digit of the
// radix), binary (y, and b likewise) or octal (o, q). 64tass gets it in
// decimal or with its '$'.
expression program_writer::number(long value) {
    expression e;
    e.value = value;
    e.tass = std::to_string(value);
    bool upper = random_.percent(70);
    switch (random_.below(value < 256 ? 7 : 5)) {
    case 0:
    case 1:
        e.masm = digits_of(value, radix_, upper);
        break;
    case 2:
    case 3:
        e.masm = digits_of(value, 16, upper) + (upper || random_.percent(50) ? "h" : "H");
        e.tass = "$" + hex(value, false);
        break;
    case 4:
        e.masm = digits_of(value, 10, upper) + (radix_ < 14 && random_.percent(50) ? "d" : "t");
        break;
    case 5:
        e.masm = digits_of(value, 2, upper) + (radix_ < 12 && random_.percent(50) ? "b" : "y");
        break;
    default:
        e.masm = digits_of(value, 8, upper) + (random_.percent(50) ? "o" : "q");
        break;
    }
    return e;
}

// A name as the source refers to it: both assemblers ignore its case.
expression program_writer::name(const symbol& s, bool is_label) {
    expression e;
    e.value = s.value;
    e.masm = random_.percent(10) ? case_of(s.name) : s.name;
    e.tass = s.tass.empty() ? e.masm : s.tass;
    if (!is_label) e.holds = s.line > current_ ? expression::later_equate : 0;
    else e.holds = expression::label | (s.value > here_ ? expression::later_label : 0);
    e.addresses = is_label ? 1 : 0;
    return e;
}

expression program_writer::location() { return {"$", "*", here_, atom_binding, expression::label, 1}; }

expression program_writer::join(const expression& left, operator_code op, const expression& right) {
    const binary_operator& o = operators[op];
    bool product = o.binding == operators[times].binding;
    expression l = left.binding < o.binding || (product && left.ends_in_grouped_product) ? group(left) : left;
    // The right operand of an operator that binds as tightly as it is
    // grouped, but for + of a sum: a+b-c is a+(b-c). A sum that holds labels
    // is added in parentheses all the same: 64tass keeps a label plus a
    // number within 16 bits, so wd+lab-lab2 might wrap where wd+(lab-lab2)
    // does not.
    bool grouped = right.binding < o.binding ||
                   (right.binding == o.binding && (op != plus || (right.holds & expression::label) != 0));
    expression r = grouped ? group(right) : right;
    std::string masm_op = o.masm;
    bool word = masm_op[0] >= 'a';
    if (word) masm_op = case_of(masm_op);
    int spacing = random_.below(100);
    std::string spaced = spacing < 20 || word ? " " + masm_op + " " : spacing < 25 ? "\t" + masm_op + "\t" : masm_op;
    expression e;
    e.masm = l.masm + spaced + r.masm;
    e.tass = l.tass + " " + o.tass + " " + r.tass;
    if (op > divided) e.tass = "(" + e.tass + ")";
    switch (op) {
    case plus: e.value = l.value + r.value; break;
    case minus: e.value = l.value - r.value; break;
    case times: e.value = l.value * r.value; break;
    case divided: e.value = l.value / r.value; break;
    case modulo: e.value = l.value % r.value; break;
    case shift_left: e.value = l.value << r.value; break;
    case shift_right: e.value = l.value >> r.value; break;
    case bit_and: e.value = l.value & r.value; break;
    case bit_or: e.value = l.value | r.value; break;
    case bit_xor: e.value = l.value ^ r.value; break;
    }
    e.binding = o.binding;
    e.ends_in_grouped_product = product && wholly_enclosed(r.masm);
    e.addresses = op == plus ? l.addresses + r.addresses : op == minus ? l.addresses - r.addresses : 0;
    e.holds = l.holds | r.holds | (op > minus ? expression::product : 0) |
              (op == minus && (r.holds & expression::later_label) != 0 && l.addresses != 1
                   ? expression::subtracted_later_label
                   : 0);
    return e;
}

// Parentheses that group; 64tass gets them once, since it reads doubled
// ones as an indirect address inside an expression.
expression program_writer::group(const expression& inner) {
    return {"(" + inner.masm + ")", wholly_enclosed(inner.tass) ? inner.tass : "(" + inner.tass + ")", inner.value,
            atom_binding,
            inner.holds | expression::group, inner.addresses};
}

// An expression of the value `value` (0 or more) that is a constant for the
// assembler: numbers, equates, and labels or '$' only in differences.
expression program_writer::constant(long value, int depth) {
    for (;;) {
        switch (random_.below(depth > 0 ? 10 : 2)) {
        case 0:
            return number(value);
        case 1: {
            const std::vector<symbol>& equates = value < 256 && random_.percent(70) ? zero_page_equates_ : word_equates_;
            const symbol& e = equates[static_cast<std::size_t>(random_.below(static_cast<int>(equates.size())))];
            if (e.value == value) return name(e, false);
            if (depth == 0) return number(value);
            if (e.value < value) return join(name(e, false), plus, constant(value - e.value, depth - 1));
            if (e.value - value < 300) return join(name(e, false), minus, constant(e.value - value, depth - 1));
            break;
        }
        case 2: {
            long factor = random_.between(2, 4);
            if (value < factor) break;
            expression e = join(constant(value / factor, depth - 1), times, number(factor));
            return value % factor == 0 ? e : join(e, plus, constant(value % factor, depth - 1));
        }
        case 3: {
            long divisor = random_.between(2, 4);
            return join(constant(value * divisor + random_.below(static_cast<int>(divisor)), depth - 1), divided,
                        number(divisor));
        }
        case 4: {
            long less = random_.between(0, 40);
            return join(constant(value + less, depth - 1), minus, constant(less, depth - 1));
        }
        case 5:
        case 6: {
            // A distance: from a label or '$' back to a label near it.
            std::size_t from = static_cast<std::size_t>(random_.below(static_cast<int>(labels_.size()) + 1));
            symbol here{"$", here_, 0, ""};
            bool from_here = location_allowed_ && (from == labels_.size() || random_.percent(40));
            const symbol& a = from_here ? here : labels_[std::min(from, labels_.size() - 1)];
            for (int tries = 0; tries < 8; ++tries) {
                const symbol& b = labels_[static_cast<std::size_t>(random_.below(static_cast<int>(labels_.size())))];
                long distance = a.value - b.value;
                // lab-lab is no distance that anyone writes, and JWasm
                // refuses (later-later)+255 in a byte.
                if (distance < 0 || distance > value || &a == &b) continue;
                expression difference = join(&a == &here ? location() : name(a), minus, name(b));
                if (random_.percent(50)) difference = group(difference);
                return distance == value ? difference : join(difference, plus, constant(value - distance, depth - 1));
            }
            break;
        }
        case 7: {
            // A bit operator: x and y, x or y, x xor y, with both at most
            // 16 bits wide.
            long bits = random_.between(0, 0xFFFF);
            switch (random_.below(3)) {
            case 0:
                return join(constant(value | bits, depth - 1), bit_and, constant(value | (~bits & 0xFFFF), depth - 1));
            case 1:
                return join(constant(value & bits, depth - 1), bit_or, constant(value & ~bits, depth - 1));
            default:
                return join(constant(bits, depth - 1), bit_xor, constant(value ^ bits, depth - 1));
            }
        }
        case 8: {
            long places = random_.between(1, 3);
            if (random_.percent(30)) {
                long divisor = value + random_.between(1, 40);
                return join(constant(value + divisor * random_.below(3), depth - 1), modulo, constant(divisor, depth - 1));
            }
            if (value % (1L << places) == 0) return join(constant(value >> places, depth - 1), shift_left, number(places));
            return join(constant((value << places) + random_.below(1 << places), depth - 1), shift_right, number(places));
        }
        default:
            return group(constant(value, depth - 1));
        }
    }
}

// A byte for a zero-page operand or an index: mostly an equate of a cell.
expression program_writer::byte_constant() {
    if (random_.percent(40)) {
        return name(zero_page_equates_[static_cast<std::size_t>(random_.below(static_cast<int>(zero_page_equates_.size())))],
                    false);
    }
    return constant(random_.between(0, 255), random_.between(0, 2));
}

// A 16-bit operand: a label with a small distance, an equate, a number or
// any constant. A jump's operand may start with '$'.
expression program_writer::word_operand(bool jump) {
    if (random_.percent(60)) {
        symbol here{"$", here_, 0, ""};
        std::size_t which = static_cast<std::size_t>(random_.below(static_cast<int>(labels_.size())));
        bool from_here = jump && random_.percent(25);
        const symbol& base = from_here ? here : labels_[which];
        expression b = from_here ? location() : name(base);
        long distance = random_.between(-8, 8);
        if (distance == 0 || base.value + distance < 0) return b;
        if (distance < 0) return join(b, minus, constant(-distance, random_.below(2)));
        // An address plus a sum that holds labels, lab+lab2-lab3, would add
        // two addresses first: join puts the sum in parentheses.
        expression more = constant(distance, random_.below(2));
        return random_.percent(30) ? join(more, plus, b) : join(b, plus, more);
    }
    return constant(random_.between(0, 0xFFFF), random_.between(0, 2));
}

// An immediate byte: a constant, a character, the low or high byte of a
// word (of an address only in a program of one source), MASM's LOW and
// HIGH of a constant, or a negative number.
expression program_writer::immediate_operand() {
    static const char* const characters[] = {"'A'", "\"A\"", "'z'", "','", "\",\"", "';'", "' '",
                                             "'$'", "'\"'", "\"'\"", "'#'", "'('", "')'"};
    switch (random_.below(7)) {
    case 0: {
        std::string c = random_.pick(characters);
        expression e{c, c, static_cast<unsigned char>(c[1]), atom_binding};
        return random_.percent(30) ? join(e, plus, number(random_.between(0, 9))) : e;
    }
    case 1:
    case 2: {
        expression word = linked_ || random_.percent(30) ? constant(random_.between(0, 0xFFFF), random_.below(3))
                                                         : word_operand(true);
        bool high = random_.percent(50);
        long byte = high ? word.value >> 8 : word.value & 0xFF;
        return {(high ? ">" : "<") + word.masm, std::string(high ? ">" : "<") + "(" + ungrouped(word.tass) + ")", byte,
                atom_binding, word.holds};
    }
    case 4: {
        // A negative number, which the byte holds as its two's complement;
        // 64tass gets that byte.
        expression e = number(random_.between(1, 128));
        return {"-" + e.masm, std::to_string(256 - e.value), 256 - e.value, 3};
    }
    case 3: {
        static const char* const byte_operators[] = {"LOW", "low", "HIGH", "high"};
        std::string op = random_.pick(byte_operators);
        expression word = constant(random_.between(0, 0xFFFF), random_.below(3));
        bool high = op[0] == 'H' || op[0] == 'h';
        return {op + " (" + word.masm + ")", std::string(high ? ">" : "<") + "(" + ungrouped(word.tass) + ")",
                high ? word.value >> 8 : word.value & 0xFF, atom_binding, word.holds | expression::group};
    }
    default:
        return constant(random_.between(0, 255), random_.between(0, 3));
    }
}

// A branch's target within its reach from `end`, the address after the
// branch: a label near it, with or without a distance, or '$' with one.
expression program_writer::target(long end) {
    std::vector<const symbol*> near;
    for (const symbol& s : labels_) {
        if (s.value - end >= -128 && s.value - end <= 127) near.push_back(&s);
    }
    if (!near.empty() && random_.percent(70)) {
        const symbol& s = *near[static_cast<std::size_t>(random_.below(static_cast<int>(near.size())))];
        long distance = random_.percent(70) ? 0 : random_.between(-3, 3);
        long offset = s.value + distance - end;
        if (distance == 0 || offset < -128 || offset > 127) return name(s);
        return distance < 0 ? join(name(s), minus, number(-distance)) : join(name(s), plus, number(distance));
    }
    long offset = random_.between(-128, 127);
    long distance = end + offset - here_;
    if (distance == 0) return location();
    return distance < 0 ? join(location(), minus, number(-distance)) : join(location(), plus, number(distance));
}

std::string program_writer::case_of(const std::string& text) {
    std::string out = text;
    int style = random_.below(3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        char c = out[i];
        bool upper = style == 0 || (style == 1 && i == 0) || (style == 2 && random_.percent(50));
        if (upper && c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string program_writer::register_name(char index) {
    static const char* const commas[] = {",", ",", ",", ",", ", ", ",\t"};
    return random_.pick(commas) + std::string(1, static_cast<char>(random_.percent(30) ? index - 'A' + 'a' : index));
}

// A comment after an instruction. After an index register it follows the
// register directly: a blank there would be part of the register's name.
std::string program_writer::comment(bool indexed) {
    static const char* const texts[] = {"count down", "a, b", "it's here", "$ and $$", "LDA #1", "(p),Y", ""};
    if (random_.percent(75)) return "";
    std::string lead = indexed ? ";" : random_.percent(50) ? " ; " : "\t;";
    return lead + random_.pick(texts);
}

void program_writer::write_instruction(const line& l) {
    const instruction_row& row = rows[l.shape.row];
    here_ = l.address;
    long end = l.address + mode_size[l.shape.how];
    bool jump = std::string(row.name) == "JMP" || std::string(row.name) == "JSR";
    std::string name = row.name;
    std::string tass_name = case_of(name);
    if (l.shape.how == bit_zero_page || l.shape.how == bit_relative) {
        name += static_cast<char>('0' + l.shape.bit);
        tass_name = case_of(tass_name) + " " + std::to_string(l.shape.bit) + ",";
    } else {
        tass_name += " ";
    }
    std::string operand;
    std::string tass_operand;
    bool indexed = false;
    for (int tries = 0;; ++tries) {
        expression e;
        switch (l.shape.how) {
        case implied:
            break;
        case accumulator:
            tass_operand = "a";
            break;
        case immediate:
            e = immediate_operand();
            operand = "#" + e.masm;
            tass_operand = "#" + ungrouped(e.tass);
            break;
        case zero_page:
        case zero_page_x:
        case zero_page_y:
        case bit_zero_page:
            e = byte_constant();
            if (!fits_behind_dollar(e.masm)) continue;
            operand = "$" + e.masm;
            tass_operand = (l.shape.how == bit_zero_page ? "" : "@b ") + ungrouped(e.tass);
            if (l.shape.how != zero_page && l.shape.how != bit_zero_page) {
                char index = l.shape.how == zero_page_x ? 'X' : 'Y';
                operand += register_name(index);
                tass_operand += std::string(",") + static_cast<char>(index - 'A' + 'a');
                indexed = true;
            }
            break;
        case absolute:
        case absolute_x:
        case absolute_y:
            e = word_operand(jump);
            if (wholly_enclosed(e.masm) || (!jump && e.masm[0] == '$')) continue;
            operand = e.masm;
            tass_operand = (jump ? "" : "@w ") + ungrouped(e.tass);
            if (l.shape.how != absolute) {
                char index = l.shape.how == absolute_x ? 'X' : 'Y';
                operand += register_name(index);
                tass_operand += std::string(",") + static_cast<char>(index - 'A' + 'a');
                indexed = true;
            }
            break;
        case indirect_x:
        case jump_indirect_x:
            e = l.shape.how == indirect_x ? byte_constant() : word_operand(true);
            operand = "(" + e.masm + register_name('X') + ")";
            tass_operand = "(" + ungrouped(e.tass) + ",x)";
            indexed = true;
            break;
        case indirect_y:
            e = byte_constant();
            operand = "(" + e.masm + ")" + register_name('Y');
            tass_operand = "(" + ungrouped(e.tass) + "),y";
            indexed = true;
            break;
        case zero_page_indirect:
        case jump_indirect:
            e = l.shape.how == zero_page_indirect ? byte_constant() : word_operand(true);
            operand = "(" + e.masm + ")";
            tass_operand = "(" + ungrouped(e.tass) + ")";
            break;
        case relative:
            e = target(end);
            if (wholly_enclosed(e.masm)) continue;
            operand = e.masm;
            tass_operand = ungrouped(e.tass);
            break;
        case bit_relative: {
            e = byte_constant();
            expression t = target(end);
            if (!fits_behind_dollar(e.masm) || wholly_enclosed(t.masm)) continue;
            operand = "$" + e.masm + "," + t.masm;
            tass_operand = ungrouped(e.tass) + ", " + ungrouped(t.tass);
            break;
        }
        case mode_count:
            break;
        }
        // A value out of reach is the generator's own fault.
        bool byte = l.shape.how == immediate || l.shape.how == zero_page || l.shape.how == zero_page_x ||
                    l.shape.how == zero_page_y || l.shape.how == indirect_x || l.shape.how == indirect_y ||
                    l.shape.how == zero_page_indirect || l.shape.how == bit_zero_page || l.shape.how == bit_relative;
        if (e.awkward() || e.value < 0 || e.value > (byte ? 255 : 0xFFFF)) {
            if (tries < 200) continue;
            std::fprintf(stderr, "random_programs: no operand in range at %lX\n", l.address);
            std::exit(1);
        }
        break;
    }

    // The label: in the first column with a colon and a tab or a blank,
    // glued to the mnemonic, indented, with two colons, or without a colon.
    std::string head = "\t";
    if (!l.label.empty()) {
        static const char* const styles[] = {":\t", ": ", ":", "::\t", "\t", "  :", "  : "};
        std::string style = random_.pick(styles);
        if (style[0] == ' ') head = "  " + l.label + style.substr(2);
        else head = l.label + style;
    } else if (random_.percent(20)) {
        head = std::string(static_cast<std::size_t>(random_.between(1, 8)), ' ');
    }
    std::string separator = operand.empty() ? "" : random_.percent(70) ? "\t" : " ";
    std::string tail = comment(indexed || operand.empty());
    if (operand.empty() && !tail.empty()) tail = " " + tail;
    // Now and then a comment that takes the line past 255 characters: the
    // statement ends at its ';', within the first 255.
    if (!tail.empty() && head.size() + operand.size() < 200 && random_.percent(10)) tail += std::string(300, '=');
    masm_.push_back(head + case_of(name) + separator + operand + tail);
    if (!l.label.empty()) tass_.push_back(l.tass_label);
    // The MASM line beside the 64tass line, for whoever reads a difference.
    std::size_t number = 0;
    for (const std::string& text : masm_) number += 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    tass_.push_back("        " + tass_name + tass_operand + " ; " + std::to_string(number));
}

// Four bytes of data: two bytes or characters and a word, or two words.
void program_writer::write_data(const line& l) {
    here_ = l.address;
    location_allowed_ = false;
    std::string masm = l.label.empty() ? "\t" : l.label + "\t";
    std::string tass = l.label.empty() ? "" : l.tass_label + "\n";
    auto byte = [this] {
        for (;;) {
            expression e = byte_constant();
            if (!e.awkward()) return e;
        }
    };
    auto word = [this] {
        for (;;) {
            expression e = word_operand(false);
            if (!e.awkward()) return e;
        }
    };
    if (l.what == kind::bytes) {
        expression a = byte();
        expression b = random_.percent(30) ? expression{"'K'", "'K'"} : byte();
        expression c = word();
        masm += "db\t" + a.masm + "," + b.masm + "\n\tdw\t" + c.masm;
        tass += "        .byte " + a.tass + ", " + b.tass + "\n        .word " + c.tass;
    } else {
        expression a = word();
        expression b = word();
        masm += "dw\t" + a.masm + ", " + b.masm;
        tass += "        .word " + a.tass + ", " + b.tass;
    }
    masm_.push_back(masm);
    tass_.push_back(tass);
    location_allowed_ = true;
}

// A call of the macro with a cell: an equate or a number, which MASM puts
// in as it stands.
void program_writer::write_macro_call(const line& l) {
    here_ = l.address;
    expression cell;
    do {
        cell = random_.percent(60) ? name(zero_page_equates_[static_cast<std::size_t>(
                                              random_.below(static_cast<int>(zero_page_equates_.size())))],
                                          false)
                                   : number(random_.between(0, 254));
    } while (cell.value > 254 || !fits_behind_dollar(cell.masm));
    masm_.push_back("\t" + case_of("zpmac") + "\t" + cell.masm);
    std::string done = "done" + std::to_string(masm_.size());
    for (std::size_t which : macro_) {
        std::string text = macro_lines[which].tass;
        std::size_t at = text.find("{done}");
        if (at != std::string::npos) text.replace(at, 6, done);
        at = text.find("{}");
        if (at != std::string::npos) text.replace(at, 2, cell.tass);
        tass_.push_back("        " + text);
    }
    tass_.push_back(done);
}

std::string program_writer::write(const std::string& folder) {
    lay_out();
    define_equates();
    std::string name = "p" + std::to_string(number_);
    masm_.push_back("; " + name + ": a random program for the " + (set_names[static_cast<int>(set_)].converter + 2) +
                    (linked_ ? ", for both routes" : ", for the one-source route"));
    tass_.push_back("; " + name + " in 64tass syntax");
    // The equates that stand in front of the segment, then the macro of
    // the one-line form, from the include file or the source's own.
    std::vector<symbol> equates = zero_page_equates_;
    equates.insert(equates.end(), word_equates_.begin(), word_equates_.end());
    auto write_equates = [&](std::size_t at) {
        for (const symbol& e : equates) {
            if (e.line != at) continue;
            expression value = number(e.value);
            masm_.push_back(e.name + (random_.percent(50) ? "\tequ\t" : " equ ") + value.masm);
            tass_.push_back((e.tass.empty() ? e.name : e.tass) + " = " + value.tass);
        }
    };
    if (radix_ != 10) masm_.push_back((random_.percent(50) ? "\t.radix\t" : "\t.RADIX ") + std::to_string(radix_));
    write_equates(0);
    if (!macro_.empty()) {
        masm_.push_back("zpmac\tmacro\tcell\n\tlocal\tdone");
        for (std::size_t which : macro_) masm_.push_back(macro_lines[which].masm);
        masm_.push_back("done:\n\tendm");
    }
    if (random_.percent(50)) masm_.push_back("\tinclude\tdbw.inc");
    else masm_.push_back("dbw\tmacro\top,word\n\tdb\top\n\tdw\tword\n\tendm");
    masm_.push_back("rom\tsegment\tbyte public 'CODE'\n\tassume\tcs:rom\n\torg\t100h\nvectors:\n\tdw\t0,start,0,0\n"
                    "\torg\t8000h");
    tass_.push_back("        * = $8000");
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const line& l = lines_[i];
        if (i > 0) write_equates(i);
        current_ = i;
        switch (l.what) {
        case kind::instruction:
            write_instruction(l);
            break;
        case kind::label_alone:
            masm_.push_back(random_.percent(70) ? l.label + ":" : "  " + l.label + ":");
            tass_.push_back(l.tass_label);
            break;
        case kind::comment:
            masm_.push_back(random_.percent(5)    ? "; " + std::string(300, '-')
                            : random_.percent(50) ? "; TAX and LDA #1, in a comment"
                                                  : "\t; the next lines");
            break;
        case kind::blank:
            masm_.push_back("");
            break;
        case kind::bytes:
        case kind::words:
            write_data(l);
            break;
        case kind::origin:
            masm_.push_back("\torg\t" + number(l.origin).masm);
            tass_.push_back("        .fill $" + hex(l.origin, false) + " - *, 0");
            break;
        case kind::macro_call:
            write_macro_call(l);
            break;
        }
    }
    write_equates(lines_.size());
    masm_.push_back("rom\tends\n\tend\tvectors");
    tass_.push_back("        .fill $fffa - *, 0\n        .word 0, start, 0");

    std::string path = folder + "/" + name;
    for (int which = 0; which < 2; ++which) {
        std::string file = path + (which == 0 ? ".asm" : ".s");
        std::FILE* out = std::fopen(file.c_str(), "w");
        if (!out) return "";
        for (const std::string& text : which == 0 ? masm_ : tass_) {
            for (char c : text + "\n") {
                if (c == '\n' && which == 0 && cr_lf_) std::fputc('\r', out);
                std::fputc(c, out);
            }
        }
        if (std::fclose(out) != 0) return "";
    }
    return name + " " + set_names[static_cast<int>(set_)].converter + " " + set_names[static_cast<int>(set_)].reference +
           (linked_ ? " linked" : " one-source");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: random_programs SEED FIRST COUNT FOLDER\n");
        return 2;
    }
    std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    int first = std::atoi(argv[2]);
    int count = std::atoi(argv[3]);
    for (int n = first; n < first + count; ++n) {
        // Each program's numbers from the seed and its number alone.
        random_source mix(seed * 0x100000001B3u + static_cast<std::uint64_t>(n));
        program_writer program(mix.next(), n);
        std::string line = program.write(argv[4]);
        if (line.empty()) {
            std::fprintf(stderr, "random_programs: cannot write into %s\n", argv[4]);
            return 1;
        }
        std::printf("%s\n", line.c_str());
    }
    return 0;
}
