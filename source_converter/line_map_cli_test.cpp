// SPDX-License-Identifier: MIT
// vokasm -l through the built program: the line map beside each source, and
// with -e the assembler's listing kept beside it, or the run failed.

#include "vokasm_cli_fixture.h"

namespace {

using namespace cli;

// The runs that complete, and the files that they leave.
TEST_F(VokasmCli, LineMapsAndListingsBesideTheSources) {
    struct row {
        const char* what;
        words arguments;
        names left;
    };
    const row rows[] = {
        {"-o: the line map beside the source", {"-l", "-ogame.mas", "game.asm"}, {"game.asm", "game.mas", "game.vlm"}},
        {"upper case", {"-L", "-o", "game.asm"}, {"game.asm", "__TMP__.ASM", "game.vlm"}},
        {"-e: the listing as game.als", {"-l", "-e", "game.asm"}, {"game.asm", "game.obj", "game.vlm", "game.als"}},
        {"neither -o nor -e", {"-l", "game.asm"}, {"game.asm", "game.vlm"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const std::string& name : files()) {
            if (name != "game.asm") std::filesystem::remove(work_ / name);
        }
        program_run run = run_copy(program_, r.arguments, true, {{"STANDIN_LISTING", "1"}});
        EXPECT_EQ(run.exit_status, 0) << run.errors;
        EXPECT_EQ(files(), r.left);
        EXPECT_EQ(read_file(work_ / "game.vlm").substr(0, 19), "vokasm line map 1\r\n");
    }
    EXPECT_EQ(read_file(work_ / "game.asm"), source_text);
}

// With -b the line map and the listing stand beside the object, in the
// folder; a converted file named in another folder leaves its listing
// where the assembler runs, as JWasm and UASM write it.
TEST_F(VokasmCli, LineMapsAndListingsBesideTheObjects) {
    std::filesystem::create_directory(work_ / "out");
    std::filesystem::create_directory(work_ / "src");
    write_file(work_ / "src" / "game.asm", source_text);
    program_run run = run_copy(program_, {"-bout", "-l", "-e", "src/game.asm"}, true, {{"STANDIN_LISTING", "1"}});
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(file_names(work_ / "out"), (names{"game.als", "game.obj", "game.vlm"}));
    EXPECT_EQ(file_names(work_ / "src"), (names{"game.asm"}));
    run = run_copy(program_, {"-osrc/x.mas", "-e", "-l", "game.asm"}, true, {{"STANDIN_LISTING", "1"}});
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(read_file(work_ / "game.als"), "listing of src/x.mas\n");
}

TEST_F(VokasmCli, ListingKeptFromEachAssemblerRun) {
    write_file(work_ / "sub.asm", source_text);
    program_run run = run_copy(program_, {"-e", "-l", "game.asm", "sub.asm"}, true, {{"STANDIN_LISTING", "1"}});
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(read_file(work_ / "game.als"), "listing of __TMP__.ASM\n");
    EXPECT_EQ(files(), (names{"game.asm", "game.obj", "game.vlm", "game.als", "sub.asm", "sub.obj", "sub.vlm", "sub.als"}));
}

// -l in the configuration file beside the program, as on the command line.
TEST_F(VokasmCli, LineMapFromTheConfigurationFile) {
    std::filesystem::create_directory(tools_ / "bin");
    std::filesystem::copy_file(program_, tools_ / "bin" / "vokasm");
    write_file(tools_ / "bin" / "vokasm.ini", "-l\r\n");
    program_run run = run_copy(tools_ / "bin" / "vokasm", {"-o", "game.asm"});
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(files(), (names{"game.asm", "__TMP__.ASM", "game.vlm"}));
}

// The runs that fail, what they say and what they leave.
TEST_F(VokasmCli, LineMapRefusals) {
    struct row {
        const char* what;
        words arguments;
        bool listing;       // the stand-in writes the listing
        std::string output;
        std::string errors;
        names left;
    };
    const row rows[] = {
        {"an assembler that writes no listing",
         {"-l", "-e", "game.asm"},
         false,
         banner,
         "vokasm: assembling 'game.asm' failed (it left no listing '__TMP__.lst'; with -l the assembler is to write "
         "one: add -Fl to its command)\n",
         {"game.asm"}},
        {"-l takes no value",
         {"-lgame.map", "game.asm"},
         true,
         banner,
         "vokasm: -lgame.map: -l takes no value; each source's line map is named after it, with .vlm (on the command "
         "line)\n",
         {"game.asm"}},
        {"a line map that would be a source",
         {"-l", "-o", "game.asm", "game.vlm"},
         true,
         banner + "Cannot open 'game.vlm' file\r\n",
         "vokasm: 'game.vlm' is a source or the converted file, and -l would write a line map or a listing over it\n",
         {"game.asm", "game.vlm"}},
        {"a listing that would be the converted file",
         {"-l", "-ogame.als", "game.asm"},
         true,
         banner + "Cannot open 'game.als' file\r\n",
         "vokasm: 'game.als' is a source or the converted file, and -l would write a line map or a listing over it\n",
         {"game.asm"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const std::string& name : files()) {
            if (name != "game.asm") std::filesystem::remove(work_ / name);
        }
        if (r.left.count("game.vlm") != 0) write_file(work_ / "game.vlm", "a source\n");
        std::map<std::string, std::string> settings;
        if (r.listing) settings["STANDIN_LISTING"] = "1";
        program_run run = run_copy(program_, r.arguments, true, settings);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.output.substr(0, r.output.size()), r.output);
        EXPECT_EQ(run.errors, r.errors);
        EXPECT_EQ(files(), r.left);
    }
}

}  // namespace
