// SPDX-License-Identifier: MIT
// The converter as a user runs it: the built program in a fresh folder, its
// standard output compared byte for byte, its exit status, and the files that
// exist afterwards.

#include "vokasm_cli_fixture.h"

namespace {

using namespace cli;

TEST_F(VokasmCli, NoArgumentsPrintsTheBannerAlone) {
    std::filesystem::remove(work_ / "game.asm");
    program_run run = vokasm({});
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(files(), names{});
}

TEST_F(VokasmCli, OptionsWithoutSourcesWriteNothing) {
    program_run run = vokasm({"-o", "-e", "-m", "-Oout.asm"});
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(files(), names{"game.asm"});
    EXPECT_TRUE(assembler_calls().empty());
}

TEST_F(VokasmCli, BadOptionsShowTheUsageBeforeAnySourceIsOpened) {
    const words cases[] = {
        {"-x"},
        {"game.asm", "-?"},
        {"-"},
        {"-h", "game.asm"},
        {"-o", "game.asm", "-e", "-X"},
        {"-o" + std::string(256, 'n'), "game.asm"},  // too long for the name field
        {"-e" + std::string(256, 'n'), "game.asm"},
    };
    for (const words& arguments : cases) {
        SCOPED_TRACE(arguments.front().substr(0, 20));
        program_run run = vokasm(arguments);
        EXPECT_EQ(run.output, banner + usage);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(files(), names{"game.asm"});
        EXPECT_TRUE(assembler_calls().empty());
    }
}

TEST_F(VokasmCli, ANameOfExactly255CharactersFitsItsField) {
    std::string name(255, 'n');
    program_run run = vokasm({"-o" + name, "game.asm"});
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / name), converted_text);
}

TEST_F(VokasmCli, WithoutOptionsTheConvertedFileIsDeletedAgain) {
    program_run run = vokasm({"game.asm"});
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(files(), names{"game.asm"});
    EXPECT_EQ(read_file(work_ / "game.asm"), source_text);
}

TEST_F(VokasmCli, DashOKeepsTheConvertedFile) {
    program_run run = vokasm({"-o", "game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(files(), (names{"game.asm", "__TMP__.ASM"}));
    EXPECT_EQ(read_file(work_ / "__TMP__.ASM"), converted_text);

    run = vokasm({"game.asm", "-oout.asm"});  // options apply to earlier sources too
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "out.asm"), converted_text);
    EXPECT_TRUE(assembler_calls().empty());
}

TEST_F(VokasmCli, DashEAndDashOTakeEffectInOrder) {
    // -e then -o: the later -o switches the assembler run off.
    program_run run = vokasm({"-e", "-o", "game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(assembler_calls().empty());
    EXPECT_EQ(files(), (names{"game.asm", "__TMP__.ASM"}));

    // -o then -e: the assembler runs and the converted file stays.
    std::filesystem::remove(work_ / "__TMP__.ASM");
    run = vokasm({"-o", "-e", "game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    ASSERT_EQ(assembler_calls().size(), 1u);
    EXPECT_EQ(files(), (names{"game.asm", "game.obj", "__TMP__.ASM"}));
}

TEST_F(VokasmCli, DashERunsTheAssemblerAndDeletesTheConvertedFile) {
    program_run run = vokasm({"-e", "game.asm"});
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.exit_status, 0);
    std::vector<assembler_call> calls = assembler_calls();
    ASSERT_EQ(calls.size(), 1u);
    // The shell takes the ';' of "masm __TMP__.ASM;" as the end of a command.
    EXPECT_EQ(calls[0].arguments, words{"__TMP__.ASM"});
    EXPECT_EQ(std::filesystem::path(calls[0].folder), work_.path());
    EXPECT_EQ(files(), (names{"game.asm", "game.obj"}));
    EXPECT_EQ(read_file(work_ / "game.obj"), "object of __TMP__.ASM\n");
}

TEST_F(VokasmCli, OptionLettersIgnoreCase) {
    program_run run = vokasm({"-Oout.asm", "-M", "game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    write_file(work_ / "word.asm", "\tJSR\tsub\n");
    const words cases[] = {
        {"-oout.asm", "-M-", "word.asm"},
        {"-oout.asm", "-m", "word.asm"},
        {"-oout.asm", "-mx", "word.asm"},
    };
    for (const words& arguments : cases) {
        SCOPED_TRACE(arguments[1]);
        run = vokasm(arguments);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(read_file(work_ / "out.asm"), "\tdbw\t020h,sub\r\n");
    }
    // E followed by a minus sign switches the run off, whatever follows it.
    for (const char* off : {"-E-", "-e-xyz"}) {
        SCOPED_TRACE(off);
        run = vokasm({"-emyasm", off, "game.asm"});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_TRUE(assembler_calls().empty());
    }
    run = vokasm({"-Emyasm", "game.asm"});
    ASSERT_EQ(assembler_calls().size(), 1u);
    EXPECT_EQ(files().count("game.obj"), 1u);
}

TEST_F(VokasmCli, AMissingSourceBetweenTwoGoodOnesStopsTheRun) {
    write_file(work_ / "third.asm", "\tNOP\n");
    program_run run = vokasm({"-o", "-e", "game.asm", "missing.asm", "third.asm"});
    EXPECT_EQ(run.output, banner + "Cannot open 'missing.asm'\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(assembler_calls().size(), 1u);  // the first source only
    EXPECT_EQ(files(), (names{"game.asm", "game.obj", "third.asm", "__TMP__.ASM"}));
    EXPECT_EQ(read_file(work_ / "__TMP__.ASM"), converted_text);
}

TEST_F(VokasmCli, AFolderIsNoSource) {
    std::filesystem::create_directory(work_ / "folder.asm");
    program_run run = vokasm({"-o", "folder.asm"});
    EXPECT_EQ(run.output, banner + "Cannot open 'folder.asm'\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(files(), (names{"game.asm", "folder.asm"}));
}

TEST_F(VokasmCli, AnOutputFileThatCannotBeCreated) {
    program_run run = vokasm({"-onowhere/out.asm", "game.asm"});
    EXPECT_EQ(run.output, banner + "Cannot open 'nowhere/out.asm' file\r\n");
    EXPECT_EQ(run.exit_status, 1);

    std::filesystem::create_directory(work_ / "__TMP__.ASM");
    run = vokasm({"game.asm", "game.asm"});
    EXPECT_EQ(run.output, banner + "Cannot open '__TMP__.ASM' file\r\n");
    EXPECT_EQ(run.exit_status, 1);
}

TEST_F(VokasmCli, TwoSourcesWithDashOLeaveTheSecondsConversion) {
    write_file(work_ / "second.asm", "\tNOP\n");
    program_run run = vokasm({"-o", "game.asm", "second.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "__TMP__.ASM"), "\tdb\t0EAh\r\n");
}

TEST_F(VokasmCli, AnAbsolutePathIsASourceNotAnOption) {
    // "/opt/..." once set the output name to "pt/..."; "/etc/..." the
    // assembler to "tc/...".
    std::string absolute = (work_ / "game.asm").string();
    program_run run = vokasm({"-oout.asm", absolute});
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "out.asm"), converted_text);

    run = vokasm({"/etc/x/game.asm", "game.asm"});
    EXPECT_EQ(run.output, banner + "Cannot open '/etc/x/game.asm'\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(assembler_calls().empty());
    EXPECT_EQ(files(), (names{"game.asm", "out.asm"}));
}

TEST_F(VokasmCli, AConvertedFileNamedAsAnySourceIsRefusedBeforeAnything) {
    // The converted file is the second source: converting the first would
    // destroy it before it is read.
    write_file(work_ / "lib.asm", "\tNOP\n");
    program_run run = vokasm({"-ogame.asm", "lib.asm", "game.asm"});
    EXPECT_EQ(run.output, banner + "Cannot open 'game.asm' file\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / "game.asm"), source_text);
    EXPECT_EQ(files(), (names{"game.asm", "lib.asm"}));
}

TEST_F(VokasmCli, StandardOutputThatCannotBeWrittenFailsTheRun) {
    program_run run = run_program(program_, {"-oout.asm", "game.asm"}, work_.path(), {}, "/dev/full");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, "vokasm: standard output could not be written\n");
    EXPECT_EQ(read_file(work_ / "out.asm"), converted_text);
}

TEST_F(VokasmCli, AnOutputNameThatNamesTheSourceIsRefused) {
    std::filesystem::create_symlink("game.asm", work_ / "link.asm");
    for (const char* output : {"-ogame.asm", "-o./game.asm", "-olink.asm"}) {
        SCOPED_TRACE(output);
        program_run run = vokasm({output, "-e", "game.asm"});
        EXPECT_EQ(run.output, banner + "Cannot open '" + std::string(output + 2) + "' file\r\n");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(read_file(work_ / "game.asm"), source_text);
        EXPECT_TRUE(assembler_calls().empty());
    }
}

TEST_F(VokasmCli, AFailedWriteIsReportedAndNothingIsLeft) {
    write_file(work_ / "second.asm", "\tNOP\n");
    program_run run = vokasm({"-o/dev/full", "-e", "game.asm", "second.asm"});
    EXPECT_EQ(run.output, banner + "Cannot write '/dev/full' file\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(assembler_calls().empty());
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));  // a device is never deleted
    // The run stopped at the first source; both are as they were.
    EXPECT_EQ(files(), (names{"game.asm", "second.asm"}));
    EXPECT_EQ(read_file(work_ / "game.asm"), source_text);
}

TEST_F(VokasmCli, AReadFailureDeletesTheConvertedFile) {
    // /proc/self/mem opens, and its first read fails.
    program_run run = vokasm({"-o", "-e", "/proc/self/mem"});
    EXPECT_EQ(run.output, banner + "\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x83\x47\x83\x89\x81\x5B line:0\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(assembler_calls().empty());
    EXPECT_EQ(files(), names{"game.asm"});
}

TEST_F(VokasmCli, GoldenSourceGivesItsExpectedFiles) {
    // testdata/golden/golden.asm holds a line for each rule of the dialect
    // and of the text (comments, NULs, long lines, CR LF, a Ctrl-Z that hides
    // a last line); the expected files were written by hand from the rules
    // and examples of the manual page (vokasm.1, SOURCE DIALECT), in both
    // word forms.
    std::filesystem::copy_file(TEST_DATA_DIR "/golden/golden.asm", work_ / "golden.asm");
    struct form {
        words options;
        const char* expected;
    };
    for (const form& f : {form{{}, "golden.two_line"}, form{{"-m"}, "golden.macro"}}) {
        SCOPED_TRACE(f.expected);
        words arguments = f.options;
        arguments.insert(arguments.end(), {"-ogolden.out", "golden.asm"});
        program_run run = vokasm(arguments);
        EXPECT_EQ(run.output, banner);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(read_file(work_ / "golden.out"), read_file(std::string(TEST_DATA_DIR "/golden/") + f.expected));
    }
}

TEST_F(VokasmCli, DosTextConventionEndToEnd) {
    // CR LF and LF line ends, a long line, a NUL, a CR in mid-line, and a
    // Ctrl-Z that ends the text before the last line.
    std::string long_operand(260, 'v');
    write_file(work_ / "text.asm", std::string("\tTAX\r\n\tNOP\n\tLDA\t#") + long_operand +
                                       std::string("\n\tR\rTS\n\tINX\0junk\n\tDEX\x1A\tINY\n", 25));
    program_run run = vokasm({"-oout.asm", "text.asm"});
    EXPECT_EQ(run.exit_status, 0);
    // The long line holds its statement beyond its first 255 characters: it
    // passes unchanged, whole.
    EXPECT_EQ(read_file(work_ / "out.asm"), "\tdb\t0AAh\r\n\tdb\t0EAh\r\n\tLDA\t#" + long_operand +
                                              "\r\n\tdb\t060h\r\n\tdb\t0E8h\r\n\tdb\t0CAh\r\n");
}

}  // namespace

namespace {

using namespace cli;

// Names with blanks and bytes above 7Fh are used as they stand, in messages
// too; a failure never leaves a file claimed as converted, nor a changed
// source.
TEST_F(VokasmCli, NamesWithBlanksAndNonAsciiBytes) {
    const std::string source = "my game \xC3\xA9.asm";
    const std::string output = "out put \x82\xA0.asm";  // Shift-JIS, not UTF-8
    write_file(work_ / source, source_text);
    program_run run = vokasm({"-e", source});
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(files(), (names{"game.asm", source, "my game \xC3\xA9.obj"}));

    run = vokasm({"-o" + output, source});
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / output), converted_text);

    run = vokasm({"-o" + output, "no such \xC3\xA9.asm"});
    EXPECT_EQ(run.output, banner + "Cannot open 'no such \xC3\xA9.asm'\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / output), converted_text);  // untouched

    run = vokasm({"-ono folder \xC3\xA9/out.asm", source});
    EXPECT_EQ(run.output, banner + "Cannot open 'no folder \xC3\xA9/out.asm' file\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / source), source_text);
}

TEST_F(VokasmCli, ConvertingIntoAPipeKeepsTheBannerFirst) {
    // The converted file is the pipe behind standard output.
    std::string command = "'" + program_.string() + "' -o/dev/stdout game.asm | cat";
    program_run run = run_program("/bin/sh", {"-c", command}, work_.path());
    EXPECT_EQ(run.output, banner + converted_text);
    EXPECT_EQ(run.exit_status, 0);
}

TEST_F(VokasmCli, ConvertingIntoTheFileThatStandardOutputWrites) {
    // -o/dev/stdout with standard output sent to a file: the conversion goes
    // behind the banner, in order, and nothing of it is lost.
    std::string command = "'" + program_.string() + "' -o/dev/stdout game.asm >out.txt";
    program_run run = run_program("/bin/sh", {"-c", command}, work_.path());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "out.txt"), banner + converted_text);
}

TEST_F(VokasmCli, AConvertedFileNameThatTheShellWouldTakeApartIsNotAssembled) {
    // The name goes into the assembler command: "x;touch PWN;.asm" once ran
    // touch PWN. With -e such a name is refused before anything is
    // converted; without it, it is a name like any other.
    for (const char* name : {"x;touch PWN;.asm", "a b.asm", "$(touch PWN).asm", "x`touch PWN`.asm", "x|y.asm",
                             "x&y.asm", "x>y.asm", "x'y.asm", "x\"y.asm", "x*.asm", "-x.asm"}) {
        SCOPED_TRACE(name);
        program_run run = vokasm({std::string("-o") + name, "-e", "game.asm"});
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.output, banner + "Cannot open '" + name + "' file\r\n");
        EXPECT_EQ(run.errors, "vokasm: '" + std::string(name) +
                                  "' holds a character that the command interpreter would take apart; give -o a "
                                  "plain name to assemble it\n");
        EXPECT_EQ(files(), names{"game.asm"});
        EXPECT_TRUE(assembler_calls().empty());
    }
    program_run run = vokasm({"-ox;y.asm", "game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "x;y.asm"), converted_text);
}

TEST_F(VokasmCli, AByteOrderMarkIsNoText) {
    // An editor's UTF-8 byte-order mark in front of a comment once made the
    // comment a label, and the commented-out instruction code.
    write_file(work_ / "bom.asm", "\xEF\xBB\xBF; TAX\r\n\tRTS\r\n");
    program_run run = vokasm({"-oout.asm", "bom.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "out.asm"), "; TAX\r\n\tdb\t060h\r\n");
}

TEST_F(VokasmCli, HelpAndVersion) {
    // Anywhere on the command line; the usage text for a wrong option stays.
    for (words arguments : {words{"--help"}, words{"game.asm", "--help", "-x"}}) {
        program_run run = vokasm(arguments);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.output.rfind("usage: vokasm [options] [source...]\r\n", 0), 0u);
        for (const char* part : {"-o[file]", "-e[exe]", "-e-", "-m", "--version", "vokasm.ini",
                                 "~/.config/vokasm/vokasm.ini", "jwlink", "com2vok", "man vokasm"}) {
            EXPECT_NE(run.output.find(part), std::string::npos) << part;
        }
    }
    program_run run = vokasm({"--version"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, "vokasm 0.10\r\n");
    EXPECT_EQ(files(), names{"game.asm"});
    run = vokasm({"--h"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output, banner + usage);
}

TEST_F(VokasmCli, ARunThatKeepsNothingSaysSo) {
    program_run run = vokasm({"game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.errors, "vokasm: nothing is kept: each conversion was deleted again; -o keeps it, -e assembles it\n");
    EXPECT_EQ(files(), names{"game.asm"});
    for (const char* option : {"-o", "-e"}) {
        EXPECT_EQ(vokasm({option, "game.asm"}).errors, "") << option;
    }
}

}  // namespace
