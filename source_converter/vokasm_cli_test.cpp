// SPDX-License-Identifier: MIT
// The converter as a user runs it: the built program in a fresh folder, its
// standard output compared byte for byte, its exit status, and the files that
// exist afterwards.

#include "vokasm_cli_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

using namespace cli;

// A run and what it must leave: its standard output and standard error
// (nullptr: not looked at), its exit status, the files of the work folder,
// how many times the assembler ran, and some files' contents. Each row runs
// in a folder that holds game.asm and `extra`.
struct run_row {
    const char* what;
    words arguments;
    std::map<std::string, std::string> extra;
    std::string output;
    const char* errors;
    int exit_status;
    names files_left;
    std::size_t assembler_runs;
    std::map<std::string, std::string> contents;
};

class VokasmRuns : public VokasmCli {
protected:
    // The work folder as SetUp leaves it, for the next row.
    void start_afresh() {
        for (const auto& entry : std::filesystem::directory_iterator(work_.path())) std::filesystem::remove_all(entry);
        std::filesystem::remove(tools_ / "log");
        write_file(work_ / "game.asm", source_text);
    }

    void check_rows(const std::vector<run_row>& rows) {
        for (const run_row& row : rows) {
            SCOPED_TRACE(row.what);
            start_afresh();
            for (const auto& [name, text] : row.extra) {
                if (text == "/") {
                    std::filesystem::create_directory(work_ / name);
                } else {
                    write_file(work_ / name, text);
                }
            }
            program_run run = vokasm(row.arguments);
            EXPECT_EQ(run.output, row.output);
            if (row.errors != nullptr) {
                EXPECT_EQ(run.errors, row.errors);
            }
            EXPECT_EQ(run.exit_status, row.exit_status);
            EXPECT_EQ(files(), row.files_left);
            EXPECT_EQ(assembler_calls().size(), row.assembler_runs);
            for (const auto& [name, text] : row.contents) EXPECT_EQ(read_file(work_ / name), text) << name;
        }
    }
};

const std::string name_255(255, 'n');
const std::string nothing_kept =
    "vokasm: nothing is kept: each conversion was deleted again; -o keeps it, -e assembles it\n";

TEST_F(VokasmRuns, OptionsAndWhatTheyLeave) {
    const std::vector<run_row> rows = {
        {"valid options without sources write nothing", {"-o", "-e", "-m", "-Oout.asm"}, {}, banner, "", 0,
         {"game.asm"}, 0, {}},
        {"without options the converted file is deleted again", {"game.asm"}, {}, banner, nothing_kept.c_str(), 0,
         {"game.asm"}, 0, {{"game.asm", source_text}}},
        {"-o keeps it", {"-o", "game.asm"}, {}, banner, "", 0, {"game.asm", "__TMP__.ASM"}, 0,
         {{"__TMP__.ASM", converted_text}}},
        {"an option applies to earlier sources too", {"game.asm", "-oout.asm"}, {}, banner, "", 0,
         {"game.asm", "out.asm"}, 0, {{"out.asm", converted_text}}},
        {"a name of exactly 255 characters fits its field", {"-o" + name_255, "game.asm"}, {}, banner, "", 0,
         {"game.asm", name_255}, 0, {{name_255, converted_text}}},
        {"-e then -o: the later -o switches the assembler off", {"-e", "-o", "game.asm"}, {}, banner, "", 0,
         {"game.asm", "__TMP__.ASM"}, 0, {}},
        {"-o then -e: the assembler runs and the converted file stays", {"-o", "-e", "game.asm"}, {}, banner, "", 0,
         {"game.asm", "game.obj", "__TMP__.ASM"}, 1, {}},
        {"-e runs the assembler and deletes the converted file", {"-e", "game.asm"}, {}, banner, "", 0,
         {"game.asm", "game.obj"}, 1, {{"game.obj", "object of __TMP__.ASM\n"}}},
        {"E followed by a minus switches the run off", {"-emyasm", "-E-", "game.asm"}, {}, banner,
         nothing_kept.c_str(), 0, {"game.asm"}, 0, {}},
        {"so does -e- with more text", {"-emyasm", "-e-xyz", "game.asm"}, {}, banner, nothing_kept.c_str(), 0,
         {"game.asm"}, 0, {}},
        {"upper-case E", {"-Emyasm", "game.asm"}, {}, banner, "", 0, {"game.asm", "game.obj"}, 1, {}},
        {"two sources with -o leave the second's conversion", {"-o", "game.asm", "second.asm"},
         {{"second.asm", "\tNOP\n"}}, banner, "", 0, {"game.asm", "second.asm", "__TMP__.ASM"}, 0,
         {{"__TMP__.ASM", "\tdb\t0EAh\r\n"}}},
        {"-B and -D in upper case: the object and its dependency file in the folder", {"-Bout", "-D", "-e", "game.asm"},
         {{"out", "/"}}, banner, "", 0, {"game.asm", "out"}, 1,
         {{"out/game.obj", "object of __TMP__.ASM\n"}, {"out/game.d", "out/game.obj: game.asm\n"}}},
        {"-L in upper case: the line map beside the kept conversion", {"-L", "-ogame.mas", "game.asm"}, {}, banner, "",
         0, {"game.asm", "game.mas", "game.vlm"}, 0, {{"game.mas", "start:\tdb\t0A9h,1 ;#0\r\n\tdb\t060h ;#1\r\n"}}},
        {"an instruction set by -c, in either case", {"-C65C02", "-oout.asm", "stz.asm"},
         {{"stz.asm", "\tSTZ\t$flag\n"}}, banner, "", 0, {"game.asm", "stz.asm", "out.asm"}, 0,
         {{"out.asm", "\tdb\t064h,offset flag\r\n"}}},
        {"a later -c wins", {"-cw65c02", "-c6502", "-oout.asm", "stz.asm"}, {{"stz.asm", "\tSTZ\t$flag\n"}}, banner,
         "stz.asm:1: note: STZ is a 65C02 instruction: choose it with -c65sc02 or later\n", 0,
         {"game.asm", "stz.asm", "out.asm"}, 0, {{"out.asm", "\tSTZ\t$flag\r\n"}}},
    };
    check_rows(rows);
    // On this system an absolute path is a source, never an option: "/opt/..."
    // once set the output name to "pt/...".
    start_afresh();
    std::string absolute = (work_ / "game.asm").string();
    program_run run = vokasm({"-oout.asm", absolute});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "out.asm"), converted_text);
    // Option letters ignore case, and -m takes whatever follows it.
    write_file(work_ / "word.asm", "\tJSR\tsub\n");
    for (const char* macro : {"-M-", "-m", "-mx"}) {
        run = vokasm({"-oout.asm", macro, "word.asm"});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(read_file(work_ / "out.asm"), "\tdbw\t020h,sub\r\n") << macro;
    }
    // The assembler is called with the converted file's name; the shell
    // takes the ';' of "masm __TMP__.ASM;" as the end of a command.
    start_afresh();
    vokasm({"-e", "game.asm"});
    std::vector<assembler_call> calls = assembler_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, words{"__TMP__.ASM"});
    EXPECT_EQ(std::filesystem::path(calls[0].folder), work_.path());
}

const std::string usage_after_banner = banner + usage;

TEST_F(VokasmRuns, RefusalsAndWhatTheyLeave) {
    const std::vector<run_row> rows = {
        {"an option that does not exist", {"-x"}, {}, usage_after_banner,
         "vokasm: -x: no such option (on the command line)\n", 1, {"game.asm"}, 0, {}},
        {"even after the sources", {"game.asm", "-?"}, {}, usage_after_banner,
         "vokasm: -?: no such option (on the command line)\n", 1, {"game.asm"}, 0, {}},
        {"a lone minus", {"-"}, {}, usage_after_banner, "vokasm: -: no such option (on the command line)\n", 1,
         {"game.asm"}, 0, {}},
        {"-h", {"-h", "game.asm"}, {}, usage_after_banner, nullptr, 1, {"game.asm"}, 0, {}},
        {"a bad option after good ones", {"-o", "game.asm", "-e", "-X"}, {}, usage_after_banner, nullptr, 1,
         {"game.asm"}, 0, {}},
        {"a name too long for -o", {"-o" + std::string(256, 'n'), "game.asm"}, {}, usage_after_banner,
         "vokasm: -o: its name has more than 255 characters (on the command line)\n", 1, {"game.asm"}, 0, {}},
        {"a name too long for -e", {"-e" + std::string(256, 'n'), "game.asm"}, {}, usage_after_banner, nullptr, 1,
         {"game.asm"}, 0, {}},
        {"an instruction set that does not exist", {"-c6510", "-o", "game.asm"}, {}, banner,
         "vokasm: -c6510: no such instruction set (on the command line); the sets are 6502, 65sc02, 65c02 and w65c02\n", 1,
         {"game.asm"}, 0, {}},
        {"a missing source between two good ones stops the run", {"-o", "-e", "game.asm", "missing.asm", "third.asm"},
         {{"third.asm", "\tNOP\n"}}, banner + "Cannot open 'missing.asm'\r\n",
         "vokasm: missing.asm: No such file or directory\n", 1, {"game.asm", "game.obj", "third.asm", "__TMP__.ASM"},
         1, {{"__TMP__.ASM", converted_text}}},
        {"a folder is no source", {"-o", "folder.asm"}, {{"folder.asm", "/"}}, banner + "Cannot open 'folder.asm'\r\n",
         "vokasm: folder.asm: Is a directory\n", 1, {"game.asm", "folder.asm"}, 0, {}},
        {"a converted file that cannot be created", {"-onowhere/out.asm", "game.asm"}, {},
         banner + "Cannot open 'nowhere/out.asm' file\r\n", "vokasm: nowhere/out.asm: No such file or directory\n",
         1, {"game.asm"}, 0, {}},
        {"the default converted file a folder", {"game.asm", "game.asm"}, {{"__TMP__.ASM", "/"}},
         banner + "Cannot open '__TMP__.ASM' file\r\n", "vokasm: __TMP__.ASM: Is a directory\n", 1,
         {"game.asm", "__TMP__.ASM"}, 0, {}},
        {"a source that does not exist, named with an absolute path", {"/etc/x/game.asm", "game.asm"}, {},
         banner + "Cannot open '/etc/x/game.asm'\r\n", nullptr, 1, {"game.asm"}, 0, {}},
        {"a converted file named as another source: refused before anything", {"-ogame.asm", "lib.asm", "game.asm"},
         {{"lib.asm", "\tNOP\n"}}, banner + "Cannot open 'game.asm' file\r\n", "", 1, {"game.asm", "lib.asm"}, 0,
         {{"game.asm", source_text}}},
        {"a converted file named as its own source", {"-ogame.asm", "-e", "game.asm"}, {},
         banner + "Cannot open 'game.asm' file\r\n", "", 1, {"game.asm"}, 0, {{"game.asm", source_text}}},
        {"the same by another spelling", {"-o./game.asm", "-e", "game.asm"}, {},
         banner + "Cannot open './game.asm' file\r\n", "", 1, {"game.asm"}, 0, {{"game.asm", source_text}}},
        {"an object file that would be the converted file: refused before anything", {"-ox.obj", "-e", "game.asm"},
         {}, banner + "Cannot open 'x.obj' file\r\n",
         "vokasm: 'x.obj' would be both the converted file and the object file 'x.obj', whose name is cleared before "
         "the assembler runs; give -o another name\n",
         1, {"game.asm"}, 0, {}},
        {"a failed write: reported, and nothing is left", {"-o/dev/full", "-e", "game.asm", "second.asm"},
         {{"second.asm", "\tNOP\n"}}, banner + "Cannot write '/dev/full' file\r\n",
         "vokasm: /dev/full: No space left on device\n", 1, {"game.asm", "second.asm"}, 0,
         {{"game.asm", source_text}}},
        {"a read failure deletes the converted file even under -o", {"-o", "-e", "/proc/self/mem"}, {},
         banner + "\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x83\x47\x83\x89\x81\x5B line:0\r\n", nullptr, 1,
         {"game.asm"}, 0, {}},
    };
    check_rows(rows);
    // A device is never deleted.
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    // A link to the source is the source.
    start_afresh();
    std::filesystem::create_symlink("game.asm", work_ / "link.asm");
    program_run run = vokasm({"-olink.asm", "-e", "game.asm"});
    EXPECT_EQ(run.output, banner + "Cannot open 'link.asm' file\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / "game.asm"), source_text);
    // A converted file that is the source's object file by a link.
    start_afresh();
    write_file(work_ / "game.obj", "older object\n");
    std::filesystem::create_symlink("game.obj", work_ / "converted");
    run = vokasm({"-oconverted", "-e", "game.asm"});
    EXPECT_EQ(run.output, banner + "Cannot open 'converted' file\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / "game.obj"), "older object\n");
}

TEST_F(VokasmCli, ALinkPutUnderTheConvertersOwnNamesIsNeverFollowed) {
    // In a folder that others may write, someone puts links under the
    // default names of the converted file and the object, one to a file of
    // the user's and one to where a file of the user's would be made. The
    // converter makes both names anew: neither file is written, and the
    // links themselves go. A name that -o gives is the user's own choice,
    // and is written through its link.
    struct link_case {
        words arguments;
        names files_left;
        const char* kept;  // a file left with the conversion, or nullptr
    };
    const link_case cases[] = {
        // Without the assembler the object's name is left as it stands.
        {{"game.asm"}, {"game.asm", "__TMP__.obj"}, nullptr},
        {{"-o", "game.asm"}, {"game.asm", "__TMP__.ASM", "__TMP__.obj"}, "__TMP__.ASM"},
        {{"-e", "game.asm"}, {"game.asm", "game.obj"}, nullptr},
        {{"-o", "-e", "game.asm"}, {"game.asm", "game.obj", "__TMP__.ASM"}, "__TMP__.ASM"},
    };
    for (bool hard : {false, true}) {
        for (const link_case& row : cases) {
            SCOPED_TRACE(row.arguments[0] + (hard ? " (hard link)" : ""));
            write_file(tools_ / "victim", "the user's own\n");
            if (hard) {
                std::filesystem::create_hard_link(tools_ / "victim", work_ / "__TMP__.ASM");
            } else {
                std::filesystem::create_symlink(tools_ / "victim", work_ / "__TMP__.ASM");
            }
            std::filesystem::create_symlink(tools_ / "made", work_ / "__TMP__.obj");
            program_run run = vokasm(row.arguments);
            EXPECT_EQ(run.exit_status, 0);
            EXPECT_EQ(read_file(tools_ / "victim"), "the user's own\n");
            EXPECT_FALSE(file_exists(tools_ / "made"));
            EXPECT_EQ(files(), row.files_left);
            if (row.kept != nullptr) {
                EXPECT_FALSE(std::filesystem::is_symlink(work_ / row.kept));
                EXPECT_EQ(read_file(work_ / row.kept), converted_text);
            }
            for (const char* name : {"__TMP__.ASM", "__TMP__.obj", "game.obj"}) std::filesystem::remove(work_ / name);
        }
    }
    std::filesystem::create_symlink(tools_ / "victim", work_ / "kept.mas");
    program_run run = vokasm({"-okept.mas", "game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(tools_ / "victim"), converted_text);
}

TEST_F(VokasmCli, StandardOutputThatCannotBeWrittenFailsTheRun) {
    program_run run = run_program(program_, {"-oout.asm", "game.asm"}, work_.path(), {}, "/dev/full");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, "vokasm: standard output could not be written\n");
    EXPECT_EQ(read_file(work_ / "out.asm"), converted_text);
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
        for (const char* part : {"-o[file]", "-e[exe]", "-e-", "-m", "-bFOLDER", "--version", "vokasm.ini",
                                 "~/.config/vokasm/vokasm.ini", "jwlink option quiet disable 1014 format raw bin",
                                 "com2vok", "man vokasm"}) {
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

}  // namespace
