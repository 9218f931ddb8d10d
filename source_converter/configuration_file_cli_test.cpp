// SPDX-License-Identifier: MIT
// The configuration file beside the program: a copy of the built program
// named vokasm.exe in a folder of its own reads vokasm.ini there.

#include "vokasm_cli_fixture.h"

#include <map>

namespace {

using namespace cli;

class ConfigurationFile : public VokasmCli {
protected:
    void SetUp() override {
        VokasmCli::SetUp();
        std::filesystem::copy_file(program_, home_ / "vokasm.exe");
    }

    program_run run_with(std::string_view configuration, const words& arguments) {
        write_file(home_ / "vokasm.ini", configuration);
        return run_copy(home_ / "vokasm.exe", arguments);
    }

    temporary_folder home_;
};

TEST_F(ConfigurationFile, NoFileChangesNothing) {
    program_run run = run_copy(home_ / "vokasm.exe", {"-o", "game.asm"});
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "__TMP__.ASM"), converted_text);
}

TEST_F(ConfigurationFile, DashEWithCarriageReturnRunsTheDefaultAssembler) {
    // Also behind a UTF-8 byte-order mark, as an editor on Windows saves it.
    for (const char* text : {"-e\r\n", "\xEF\xBB\xBF-e\r\n"}) {
        SCOPED_TRACE(text);
        std::filesystem::remove(tools_ / "log");
        program_run run = run_with(text, {"game.asm"});
        EXPECT_EQ(run.exit_status, 0);
        ASSERT_EQ(assembler_calls().size(), 1u);
        EXPECT_EQ(files(), (names{"game.asm", "game.obj"}));
        std::filesystem::remove(work_ / "game.obj");
    }
}

TEST_F(ConfigurationFile, AnAssemblerNotFoundIsSaidWithWhereItsNameCameFrom) {
    // The shell says "not found" in its own words and ends with 127; vokasm
    // says which assembler, and which option named it. A program that is
    // found and ends with 127 itself is only an exit status.
    std::filesystem::create_directories(tools_ / "config/vokasm");
    std::string user_file = (tools_ / "config/vokasm/vokasm.ini").string();
    std::string beside = (home_ / "vokasm.ini").string();
    struct row {
        const char* beside;
        const char* user;
        words command_line;
        std::map<std::string, std::string> environment;
        std::string why;
    };
    const std::string found = "the assembler 'jwsam' was not found; it is named by -e ";
    const row rows[] = {
        {"", "", {"-ejwsam -q", "game.asm"}, {}, found + "on the command line"},
        {"; remark\n-ejwsam -q\n", "", {"game.asm"}, {}, found + "in " + beside + ", line 2"},
        {"-emyasm\n", "\n-ejwsam\n", {"-e", "game.asm"}, {}, found + "in " + user_file + ", line 2"},
        {"", "", {"-e\"jwsam\" -q", "game.asm"}, {}, found + "on the command line"},
        {"-ejwsam\n", "", {"-e/no/such/jwsam", "game.asm"}, {},
         "the assembler '/no/such/jwsam' was not found; it is named by -e on the command line"},
        {"", "", {"-e", "game.asm"}, {{"PATH", "/usr/bin:/bin"}},
         "the assembler 'masm' was not found; it is the default, which -e changes"},
        {"", "", {"-e", "game.asm"}, {{"STANDIN_EXIT", "127"}}, "exit status 127"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        write_file(home_ / "vokasm.ini", r.beside);
        write_file(user_file, r.user);
        program_run run = run_copy(home_ / "vokasm.exe", r.command_line, true, r.environment);
        EXPECT_EQ(run.exit_status, 1);
        std::string said = "vokasm: assembling 'game.asm' failed (" + r.why + ")\n";
        EXPECT_TRUE(run.errors.ends_with(said)) << run.errors;
    }
}

TEST_F(ConfigurationFile, TheFolderOfTheObjectsFromTheFile) {
    // -b in the file, and a bare -b on the command line that puts the
    // objects beside the sources again.
    std::filesystem::create_directory(work_ / "build");
    program_run run = run_with("-bbuild\n", {"-e", "game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(file_names(work_ / "build"), names{"game.obj"});
    run = run_with("-bbuild\n", {"-b", "-e", "game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(files(), (names{"build", "game.asm", "game.obj"}));
}

TEST_F(ConfigurationFile, AssemblerNameWithOptionsFlowsIntoTheCommand) {
    // "myasm /l", blank included, from the command line, from the file, and
    // from the file with a bare -e on the command line, which keeps it; in
    // the file also wholly in double quotes, as on a command line.
    struct row {
        const char* file;
        words command_line;
    };
    const row rows[] = {{"", {"-emyasm /l", "game.asm"}},
                        {"-emyasm /l\n", {"game.asm"}},
                        {"-emyasm /l\n", {"-e", "game.asm"}},
                        {"-e\"myasm /l\"\r\n", {"game.asm"}},
                        {"/E\"myasm /l\"\n", {"game.asm"}}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.file);
        std::filesystem::remove(tools_ / "log");
        program_run run = run_with(r.file, r.command_line);
        EXPECT_EQ(run.exit_status, 0);
        ASSERT_EQ(assembler_calls().size(), 1u);
        EXPECT_EQ(assembler_calls()[0].arguments, (words{"/l", "__TMP__.ASM"}));
    }
}

// Each configuration, with `game.asm` (two lines, the second a JSR) converted
// under it, and what is left: the converted file's name and text, if kept,
// and whether the assembler ran.
struct configuration_case {
    std::string_view text;
    const char* kept_as;  // nullptr: no converted file is left
    bool macro_form;
    bool assembled;
};

TEST_F(ConfigurationFile, LinesActAsOptions) {
    const configuration_case cases[] = {
        {"-o", "__TMP__.ASM", false, false},
        {"-m\n-oout.asm", "out.asm", true, false},          // no final line end
        {"-m\n-oout.asm\n", "out.asm", true, false},        // LF
        {"-m\r\n-oout.asm\r\n", "out.asm", true, false},    // CR LF
        {" -m\n-oout.asm\n", "out.asm", false, false},      // a leading blank: skipped
        {"\t-m\n-o\n", "__TMP__.ASM", false, false},
        {"-m -e\n-o\n", "__TMP__.ASM", true, false},         // only -m takes effect
        {"other.asm\n-o\n", "__TMP__.ASM", false, false},    // a file name line: skipped
        {"; remark\n\n-o\n", "__TMP__.ASM", false, false},
        {"/E\n", nullptr, false, true},
        {"-e\n-e-\n", nullptr, false, false},                // a later line overrides
        {"-oab\x1A" "cd\n-e\n", "ab", false, false},          // Ctrl-Z ends the text
        {"-o\"out.asm\"\n", "out.asm", false, false},          // a value wholly in quotes loses them
        {"-o\"out\".asm\n", "\"out\".asm", false, false},      // others keep them
        {"-o\"\n", "\"", false, false},
        {std::string_view("-o\0ignored\n-m\n", 14), "__TMP__.ASM", true, false},  // a NUL ends its line
    };
    write_file(work_ / "game.asm", "\tRTS\n\tJSR\tsub\n");
    for (const configuration_case& row : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.text)));
        std::size_t calls_before = assembler_calls().size();
        program_run run = run_with(row.text, {"game.asm"});
        EXPECT_EQ(run.output, banner);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(assembler_calls().size() - calls_before, row.assembled ? 1u : 0u);
        if (row.kept_as) {
            EXPECT_EQ(read_file(work_ / row.kept_as),
                      row.macro_form ? "\tdb\t060h\r\n\tdbw\t020h,sub\r\n" : "\tdb\t060h\r\n\tdb\t020h\r\n\tdw\tsub\r\n");
        }
        std::set<std::string> expected{"game.asm"};
        if (row.kept_as) expected.insert(row.kept_as);
        if (row.assembled) expected.insert("game.obj");
        EXPECT_EQ(files(), expected);
        for (const std::string& name : files()) {
            if (name != "game.asm") std::filesystem::remove(work_ / name);
        }
    }
}

TEST_F(ConfigurationFile, A300CharacterLineIsTwoInputLines) {
    // The first 255 characters make an output name of 253; the 45 left over
    // are a line of their own that is skipped.
    std::string name(253, 'n');
    program_run run = run_with("-o" + name + std::string(45, 'x') + "\n", {"game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / name), converted_text);
}

TEST_F(ConfigurationFile, TheCommandLineComesAfterTheFile) {
    program_run run = run_with("-e\n", {"-oout.asm", "game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(assembler_calls().empty());
    EXPECT_EQ(files(), (names{"game.asm", "out.asm"}));
}

TEST_F(ConfigurationFile, ABadLineEndsTheRunBeforeTheCommandLine) {
    program_run run = run_with("-o\n-x\n", {"game.asm", "-?"});
    EXPECT_EQ(run.output, banner + usage);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(files(), names{"game.asm"});
    // The refusal names the file and its line.
    EXPECT_NE(run.errors.find("vokasm: -x: no such option ("), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("vokasm.ini, line 2)"), std::string::npos) << run.errors;
}

TEST_F(ConfigurationFile, TheInstructionSetIsAnOptionLikeTheOthers) {
    write_file(work_ / "stz.asm", "\tSTZ\t$flag\n");
    program_run run = run_with("-c65SC02\n-oout.asm\n", {"stz.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "out.asm"), "\tdb\t064h,offset flag\r\n");
    // The command line comes later and wins.
    run = run_with("-c65sc02\n-oout.asm\n", {"-c6502", "stz.asm"});
    EXPECT_EQ(read_file(work_ / "out.asm"), "\tSTZ\t$flag\r\n");
    // A set that does not exist ends the run before anything is converted.
    std::filesystem::remove(work_ / "out.asm");
    run = run_with("-cz80\n-oout.asm\n", {"stz.asm"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output, banner);
    EXPECT_NE(run.errors.find("-cz80: no such instruction set"), std::string::npos) << run.errors;
    EXPECT_FALSE(file_exists(work_ / "out.asm"));
}

TEST_F(ConfigurationFile, FoundBesideTheProgramFileByItsOwnName) {
    // A program file without an extension reads its name with ".ini" added,
    // in its own folder: a '.' in a folder name is never taken for the
    // extension ("my.tools/vokasm" once read "my.ini", outside the folder).
    std::filesystem::create_directory(home_ / "my.tools");
    std::filesystem::copy_file(program_, home_ / "my.tools" / "vokasm");
    write_file(home_ / "my.ini", "-x\n");
    write_file(home_ / "my.tools" / "vokasm.ini", "-oout.asm\n");
    program_run run = run_copy(home_ / "my.tools" / "vokasm", {"game.asm"});
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(files(), (names{"game.asm", "out.asm"}));
}

TEST_F(ConfigurationFile, ALinkIsFollowedToTheProgramFile) {
    // The path is the program file's own, not the name it was started under.
    write_file(home_ / "vokasm.ini", "-oout.asm\n");
    std::filesystem::create_symlink(home_ / "vokasm.exe", tools_ / "linked.exe");
    program_run run = run_copy(tools_ / "linked.exe", {"game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(files(), (names{"game.asm", "out.asm"}));
}

TEST_F(ConfigurationFile, TheUsersOwnFileComesAfterTheOneBesideTheProgram) {
    // $XDG_CONFIG_HOME/vokasm/vokasm.ini (the test's own folder here), after
    // the file beside the program and before the command line; a file in
    // the current folder is never read.
    std::filesystem::create_directories(tools_ / "config/vokasm");
    write_file(tools_ / "config/vokasm/vokasm.ini", "-emyasm\n");
    write_file(work_ / "vokasm.ini", "-x\n");
    program_run run = run_with("-okept.asm\n", {"game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    ASSERT_EQ(assembler_calls().size(), 1u);  // -o, then -e: kept and assembled
    EXPECT_EQ(assembler_calls()[0].arguments, words{"kept.asm"});
    EXPECT_EQ(read_file(work_ / "kept.asm"), converted_text);

    run = run_with("-okept.asm\n", {"-e-", "game.asm"});
    EXPECT_EQ(assembler_calls().size(), 1u);  // the command line has the last word

    // Without $XDG_CONFIG_HOME it is ~/.config/vokasm/vokasm.ini.
    std::filesystem::create_directories(home_ / ".config/vokasm");
    write_file(home_ / ".config/vokasm/vokasm.ini", "-o\n");
    write_file(home_ / "vokasm.ini", "");
    run = run_copy(home_ / "vokasm.exe", {"game.asm"}, true, {{"XDG_CONFIG_HOME", ""}, {"HOME", home_.path().string()}});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(file_exists(work_ / "__TMP__.ASM"));
}

}  // namespace
