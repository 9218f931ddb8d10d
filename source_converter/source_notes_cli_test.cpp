// SPDX-License-Identifier: MIT
// The notes on lines that will not become what the user meant, as the built
// program gives them on standard error; standard output and the converted
// file stay as they are.

#include "vokasm_cli_fixture.h"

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
    {"\tRTS;", "RTS; is no mnemonic: put a blank between RTS and the ';' that follows it"},
    {"LDA #1", "LDA in the first column is taken as a label; indent it to make it an instruction"},
    {"\tRET", "RET is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    {"\tmov\tax,1", "mov is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    {"start:\tCALL\tsub", "CALL is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    {"\tPUSH\tax", "PUSH is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    {"STC", "STC is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    // A label's note stands for its line's.
    {"mov\tLDA\t$buf,Y", "mov is an x86 instruction: the assembler would put x86 bytes into the 6502 program"},
    {"LDA\tLDA\t$buf,Y", "LDA in the first column is taken as a label; indent it to make it an instruction"},
    {"\tBNE\ta,b", "BNE passes unchanged: it takes one operand"},
    // Lines that are right, or no business of the notes.
    {"\tLDA\t$buf,X", nullptr},
    {"\tINC\tcount", nullptr},
    {"; LDA $buf,Y", nullptr},
    {"\torg\t8000h", nullptr},
    {"count\tequ\t5", nullptr},
    {"loop:", nullptr},
    {"\tdb\t1,2,3", nullptr},
    {"\tJXX\tq", nullptr},
    {"", nullptr},
};

TEST_F(VokasmCli, NotesOnLinesThatWillNotBeWhatWasMeant) {
    std::string source;
    std::string expected;
    long number = 0;
    for (const note_row& r : note_rows) {
        source += std::string(r.line) + "\r\n";
        ++number;
        if (r.note) expected += "notes.asm:" + std::to_string(number) + ": note: " + r.note + "\n";
    }
    write_file(work_ / "notes.asm", source);
    program_run run = vokasm({"-onotes.mas", "notes.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.errors, expected);
}

TEST_F(VokasmCli, AtMostTwentyNotesASourceThenTheirCount) {
    std::string source;
    for (int i = 0; i < 25; ++i) source += "\tRET\n";
    write_file(work_ / "many.asm", source);
    write_file(work_ / "few.asm", "\tRET\n");
    program_run run = vokasm({"-omany.mas", "many.asm", "few.asm"});
    EXPECT_EQ(run.exit_status, 0);
    std::string note = ": note: RET is an x86 instruction: the assembler would put x86 bytes into the 6502 program\n";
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
    for (int i = 0; i < 20; ++i) source += "\tRET\n";
    long noted = 0;
    for (const note_row& r : note_rows) {
        source += std::string(r.line) + "\r\n";
        noted += r.note != nullptr;
    }
    write_file(work_ / "notes.asm", source);
    program_run run = vokasm({"-onotes.mas", "notes.asm"});
    EXPECT_EQ(run.exit_status, 0);
    std::string tail = "notes.asm: note: " + std::to_string(noted) + " more notes like these\n";
    ASSERT_GE(run.errors.size(), tail.size());
    EXPECT_EQ(run.errors.substr(run.errors.size() - tail.size()), tail);
}

TEST_F(VokasmCli, TheExamplesGiveNoNote) {
    // A note on a correct program would be a fault.
    for (const char* example : {"countdown.asm", "modes.asm", "twofiles_main.asm", "twofiles_sound.asm"}) {
        SCOPED_TRACE(example);
        std::filesystem::copy_file(std::filesystem::path(EXAMPLES_DIR) / example, work_ / example);
        program_run run = vokasm({"-oexample.mas", example});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.errors, "");
    }
}

}  // namespace
