// The assembler run and the naming of the object file, through the built
// program and a stand-in assembler that records how it was started.

#include "vokasm_cli_fixture.h"

namespace {

using namespace cli;

TEST_F(VokasmCli, ObjectFileTakesTheSourcesName) {
    struct row {
        const char* source;  // as given on the command line
        const char* target;  // where the object file ends up
    };
    const row rows[] = {
        {"game", "game.obj"},
        {"sub/game.asm", "sub/game.obj"},  // moves into the source's folder
        {"v1.0/game", "v1.obj"},           // the last '.' of the whole name counts
    };
    std::filesystem::create_directory(work_ / "sub");
    std::filesystem::create_directory(work_ / "v1.0");
    for (const row& r : rows) {
        SCOPED_TRACE(r.source);
        write_file(work_ / r.source, source_text);
        program_run run = vokasm({"-e", r.source});
        EXPECT_EQ(run.output, banner);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(read_file(work_ / r.target), "object of __TMP__.ASM\n");
        EXPECT_FALSE(file_exists(work_ / "__TMP__.obj"));
        EXPECT_FALSE(file_exists(work_ / "__TMP__.ASM"));
    }
}

TEST_F(VokasmCli, OutputNameGivesTheCommandAndTheObjectName) {
    // An output name without '.', and one with an extension of its own case.
    for (const char* output : {"out", "OUT.TMP"}) {
        SCOPED_TRACE(output);
        program_run run = vokasm({std::string("-o") + output, "-e", "game.asm"});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(assembler_calls().back().arguments, words{output});
        EXPECT_EQ(read_file(work_ / "game.obj"), std::string("object of ") + output + "\n");
        EXPECT_EQ(files(), (names{"game.asm", "game.obj", output}));
        std::filesystem::remove(work_ / output);
    }
}

TEST_F(VokasmCli, AssemblerNameMayCarryOptions) {
    program_run run = vokasm({"-emyasm /l", "game.asm"});
    EXPECT_EQ(run.exit_status, 0);
    ASSERT_EQ(assembler_calls().size(), 1u);
    EXPECT_EQ(assembler_calls()[0].arguments, (words{"/l", "__TMP__.ASM"}));
}

TEST_F(VokasmCli, CommandsOfMoreThan123CharactersAreNotStarted) {
    // "myasm", blanks, "__TMP__.ASM" and ';': 123 characters in all, then 124.
    for (std::size_t length : {123u, 124u}) {
        SCOPED_TRACE(length);
        std::string name = "myasm" + std::string(length - 5 - 13, ' ');
        write_file(work_ / "game.obj", "older object\n");
        program_run run = vokasm({"-e" + name, "game.asm"});
        EXPECT_EQ(run.exit_status, 0);
        if (length == 123) {
            EXPECT_EQ(assembler_calls().size(), 1u);
            EXPECT_EQ(read_file(work_ / "game.obj"), "object of __TMP__.ASM\n");
        } else {
            EXPECT_EQ(assembler_calls().size(), 1u);  // still only the first
            // The naming steps ran all the same: the older object is gone.
            EXPECT_FALSE(file_exists(work_ / "game.obj"));
        }
    }
}

TEST_F(VokasmCli, AnAssemblerThatWritesNoObjectLeavesNoOlderOne) {
    write_file(work_ / "game.obj", "older object\n");
    program_run run = vokasm({"-e", "game.asm"}, false);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(assembler_calls().size(), 1u);
    EXPECT_EQ(files(), names{"game.asm"});
}

TEST_F(VokasmCli, TwoSourcesAreAssembledInTurn) {
    write_file(work_ / "a.asm", "\tNOP\n");
    write_file(work_ / "b.asm", "\tTAX\n");
    program_run run = vokasm({"a.asm", "-e", "b.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(assembler_calls().size(), 2u);
    EXPECT_EQ(files(), (names{"a.asm", "a.obj", "b.asm", "b.obj", "game.asm"}));
}

TEST_F(VokasmCli, AnObjectThatAlreadyHasItsFinalNameStays) {
    // game.asm with the output name game.mas: both names give game.obj, also
    // when spelt differently.
    for (const char* output : {"-ogame.mas", "-o./game.mas"}) {
        SCOPED_TRACE(output);
        program_run run = vokasm({output, "-e", "game.asm"});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(read_file(work_ / "game.obj"), "object of " + std::string(output + 2) + "\n");
        std::filesystem::remove(work_ / "game.obj");
    }
}

TEST_F(VokasmCli, ASourceNamedLikeItsObjectIsNeverDeleted) {
    write_file(work_ / "game.obj", source_text);
    program_run run = vokasm({"-e", "game.obj"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(assembler_calls().size(), 1u);
    EXPECT_EQ(read_file(work_ / "game.obj"), source_text);
    EXPECT_EQ(read_file(work_ / "__TMP__.obj"), "object of __TMP__.ASM\n");
}

}  // namespace
