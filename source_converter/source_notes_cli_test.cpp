// SPDX-License-Identifier: MIT
// The notes on lines that will not become what the user meant, as the built
// program gives them on standard error; standard output and the converted
// file stay as they are.

#include "vokasm_cli_fixture.h"

#include <cctype>

namespace {

using namespace cli;

struct note_row {
    const char* line;
    const char* note;  // after "notes.asm:LINE: note: ", or nullptr
};

const note_row note_rows[] = {
    {"\tLDA\t$buf,Y", "LDA passes unchanged: it has no zero page,Y form (without the $ the operand is absolute)"},
    {"\tLDX\t$p,X", "LDX passes unchanged: it has no zero page,X form"},
    {"\tSTA\t#1", "STA passes unchanged: it has no immediate form"},
    {"\tLDA\t$10,X ; c",
     "LDA passes unchanged: a blank or tab stands beside its index register (write $10,X; c rather than "
     "$10,X ; c)"},
    {"\tLDA\t(ptr,X )",
     "LDA passes unchanged: a blank or tab stands beside its index register (write $10,X; c rather than "
     "$10,X ; c)"},
    {"\tLDA\tt,Z", "LDA passes unchanged: its second operand is neither X nor Y"},
    {"\tLDA", "LDA passes unchanged: it needs an operand"},
    {"\tbne", "BNE passes unchanged: it needs an operand"},
    {"\tJSR\ta,b", "JSR passes unchanged: it takes one operand"},
    {"\tJMP\t(vec", "JMP passes unchanged: its '(' has no ')'"},
    {"\tRTS,", "RTS, is no mnemonic: put a blank between RTS and the ',' that follows it"},
    {"LDA #1", "LDA in the first column is taken as a label; indent it to make it an instruction"},
    {"NOP", "NOP alone in the first column is the x86 instruction to the assembler; indent it to make it the 6502's"},
    {"clc ; c", "CLC alone in the first column is the x86 instruction to the assembler; indent it to make it the "
     "6502's"},
    // Prose in a comment block or after END: no x86 instruction alone.
    {"And then it waits.", "AND in the first column is taken as a label; indent it to make it an instruction"},
    {"Push the button", "Push is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    {"\tRET", "RET is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    {"\tmov\tax,1", "mov is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    {"start:\tCALL\tsub", "CALL is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    {"\tPUSH\tax", "PUSH is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    {"STC", "STC is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    // A label's note stands for its line's.
    {"mov\tLDA\t$buf,Y", "mov is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    {"LDA\tLDA\t$buf,Y", "LDA in the first column is taken as a label; indent it to make it an instruction"},
    {"\tBNE\ta,b", "BNE passes unchanged: it takes one operand"},
    // An instruction of both families that a macro, a text macro or a repeat
    // puts in mnemonic position: the assembler's x86 one.
    {"start:\ttwice\tCLC", "CLC in the arguments of twice stays as it is: where it comes to stand in mnemonic "
                           "position the assembler writes the x86 instruction CLC, as vokasm translates only the "
                           "6502 instructions that stand on lines of their own"},
    {"pause\ttextequ\t<nop>", "nop in the text macro pause stays as it is: where it comes to stand in mnemonic "
                              "position the assembler writes the x86 instruction nop, as vokasm translates only the "
                              "6502 instructions that stand on lines of their own"},
    {"\tirp\top,<LDA #1,JMP start>", "JMP in the list of irp stays as it is: where it comes to stand in mnemonic "
                                     "position the assembler writes the x86 instruction JMP, as vokasm translates "
                                     "only the 6502 instructions that stand on lines of their own"},
    {"x4\tcatstr\t<a>,<NOP>", nullptr},  // aNOP
    {"\ttwice\ta and b", nullptr},
    {"\ttwice\t'NOP'", nullptr},
    {"\ttwice\tLDA", nullptr},
    {"\tirp\tNOP,<1,2>", nullptr},
    // The 65C02's instructions and modes on the NMOS 6502.
    {"\tSTZ\t$flag", "STZ is a 65C02 instruction: choose it with -c65sc02 or later"},
    {"\tRMB3\t$flags", "RMB3 is a 65C02 instruction: choose it with -c65c02 or later"},
    {"\tWAI", "WAI is a W65C02S instruction: choose it with -cw65c02"},
    {"\tLDA\t(p)", "LDA passes unchanged: its (zero page) form is a 65C02 one: choose it with -c65sc02 or later"},
    {"\tINC", "INC passes unchanged: its accumulator form is a 65C02 one: choose it with -c65sc02 or later"},
    {"\tLDA\t(p),X", "LDA passes unchanged: no 6502 mode is written (e),X; write (e,X) for indexed indirect, or e,X"},
    {"\tLDA\t#'ab'", "LDA passes unchanged: a quoted text of more than one character does not fit its byte"},
    // Names that MASM reserves for itself, as labels and names of equates;
    // never its operators used as operators.
    {"loop:\tDEX", "loop is a word that MASM reserves for itself, which it refuses as a name: rename it"},
    {"out\tequ\t2000h", "out is a word that MASM reserves for itself, which it refuses as a name: rename it"},
    {"\tpage:\tNOP", "page is a word that MASM reserves for itself, which it refuses as a name: rename it"},
    {"ptr:", "ptr is a word that MASM reserves for itself, which it refuses as a name: rename it"},
    {"\tLDA\t#LOW msg", nullptr},
    {"\tLDA\t#HIGH msg", nullptr},
    // The accumulator named, as other 6502 assemblers take it.
    {"\tASL\tA", "ASL A is ASL of the address A, a symbol: the accumulator's form is written without an operand (ASL)"},
    {"\tror\ta\t; c", "ROR A is ROR of the address A, a symbol: the accumulator's form is written without an "
                      "operand (ROR)"},
    {"\tINC\tA", nullptr},  // no accumulator form on the NMOS 6502
    {"\tASL\tAX", nullptr},
    {"\tLDA\tA", nullptr},
    // HIGH of a sum inside an operand, which the assemblers compute wrongly
    // for an address; as the whole operand it is written as #> is.
    {"\tLDA\t#1+HIGH (msg+1)", "HIGH (msg+1) may be wrong: JWasm and UASM compute HIGH of an address plus or minus "
                               "a number wrongly; name the sum first (sum = (msg+1)) and write HIGH sum, or write "
                               "#>(msg+1) as an operand of its own"},
    {"\tLDA\t#HIGH (msg+1)", nullptr},
    {"\tLDA\t#(HIGH msg)+1", nullptr},
    {"\tLDA\t#1+HIGH ('+')", nullptr},
    {"\tLDA\t#HIGH (HIGH (fwd+1))", "HIGH (fwd+1) may be wrong: JWasm and UASM compute HIGH of an address plus or "
                                    "minus a number wrongly; name the sum first (sum = (fwd+1)) and write HIGH sum, "
                                    "or write #>(fwd+1) as an operand of its own"},
    {"tab\tdb\tHIGH (rout-1)\t; RTS table", "HIGH (rout-1) may be wrong: JWasm and UASM compute HIGH of an address "
                                          "plus or minus a number wrongly; name the sum first (sum = (rout-1)) and "
                                          "write HIGH sum"},
    {"\tLDA\tHIGH (fwd+1),X", "HIGH (fwd+1) may be wrong: JWasm and UASM compute HIGH of an address plus or minus a "
                             "number wrongly; name the sum first (sum = (fwd+1)) and write HIGH sum"},
    {"\tdb\tHIGH (rout), LOW (rout-1)\t; HIGH (a+1)", nullptr},
    // A one-line comment block in the first column holds no statement.
    {"COMMENT $ all of it, $ too $", nullptr},
    {"COMMENT x textequ <NOP>", nullptr},
    {"\tLDA\t#(a SHR 8) AND 0FFh", nullptr},
    {"\tLDA\toffset msg", nullptr},
    // A '$' in front of a number, which is no hexadecimal prefix here.
    {"\tLDA\t$10", "$10 is no hexadecimal number: a $ in front of an operand marks a zero-page cell, and MASM reads "
                   "10 in its own radix; write 010h, and $010h for the zero-page cell 010h"},
    {"\tSTA\t$D020", "$D020 is no hexadecimal number: a $ in front of an operand marks a zero-page cell, and MASM reads "
                     "D020 in its own radix; write 0D020h"},
    {"\tLDA\t#$FF", "$FF is no hexadecimal number: a $ in front of an operand marks a zero-page cell, and MASM reads "
                    "FF in its own radix; write 0FFh, and $0FFh for the zero-page cell 0FFh"},
    {"\tJMP\t$8000", "$8000 is no hexadecimal number: a $ in front of an operand marks a zero-page cell, and MASM reads "
                     "8000 in its own radix; write 08000h"},
    {"\tLDA\t$5", nullptr},
    {"\tLDA\t$10h", nullptr},
    {"\tLDA\t$beef", nullptr},
    {"\tLDA\t$ff", nullptr},
    {"\tJMP\t$+3", nullptr},
    // A lone '$' handed to a macro or a text macro, which expands it inside
    // vokasm's data directives; never a '$' that the line itself uses.
    {"here\ttextequ\t<$>", "here holds a lone $, which the assembler puts where the text macro is used: in a 6502 "
                           "instruction it stands in vokasm's data directives and is the address of an operand "
                           "byte, one or two past the instruction's own; put a label on the instruction's line "
                           "instead (here: JMP here), or write $ in the instruction itself"},
    {"next\tEQU\t<$+2>", "next holds a lone $, which the assembler puts where the text macro is used: in a 6502 "
                         "instruction it stands in vokasm's data directives and is the address of an operand "
                         "byte, one or two past the instruction's own; put a label on the instruction's line "
                         "instead (here: JMP here), or write $ in the instruction itself"},
    {"sum\tcatstr\t<$>, <+1>", "sum holds a lone $, which the assembler puts where the text macro is used: in a "
                               "6502 instruction it stands in vokasm's data directives and is the address of an "
                               "operand byte, one or two past the instruction's own; put a label on the "
                               "instruction's line instead (here: JMP here), or write $ in the instruction itself"},
    {"\tjmpm\t$", "jmpm is handed a lone $, which the assembler puts where the macro uses its argument: in a 6502 "
                  "instruction it stands in vokasm's data directives and is the address of an operand byte, one or "
                  "two past the instruction's own; put a label on the line and hand that (here: jmpm here), or "
                  "write $ in the instruction itself"},
    {"l1:\tload\tx,<$+1>", "load is handed a lone $, which the assembler puts where the macro uses its argument: "
                          "in a 6502 instruction it stands in vokasm's data directives and is the address of an "
                          "operand byte, one or two past the instruction's own; put a label on the line and hand "
                          "that (here: load here), or write $ in the instruction itself"},
    {"num\tequ\t$", nullptr},
    {"x\t=\t$", nullptr},
    {"\tdw\t$", nullptr},
    {"\torg\t$+2", nullptr},
    {"\tjmpm\ta$b", nullptr},
    {"\tjmpm\t'$'", nullptr},
    {"\tjmpm\t$$", nullptr},
    {"\tjmpm\tx ; back to $", nullptr},
    {"t\ttextequ\t<'$'>", nullptr},
    // Lines that are right, or no business of the notes: names that MASM
    // directives give a meaning in the first column among them.
    {"sec\tequ\t60", nullptr},
    {"bit\tequ\t1", nullptr},
    {"sed\t=\t3", nullptr},
    {"rts\tdb\t60h", nullptr},
    {"\tLDA\t$buf,X", nullptr},
    {"\tINC\tcount", nullptr},
    {"; LDA $buf,Y", nullptr},
    {"\torg\t8000h", nullptr},
    {"count\tequ\t5", nullptr},
    {"again:", nullptr},
    {"\tdb\t1,2,3", nullptr},
    {"\tJXX\tq", nullptr},
    {"", nullptr},
};

TEST_F(VokasmCli, NotesOnLinesThatWillNotBeWhatWasMeant) {
    // Each line as a source of its own, with a good line before it.
    for (const note_row& r : note_rows) {
        SCOPED_TRACE(r.line);
        write_file(work_ / "notes.asm", "\tNOP\r\n" + std::string(r.line) + "\r\n");
        program_run run = vokasm({"-onotes.mas", "notes.asm"});
        std::string expected = r.note ? "notes.asm:2: note: " + std::string(r.note) + "\n" : "";
        // An x86 instruction in mnemonic position fails the run too, and so
        // does one in the first column, which the assembler reads as one
        // even where it is a 6502 mnemonic as well (NOP, CLC).
        std::string_view line = r.line;
        std::string_view note = r.note ? r.note : "";
        bool x86 = (note.find("is an x86 instruction") != std::string_view::npos &&
                    (line[0] == '\t' || line.find(':') != std::string_view::npos ||
                     line.find_first_of(" \t") == std::string_view::npos)) ||
                   note.find("alone in the first column is the x86 instruction") != std::string_view::npos;
        if (x86) {
            std::string name(note.substr(0, note.find(' ')));
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            expected += "vokasm: notes.asm: " + name +
                        " at line 2 is an x86 instruction, which would put x86 bytes into the 6502 program; the "
                        "source is not assembled, and the run fails\n";
        }
        EXPECT_EQ(run.exit_status, x86 ? 1 : 0);
        EXPECT_EQ(run.output, banner);
        EXPECT_EQ(run.errors, expected);
    }
}

// For an object that goes to the linker an immediate operand that holds an
// address is refused already; HIGH of a sum in another mode gets its note.
TEST_F(VokasmCli, HighOfASumOutsideAnImmediateOperandIsNotedForTheLinkerToo) {
    write_file(work_ / "notes.asm", "\tLDA\tHIGH (fwd+1),X\r\n");
    program_run run = vokasm({"-e", "notes.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_NE(run.errors.find("notes.asm:1: note: HIGH (fwd+1) may be wrong"), std::string::npos) << run.errors;
}

// An x86 instruction in mnemonic position, which no macro of the source's
// own names, fails the run: the conversion is written whole, with its notes,
// and the assembler does not run; with -o as with -e.
TEST_F(VokasmCli, AnX86InstructionFailsTheRun) {
    const std::string source = "\tNOP\n\tRET\n";
    const std::string refusal =
        "vokasm: x86.asm: RET at line 2 is an x86 instruction, which would put x86 bytes into the 6502 program; "
        "the source is not assembled, and the run fails\n";
    write_file(work_ / "x86.asm", source);
    write_file(work_ / "x86.obj", "STALE");
    program_run run = vokasm({"-e", "x86.asm", "game.asm"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors,
              "x86.asm:2: note: RET is an x86 instruction: the assembler would put x86 bytes into the 6502 program\n" +
                  refusal);
    ASSERT_EQ(assembler_calls().size(), 1u);  // game.asm's only; the later source still goes on
    EXPECT_EQ(files(), (names{"game.asm", "game.obj", "x86.asm"}));  // no stale object stays
    run = vokasm({"-oout.mas", "x86.asm"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / "out.mas"), "\tdb\t0EAh\r\n\tRET\r\n");
    // A macro of that name makes it the source's own, and a label of that
    // name is no instruction; both names are MASM's own, though.
    write_file(work_ / "macro.asm", "ret\tmacro\n\tdb\t60h\n\tendm\n\tRET\nloop:\tNOP\n");
    run = vokasm({"-oout.mas", "macro.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.errors,
              "macro.asm:1: note: ret is a word that MASM reserves for itself, which it refuses as a name: rename it\n"
              "macro.asm:5: note: loop is a word that MASM reserves for itself, which it refuses as a name: rename "
              "it\n");
}

TEST_F(VokasmCli, AtMostTwentyNotesASourceThenTheirCount) {
    std::string source;
    for (int i = 0; i < 25; ++i) source += "\tSTA\t#1\n";
    write_file(work_ / "many.asm", source);
    write_file(work_ / "few.asm", "\tSTA\t#1\n");
    program_run run = vokasm({"-omany.mas", "many.asm", "few.asm"});
    EXPECT_EQ(run.exit_status, 0);
    std::string note = ": note: STA passes unchanged: it has no immediate form\n";
    std::string expected;
    for (int i = 1; i <= 20; ++i) expected += "many.asm:" + std::to_string(i) + note;
    expected += "many.asm: note: 5 more notes like these\n";
    expected += "few.asm:1" + note;  // each source has its own twenty
    EXPECT_EQ(run.errors, expected);
}

TEST_F(VokasmCli, PastTheTwentyShownEachNotedLineCountsOnce) {
    // Once twenty notes are shown, a line whose 6502 mnemonic stays
    // unchanged is only counted, on a shorter way than the others: every
    // line of the table must count as its note would, once or not at all.
    std::string source;
    for (int i = 0; i < 20; ++i) source += "\tSTA\t#1\n";
    long noted = 0;
    for (const note_row& r : note_rows) {
        source += std::string(r.line) + "\r\n";
        noted += r.note != nullptr;
    }
    write_file(work_ / "notes.asm", source);
    program_run run = vokasm({"-onotes.mas", "notes.asm"});
    std::string tail = "notes.asm: note: " + std::to_string(noted) + " more notes like these\n";
    EXPECT_NE(run.errors.find(tail), std::string::npos) << run.errors;
}

TEST_F(VokasmCli, TheExamplesGiveNoNote) {
    // A note on a correct program would be a fault.
    for (const char* example : {"countdown.asm", "modes.asm", "twofiles_main.asm", "twofiles_sound.asm",
                                "blink_w65c02.asm"}) {
        SCOPED_TRACE(example);
        std::filesystem::copy_file(std::filesystem::path(EXAMPLES_DIR) / example, work_ / example);
        program_run run = vokasm({"-cw65c02", "-oexample.mas", example});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.errors, "");
    }
}

}  // namespace
