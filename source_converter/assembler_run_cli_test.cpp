// SPDX-License-Identifier: MIT
// The assembler run and the naming of the object file, through the built
// program and a stand-in assembler that records how it was started.

#include <signal.h>

#include <chrono>
#include <future>
#include <thread>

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
        {"v1.0/game", "v1.0/game.obj"},    // a '.' in a folder part never counts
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

TEST_F(VokasmCli, CommandsOfMoreThan123CharactersAreNotStarted) {
    // "myasm", blanks, "__TMP__.ASM" and ';': 123 characters in all, then 124.
    for (std::size_t length : {123u, 124u}) {
        SCOPED_TRACE(length);
        std::string name = "myasm" + std::string(length - 5 - 13, ' ');
        write_file(work_ / "game.obj", "older object\n");
        program_run run = vokasm({"-e" + name, "game.asm"});
        if (length == 123) {
            EXPECT_EQ(run.exit_status, 0);
            EXPECT_EQ(run.errors, "");
            EXPECT_EQ(assembler_calls().size(), 1u);
            EXPECT_EQ(read_file(work_ / "game.obj"), "object of __TMP__.ASM\n");
        } else {
            EXPECT_EQ(run.exit_status, 1);
            EXPECT_EQ(run.errors, "vokasm: the assembler command has more than 123 characters and was not run\n");
            EXPECT_EQ(assembler_calls().size(), 1u);  // still only the first
            // The naming steps ran all the same: the older object is gone.
            EXPECT_FALSE(file_exists(work_ / "game.obj"));
        }
    }
}

TEST_F(VokasmCli, AnAssemblerThatWritesNoObjectLeavesNoOlderOne) {
    write_file(work_ / "game.obj", "older object\n");
    program_run run = vokasm({"-e", "game.asm"}, false);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, "vokasm: the assembler left no object file '__TMP__.obj'\n");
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

TEST_F(VokasmCli, AFileNamedAsASourceIsNeverDeletedByTheNaming) {
    // A source whose own name ends in ".obj"; and "a.asm a.obj", where a.asm's
    // object name is the other source. Each object keeps its name, and the
    // run fails.
    const char* sources[][2] = {{"game.obj", nullptr}, {"a.asm", "a.obj"}};
    for (const auto& names_given : sources) {
        SCOPED_TRACE(names_given[0]);
        words arguments{"-e"};
        for (const char* name : names_given) {
            if (name == nullptr) continue;
            write_file(work_ / name, source_text);
            arguments.push_back(name);
        }
        const char* protected_name = names_given[1] ? names_given[1] : names_given[0];
        program_run run = vokasm(arguments);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(read_file(work_ / protected_name), source_text);
        EXPECT_EQ(read_file(work_ / "__TMP__.obj"), "object of __TMP__.ASM\n");
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n') + 1),
                  "vokasm: '" + std::string(protected_name) +
                      "' is named as a source, so the object file keeps the name '__TMP__.obj'\n");
        std::filesystem::remove(work_ / "__TMP__.obj");
    }
}

TEST_F(VokasmCli, AFailedAssemblerRunFailsTheRunAndLaterSourcesGoOn) {
    struct failure_case {
        const char* assembler;
        std::map<std::string, std::string> environment;
        const char* said;  // what vokasm itself says, if anything
    };
    const failure_case cases[] = {
        {"-e", {{"STANDIN_EXIT", "2"}}, ""},                 // the assembler found errors and said so
        {"-eno-such-assembler", {}, ""},                      // the shell says it is not found
        {"-e", {{"STANDIN_NO_OBJECT", "1"}}, "vokasm: the assembler left no object file '__TMP__.obj'\n"},
    };
    write_file(work_ / "b.asm", "\tNOP\n");
    for (const failure_case& row : cases) {
        SCOPED_TRACE(row.assembler);
        program_run run = run_copy(program_, {row.assembler, "game.asm", "b.asm"}, true, row.environment);
        EXPECT_EQ(run.output, banner);
        EXPECT_EQ(run.exit_status, 1);
        // Each line twice: once for each source.
        if (std::string(row.assembler) == "-e") {
            EXPECT_EQ(run.errors, std::string(row.said) + row.said);
        }
        // An object that a failing assembler wrote is named all the same.
        bool objects = row.environment.count("STANDIN_EXIT") != 0;
        names expected = objects ? names{"game.asm", "game.obj", "b.asm", "b.obj"} : names{"game.asm", "b.asm"};
        EXPECT_EQ(files(), expected);
    }
    // The assembler ran for both sources each time it could be found.
    EXPECT_EQ(assembler_calls().size(), 4u);
}

TEST_F(VokasmCli, ACommandInterpreterKilledByAnotherSignalFailsThatSourceOnly) {
    // The stand-in ends the shell that runs it with SIGTERM: that source has
    // failed, and the next one is still converted and assembled.
    write_file(work_ / "b.asm", "\tNOP\n");
    program_run run = run_copy(program_, {"-e", "game.asm", "b.asm"}, true, {{"STANDIN_KILL_SHELL", "TERM"}});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.errors, "vokasm: the command interpreter was ended by signal 15\n"
                          "vokasm: the command interpreter was ended by signal 15\n");
    EXPECT_EQ(assembler_calls().size(), 2u);
}

TEST_F(VokasmCli, AFailedRenameFailsTheRun) {
    // The object's name is taken by a folder that is not empty, which no
    // rename can replace, not even one by root.
    std::filesystem::create_directories(work_ / "sub/game.obj/x");
    write_file(work_ / "sub/game.asm", source_text);
    program_run run = vokasm({"-e", "sub/game.asm"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, "vokasm: '__TMP__.obj' could not be renamed to 'sub/game.obj'\n");
    EXPECT_TRUE(std::filesystem::is_directory(work_ / "sub/game.obj/x"));
}

TEST_F(VokasmCli, AnInterruptedAssemblerRunEndsTheRunByTheSameSignal) {
    write_file(work_ / "b.asm", "\tNOP\n");
    write_file(work_ / "game.obj", "older object\n");
    for (int signal_number : {SIGINT, SIGQUIT}) {
        SCOPED_TRACE(signal_number);
        program_run run = run_interrupted(signal_number, {"-e", "game.asm", "b.asm"});
        EXPECT_EQ(run.end_signal, signal_number);
        EXPECT_EQ(run.output, banner);
        // One source was under way; nothing of it is left, and b.asm was
        // never converted.
        EXPECT_EQ(assembler_calls().size(), 1u);
        EXPECT_EQ(files(), (names{"game.asm", "b.asm"}));
        std::filesystem::remove(tools_ / "log");
    }
}

TEST_F(VokasmCli, TwoRunsInOneFolderTakeTurns) {
    // Both use __TMP__.ASM and __TMP__.obj; the stand-in takes a second, and
    // its object holds the text that it was given.
    write_file(work_ / "a.asm", "\tNOP\n");
    write_file(work_ / "b.asm", "\tTAX\n");
    std::map<std::string, std::string> slow{{"STANDIN_SLEEP", "1"}, {"STANDIN_COPY", "1"}};
    auto first = std::async(std::launch::async, [&] { return run_copy(program_, {"-e", "a.asm"}, true, slow); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    program_run second = run_copy(program_, {"-e", "b.asm"}, true, slow);
    program_run first_run = first.get();
    EXPECT_EQ(first_run.exit_status, 0);
    EXPECT_EQ(second.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "a.obj"), "object of __TMP__.ASM\n\tdb\t0EAh\r\n");
    EXPECT_EQ(read_file(work_ / "b.obj"), "object of __TMP__.ASM\n\tdb\t0AAh\r\n");
    EXPECT_EQ(files(), (names{"a.asm", "a.obj", "b.asm", "b.obj", "game.asm"}));
}

}  // namespace
