// SPDX-License-Identifier: MIT
// Include files as a user has them: the converted text of each file that a
// source includes stands in the converted file in place of its include
// line, found where the assembler would find it; the notes name the file and
// line where they stand; the user's include files are never written.

#include "vokasm_cli_fixture.h"

#include <string>

namespace {

using namespace cli;

TEST_F(VokasmCli, IncludedFilesAreConvertedInTheirPlaces) {
    std::filesystem::create_directories(work_ / "src" / "lib");
    std::filesystem::create_directories(work_ / "shared");
    // The source in a folder of its own; lib/a.inc beside it, d.inc beside
    // lib/a.inc, b.inc in a folder of INCLUDE, c.inc in the current folder.
    const std::string source =
        "\tNOP\n"
        "\tinclude lib/a.inc\n"
        "\tINCLUDE <b.inc>\t; from INCLUDE\n"
        "m\tmacro\n"
        "\tinclude c.inc\n"
        "\tendm\n"
        "\tinclude %name\n"
        "\tinclude missing.inc\n"
        "\tinclude c.inc\n"
        "\tinclude x y.inc  ; a name with a blank, as the assembler reads it\n"
        "\tCLC\n";
    const std::string a_inc = "\tCLC\n\tinclude d.inc\n\tLDA #$FF\n";
    const std::string d_inc = "\tSEC";  // no line end, each
    const std::string b_inc = "\tRTS\r\n; the end";
    const std::string c_inc = "\tINX\n";
    write_file(work_ / "src" / "main.asm", source);
    write_file(work_ / "src" / "lib" / "a.inc", a_inc);
    write_file(work_ / "src" / "lib" / "d.inc", d_inc);
    write_file(work_ / "shared" / "b.inc", b_inc);
    write_file(work_ / "c.inc", c_inc);
    write_file(work_ / "src" / "x y.inc", "\tDEX\n");
    program_run run = run_copy(program_, {"-oout.asm", "src/main.asm"}, true,
                               {{"INCLUDE", (work_ / "nothing").string() + ":" + (work_ / "shared").string()}});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(read_file(work_ / "out.asm"),
              "\tdb\t0EAh\r\n"
              ";\tinclude lib/a.inc\r\n"
              "\tdb\t018h\r\n"
              ";\tinclude d.inc\r\n"
              "\tdb\t038h\r\n"
              "\tdb\t0A9h,$FF\r\n"
              ";\tINCLUDE <b.inc>\t; from INCLUDE\r\n"
              "\tdb\t060h\r\n"
              "; the end\r\n"
              "m\tmacro\r\n"
              "\tinclude c.inc\r\n"
              "\tendm\r\n"
              "\tinclude %name\r\n"
              "\tinclude missing.inc\r\n"
              ";\tinclude c.inc\r\n"
              "\tdb\t0E8h\r\n"
              ";\tinclude x y.inc  ; a name with a blank, as the assembler reads it\r\n"
              "\tdb\t0CAh\r\n"
              "\tdb\t018h\r\n");
    EXPECT_EQ(run.errors,
              "src/lib/a.inc:3: note: $FF is no hexadecimal number: a $ in front of an operand marks a zero-page "
              "cell, and MASM reads FF in its own radix; write 0FFh, and $0FFh for the zero-page cell 0FFh\n"
              "src/main.asm:5: note: include c.inc passes unchanged: in a macro's body or a repeat only the "
              "assembler can follow it, and its instructions stay as they are\n"
              "src/main.asm:7: note: include %name passes unchanged: only the assembler can tell the file's name, "
              "and its instructions stay as they are\n");
    // Nothing of the user's was written.
    EXPECT_EQ(read_file(work_ / "src" / "lib" / "a.inc"), a_inc);
    EXPECT_EQ(read_file(work_ / "src" / "lib" / "d.inc"), d_inc);
    EXPECT_EQ(read_file(work_ / "shared" / "b.inc"), b_inc);
    EXPECT_EQ(read_file(work_ / "c.inc"), c_inc);
}

TEST_F(VokasmCli, AnIncludeThatWouldRepeatForEverPassesWithANote) {
    // A file that includes itself, and two that include each other.
    write_file(work_ / "self.asm", "\tNOP\n\tinclude self.asm\n");
    write_file(work_ / "ping.inc", "\tINX\n\tinclude pong.inc\n");
    write_file(work_ / "pong.inc", "\tINY\n\tinclude ping.inc\n");
    write_file(work_ / "two.asm", "\tinclude ping.inc\n");
    program_run run = vokasm({"-oout.asm", "self.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "out.asm"), "\tdb\t0EAh\r\n\tinclude self.asm\r\n");
    EXPECT_EQ(run.errors, "self.asm:2: note: include self.asm passes unchanged: it would include itself\n");
    run = vokasm({"-oout.asm", "two.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "out.asm"),
              ";\tinclude ping.inc\r\n\tdb\t0E8h\r\n;\tinclude pong.inc\r\n\tdb\t0C8h\r\n\tinclude ping.inc\r\n");
    EXPECT_EQ(run.errors, "pong.inc:2: note: include ping.inc passes unchanged: it would include itself\n");
}

TEST_F(VokasmCli, AnX86InstructionInAnIncludedFileNamesThatFile) {
    write_file(work_ / "lib.inc", "\tNOP\n\tRET\n");
    write_file(work_ / "x86.asm", "\tinclude lib.inc\n");
    program_run run = vokasm({"-oout.asm", "x86.asm"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors,
              "lib.inc:2: note: RET is an x86 instruction: the assembler would put x86 bytes into the 6502 program\n"
              "vokasm: lib.inc: RET at line 2 is an x86 instruction, which would put x86 bytes into the 6502 "
              "program; the source is not assembled, and the run fails\n");
}

TEST_F(VokasmCli, AConvertedFileThatIsAnIncludeFileIsRefusedAndLeftAsItWas) {
    std::filesystem::create_directories(work_ / "sub");
    const std::string a_inc = "\tLDA\t#1\n\tNOP\n";
    write_file(work_ / "sub" / "a.inc", a_inc);
    write_file(work_ / "x.asm", "\tinclude sub/a.inc\n\tRTS\n");
    const std::string refusal = "vokasm: x.asm:1 includes 'sub/a.inc', which is the converted file; nothing is "
                                "converted, and 'sub/a.inc' is left as it was\n";
    // By its own name, and through a link to it; with -e nothing is assembled.
    std::filesystem::create_symlink("sub/a.inc", work_ / "link.mas");
    for (const words& arguments : {words{"-osub/a.inc", "x.asm"}, words{"-olink.mas", "x.asm"},
                                   words{"-osub/a.inc", "-e", "x.asm"}}) {
        SCOPED_TRACE(arguments[0]);
        program_run run = vokasm(arguments);
        EXPECT_EQ(run.output, banner);
        EXPECT_EQ(run.errors, refusal);
        // Not refused, the file written in place would grow while it is read,
        // without end: the long run below is not tried then.
        ASSERT_EQ(run.exit_status, 1);
        ASSERT_EQ(read_file(work_ / "sub" / "a.inc"), a_inc);
        EXPECT_EQ(assembler_calls().size(), 0u);
    }
    EXPECT_EQ(files(), (names{"game.asm", "link.mas", "sub", "x.asm"}));
    // Another file named by -o that held more is cut to the converted text.
    write_file(work_ / "out.mas", std::string(200, 'x') + "\n");
    program_run run = vokasm({"-oout.mas", "x.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "out.mas"), ";\tinclude sub/a.inc\r\n\tdb\t0A9h,1\r\n\tdb\t0EAh\r\n\tdb\t060h\r\n");
    // Behind more converted text than the writer holds before it writes,
    // the file's first bytes are gone; the message says how many.
    std::string long_source;
    for (int i = 0; i < 12000; ++i) long_source += "\tNOP\n";
    write_file(work_ / "long.asm", long_source + "\tinclude sub/a.inc\n");
    run = vokasm({"-osub/a.inc", "long.asm"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, "vokasm: long.asm:12001 includes 'sub/a.inc', which is the converted file; the "
                          "conversion stops there, but its first 65536 bytes have already been overwritten with "
                          "converted text\n");
    EXPECT_EQ(read_file(work_ / "sub" / "a.inc").size(), 65536u);
}

}  // namespace
