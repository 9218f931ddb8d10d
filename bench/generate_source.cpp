// SPDX-License-Identifier: MIT
// Writes a large, realistic 6502 source in the converter's dialect to
// standard output: every addressing mode, branches and jumps, labels, comment
// lines and trailing comments, MASM directives and blank lines, with DOS
// (CR LF) line ends. Usage: generate_source MEGABYTES > file.asm
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A small fixed generator, so that every run writes the same file.
unsigned long long state = 0x9E3779B97F4A7C15ULL;
// Each call advances the shared `state` by three xor-shifts and reduces it to 0 to bound - 1. The
// state must start nonzero, since the shifts turn zero into zero for good, and `bound` must not be
// 0, as it is a divisor.
unsigned next(unsigned bound) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<unsigned>(state % bound);
}

// Each entry starts with a tab, so it can stand as a line of its own or directly behind a label:
// "skip:" and "\tRTS" join to "skip:\tRTS".
const char* const statements[] = {
    "\tLDA\t#0\t\t\t; clear the accumulator",
    "\tLDA\t$ptr\t\t; zero page",
    "\tSTA\t$ptr+1",
    "\tLDA\ttable,X",
    "\tLDA\t$buf,X\t\t; zero page,X",
    "\tLDX\t$index,Y",
    "\tSTA\tscreen,Y\t\t; absolute,Y",
    "\tLDA\t(ptr,X)",
    "\tLDA\t(ptr),Y\t\t; next byte of the string",
    "\tSTA\t(dest),Y",
    "\tJMP\t(vector)",
    "\tJMP\tmain_loop",
    "\tJSR\tprint_char\t; one character to the screen",
    "\tRTS",
    "\tASL",
    "\tROL\t$work",
    "\tINX",
    "\tDEY",
    "\tCMP\t#'A'",
    "\tCPX\t#40\t\t; end of the row?",
    "\tBNE\tnext_row",
    "\tBEQ\tdone\t\t; nothing left",
    "\tBCC\tskip",
    "\tADC\t#1",
    "\tSBC\tcount",
    "\tAND\t#0Fh",
    "\tORA\t$flags",
    "\tEOR\t#0FFh",
    "\tBIT\t$status",
    "\tCLC",
    "\tSEC",
    "\tPHA",
    "\tPLA",
    "\tTAX",
    "\tTYA",
    "\tNOP",
    "\tINC\tcounter,X",
    "\tDEC\t$timer",
    "\tSTY\t$row,X",
};

const char* const labels[] = {"main_loop:", "next_row:", "skip:", "done:", "print_char:", "wait_frame:"};

// The empty string stands twice among the ten entries, so a blank line is drawn twice as often as
// any other.
const char* const others[] = {
    "",
    "",
    "; ---------------------------------------------------------------",
    "; Copy the next row of characters to the screen.",
    "\torg\t8000h",
    "count\tequ\t5",
    "table\tdb\t1, 2, 4, 8, 16, 32, 64, 128",
    "message\tdb\t'HELLO, WORLD', 0",
    "\tdw\tmain_loop",
    "\tinclude\tdbw.inc",
};

}  // namespace

int main(int argc, char** argv) {
    long megabytes = argc > 1 ? std::atol(argv[1]) : 50;
    // The cast comes before the multiplication, so 4096 gives 4294967296 even where `long` has 32
    // bits.
    unsigned long long limit = static_cast<unsigned long long>(megabytes) * 1024 * 1024;
    unsigned long long written = 0;
    static char buffer[1 << 16];
    std::size_t used = 0;
    // Tested only between lines, so the output ends on a whole line and may pass the limit by part
    // of one.
    while (written < limit) {
        char line[160];
        unsigned pick = next(100);
        // Of the picks 0-99, 0-69 give a bare statement, 70-81 a labelled one and 82-99 an entry
        // of `others`.
        if (pick < 70) {
            std::snprintf(line, sizeof line, "%s", statements[next(sizeof statements / sizeof *statements)]);
        } else if (pick < 82) {
            std::snprintf(line, sizeof line, "%s%s", labels[next(sizeof labels / sizeof *labels)],
                          statements[next(sizeof statements / sizeof *statements)]);
        } else {
            std::snprintf(line, sizeof line, "%s", others[next(sizeof others / sizeof *others)]);
        }
        std::size_t length = std::strlen(line);
        // CR overwrites the terminating null, so from here only `length` bounds the line. The text
        // may have at most 158 characters, or the LF would fall outside the 160 bytes.
        line[length++] = '\r';
        line[length++] = '\n';
        // With 65530 bytes held, a line of 10 would need 65540 of 65536, so the 65530 go out
        // first.
        if (used + length > sizeof buffer) {
            std::fwrite(buffer, 1, used, stdout);
            used = 0;
        }
        std::memcpy(buffer + used, line, length);
        used += length;
        written += length;
    }
    // Writes the lines still held since the last full buffer.
    std::fwrite(buffer, 1, used, stdout);
    return 0;
}
