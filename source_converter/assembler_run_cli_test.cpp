// SPDX-License-Identifier: MIT
// The assembler run and the naming of the object file, through the built
// program and a stand-in assembler that records how it was started.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

TEST_F(VokasmCli, AFolderOfItsOwnForTheConvertedFileAndTheObjects) {
    // -bFOLDER: the converted file and the objects go there, and the
    // assembler runs there on the plain converted file's name, so that the
    // command stays short, also for a folder with blanks. An object is
    // named after its source's file name: src/main.asm gives FOLDER/main.obj.
    // The assembler finds include files from there as from the current
    // folder: INCLUDE names the current folder, the source's folder and
    // INCLUDE's own folders, made absolute.
    std::filesystem::create_directories(work_ / "src");
    std::filesystem::create_directories(work_ / "out dir");
    write_file(work_ / "src/main.asm", source_text);
    std::string here = work_.path().string();
    struct folder_case {
        words arguments;
        const char* folder;
        names in_folder;
        std::map<std::string, std::string> contents;  // in the folder
    };
    const folder_case cases[] = {
        {{"-bout dir", "-e", "src/main.asm"}, "out dir", {"main.obj"}, {{"main.obj", "object of __TMP__.ASM\n"}}},
        {{"-bout dir/", "-e", "game.asm"}, "out dir", {"game.obj"}, {}},
        {{"-bout dir", "-okept.mas", "-e", "game.asm"}, "out dir", {"game.obj", "kept.mas"},
         {{"kept.mas", converted_text}, {"game.obj", "object of kept.mas\n"}}},
        {{"-bout dir", "-okept.mas", "game.asm"}, "out dir", {"kept.mas"}, {{"kept.mas", converted_text}}},
        // -b alone: beside the sources again.
        {{"-bout dir", "-b", "-e", "src/main.asm"}, "src", {"main.asm", "main.obj"}, {}},
    };
    std::map<std::string, std::string> environment{
        {"STANDIN_RUN", "printf 'include=%s\\n' \"$INCLUDE\" >>\"$STANDIN_LOG\""}, {"INCLUDE", "inc:/usr/share/x"}};
    for (const folder_case& row : cases) {
        SCOPED_TRACE(row.arguments[0] + " " + row.arguments[1]);
        std::filesystem::remove(tools_ / "log");
        for (const char* name : {"main.obj", "game.obj", "kept.mas"}) {
            std::filesystem::remove(work_ / "out dir" / name);
            std::filesystem::remove(work_ / "src" / name);
        }
        program_run run = run_copy(program_, row.arguments, true, environment);
        EXPECT_EQ(run.output, banner);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(file_names(work_ / row.folder), row.in_folder);
        EXPECT_EQ(files(), (names{"game.asm", "out dir", "src"}));
        for (const auto& [name, text] : row.contents) EXPECT_EQ(read_file(work_ / row.folder / name), text);
        std::vector<assembler_call> calls = assembler_calls();
        if (row.arguments.back() == "src/main.asm" && std::string(row.folder) == "src") {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].folder, here);
            continue;
        }
        if (std::find(row.arguments.begin(), row.arguments.end(), "-e") == row.arguments.end()) continue;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].folder, (work_ / "out dir").string());
        EXPECT_EQ(calls[0].arguments.back(), row.contents.count("kept.mas") != 0 ? "kept.mas" : "__TMP__.ASM");
        std::string source_folder = row.arguments.back() == "src/main.asm" ? here + "/src" : here;
        EXPECT_NE(read_file(tools_ / "log").find("include=" + here + ":" + source_folder + ":" + here +
                                                 "/inc:/usr/share/x\n"),
                  std::string::npos)
            << read_file(tools_ / "log");
    }
}

TEST_F(VokasmCli, DashDWritesAMakeDependencyFileBesideEachObject) {
    // The object depends on its source and on every file that the
    // conversion included, found as the assembler finds them, blanks and
    // '$' written for make; each included file gets an empty rule. No
    // dependency file comes of a failed run.
    std::filesystem::create_directories(work_ / "src/lib");
    std::filesystem::create_directories(work_ / "inc");
    std::filesystem::create_directories(work_ / "build");
    write_file(work_ / "src/main.asm", "\tinclude\t<lib/a b.inc>\n\tinclude\tcell$.inc\n\tRTS\n");
    write_file(work_ / "src/lib/a b.inc", "\tinclude\tnested.inc\n");
    write_file(work_ / "src/lib/nested.inc", "\tNOP\n");
    write_file(work_ / "inc/cell$.inc", "cell\tequ\t10h\n");
    std::map<std::string, std::string> environment{{"INCLUDE", "inc"}};
    const std::string includes = " src/lib/a\\ b.inc src/lib/nested.inc inc/cell$$.inc\n\n"
                                 "src/lib/a\\ b.inc:\n\nsrc/lib/nested.inc:\n\ninc/cell$$.inc:\n";
    program_run run = run_copy(program_, {"-d", "-e", "src/main.asm", "game.asm"}, true, environment);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "src/main.d"), "src/main.obj: src/main.asm" + includes);
    EXPECT_EQ(read_file(work_ / "game.d"), "game.obj: game.asm\n");

    run = run_copy(program_, {"-bbuild", "-d", "-e", "src/main.asm"}, true, environment);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(work_ / "build/main.d"), "build/main.obj: src/main.asm" + includes);
    EXPECT_EQ(file_names(work_ / "build"), (names{"main.d", "main.obj"}));

    std::filesystem::remove(work_ / "game.d");
    environment["STANDIN_EXIT"] = "1";
    run = run_copy(program_, {"-d", "-e", "game.asm"}, true, environment);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_FALSE(file_exists(work_ / "game.d"));
    // A dependency file that would be a source is refused before anything.
    write_file(work_ / "game.d", "a source\n");
    run = vokasm({"-d", "-e", "game.asm", "game.d"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, "vokasm: 'game.d', the dependency file of 'game.asm', is named as a source or is the "
                          "converted file\n");
    EXPECT_EQ(read_file(work_ / "game.d"), "a source\n");
}

TEST_F(VokasmCli, AFolderOfItsOwnThatCannotHoldTheFilesIsRefused) {
    // Two sources of one file name from two folders would have one object
    // file there: refused before anything is converted. A folder that does
    // not exist gives no converted file.
    std::filesystem::create_directories(work_ / "a");
    std::filesystem::create_directories(work_ / "b");
    std::filesystem::create_directories(work_ / "build");
    write_file(work_ / "a/main.asm", source_text);
    write_file(work_ / "b/main.asm", source_text);
    program_run run = vokasm({"-bbuild", "-e", "a/main.asm", "b/main.asm"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output, banner);
    EXPECT_EQ(run.errors, "vokasm: 'a/main.asm' and 'b/main.asm' would have one object file, 'build/main.obj'; "
                          "assemble them in runs of their own or rename one\n");
    EXPECT_EQ(file_names(work_ / "build"), names{});
    EXPECT_TRUE(assembler_calls().empty());
    // The same source twice is assembled twice.
    run = vokasm({"-bbuild", "-e", "a/main.asm", "./a/main.asm"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(assembler_calls().size(), 2u);

    run = vokasm({"-bnowhere", "-e", "game.asm"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.output, banner + "Cannot open 'nowhere/__TMP__.ASM' file\r\n");
    EXPECT_EQ(run.errors, "vokasm: nowhere/__TMP__.ASM: No such file or directory\n");
    EXPECT_EQ(files(), (names{"a", "b", "build", "game.asm"}));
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
            EXPECT_EQ(run.errors,
                      "vokasm: assembling 'game.asm' failed (the command has more than 123 characters and was not "
                      "run)\n");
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
    EXPECT_EQ(run.errors, "vokasm: assembling 'game.asm' failed (it left no object file '__TMP__.obj')\n");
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
                  "vokasm: assembling '" + std::string(names_given[0]) + "' failed ('" + protected_name +
                      "' is named as a source, so the object file keeps the name '__TMP__.obj')\n");
        std::filesystem::remove(work_ / "__TMP__.obj");
    }
}

TEST_F(VokasmCli, AFailedAssemblerRunFailsTheRunAndLaterSourcesGoOn) {
    // Each failure names its source; the later source is still converted and
    // assembled; an object that a failing assembler wrote is never named.
    struct failure_case {
        const char* assembler;
        std::map<std::string, std::string> environment;
        const char* why;  // what vokasm says went wrong
    };
    const failure_case cases[] = {
        {"-e", {{"STANDIN_EXIT", "2"}}, "exit status 2"},  // the assembler found errors and said so
        {"-eno-such-assembler", {}, "the assembler 'no-such-assembler' was not found; it is named by -e on the command line"},
        {"-e", {{"STANDIN_NO_OBJECT", "1"}}, "it left no object file '__TMP__.obj'"},
        // The stand-in ends the shell that runs it with SIGTERM.
        {"-e", {{"STANDIN_KILL_SHELL", "TERM"}}, "signal 15"},
    };
    write_file(work_ / "b.asm", "\tNOP\n");
    for (const failure_case& row : cases) {
        SCOPED_TRACE(row.assembler + std::string(" ") + row.why);
        std::filesystem::remove(tools_ / "log");
        program_run run = run_copy(program_, {row.assembler, "game.asm", "b.asm"}, true, row.environment);
        EXPECT_EQ(run.output, banner);
        EXPECT_EQ(run.exit_status, 1);
        std::string said = run.errors;
        if (std::string(row.assembler) == "-e") {
            EXPECT_EQ(said, "vokasm: assembling 'game.asm' failed (" + std::string(row.why) +
                                ")\nvokasm: assembling 'b.asm' failed (" + row.why + ")\n");
            EXPECT_EQ(assembler_calls().size(), 2u);
        } else {
            // The shell's own word comes first.
            EXPECT_NE(said.find("vokasm: assembling 'b.asm' failed (" + std::string(row.why) + ")\n"), std::string::npos);
        }
        EXPECT_EQ(files(), (names{"game.asm", "b.asm"}));
    }
}

TEST_F(VokasmCli, TheAssemblersFileOfMessagesGoesOnceTheyAreShown) {
    // JWasm and UASM write their messages into __TMP__.err too, with the
    // converted file's lines; vokasm has shown them with the source's. The
    // file goes after the run, failed or not; a file of the user's under
    // that name that the assembler leaves as it stands stays.
    struct messages_case {
        words arguments;
        std::map<std::string, std::string> environment;
        std::map<std::string, std::string> before;
        names files_left;
        std::map<std::string, std::string> contents{};
    };
    const messages_case cases[] = {
        {{"-e", "game.asm"}, {{"STANDIN_ERRORS", "E"}, {"STANDIN_EXIT", "1"}}, {}, {"game.asm"}},
        {{"-e", "game.asm"}, {{"STANDIN_ERRORS", "W"}}, {}, {"game.asm", "game.obj"}},
        {{"-ogame.mas", "-e", "game.asm"}, {{"STANDIN_ERRORS", "E"}}, {{"game.err", "older\n"}},
         {"game.asm", "game.mas", "game.obj"}},
        {{"-ogame.mas", "-e", "game.asm"}, {}, {{"game.err", "the user's\n"}},
         {"game.asm", "game.err", "game.mas", "game.obj"}, {{"game.err", "the user's\n"}}},
        // Last: its converted file stays in sub.
        {{"-osub/x.mas", "-e", "game.asm"}, {{"STANDIN_ERRORS", "E"}, {"STANDIN_EXIT", "1"}}, {}, {"game.asm"}},
    };
    for (const messages_case& row : cases) {
        SCOPED_TRACE(row.arguments[0] + " " + std::to_string(row.environment.size()));
        for (const auto& entry : std::filesystem::directory_iterator(work_.path())) {
            if (entry.path().filename() != "game.asm") std::filesystem::remove_all(entry);
        }
        std::filesystem::create_directory(work_ / "sub");
        for (const auto& [name, text] : row.before) write_file(work_ / name, text);
        program_run run = run_copy(program_, row.arguments, true, row.environment);
        names expected = row.files_left;
        expected.insert("sub");
        EXPECT_EQ(files(), expected);
        for (const auto& [name, text] : row.contents) EXPECT_EQ(read_file(work_ / name), text);
    }
    // In the working folder, named without the converted file's folder.
    EXPECT_EQ(file_names(work_ / "sub"), names{"x.mas"});
}

TEST_F(VokasmCli, NoObjectFromBeforeTakesTheSourcesName) {
    // Whatever stood under the object's name or its target's before the run
    // is gone before the assembler starts, so that a failing run can never
    // leave an older object under the source's name. (rename keeps an old
    // file's time stamp: make would take a stale object for a new one and
    // link the wrong code.)
    struct stale_case {
        words arguments;
        std::map<std::string, std::string> environment;
        const char* object;  // where the assembler writes its object
    };
    const stale_case cases[] = {
        {{"-e", "game.asm"}, {{"STANDIN_NO_OBJECT", "1"}}, "__TMP__.obj"},
        {{"-eno-such-assembler", "game.asm"}, {}, "__TMP__.obj"},
        {{"-e" + std::string(120, 'x'), "game.asm"}, {}, "__TMP__.obj"},  // too long to run
        {{"-ogame.mas", "-eno-such-assembler", "game.asm"}, {}, "game.obj"},  // the object's final name
        {{"-e", "game.asm"}, {{"STANDIN_PARTIAL", "1"}, {"STANDIN_KILL_SHELL", "KILL"}, {"STANDIN_NO_OBJECT", "1"}},
         "__TMP__.obj"},  // ended by a signal with its object begun
    };
    for (const stale_case& row : cases) {
        SCOPED_TRACE(row.arguments[0]);
        write_file(work_ / row.object, "STALE\n");
        write_file(work_ / "game.obj", "OLD\n");
        program_run run = run_copy(program_, row.arguments, true, row.environment);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_FALSE(file_exists(work_ / "game.obj"));
        EXPECT_FALSE(file_exists(work_ / row.object));
        std::filesystem::remove(work_ / "game.mas");
    }
}

TEST_F(VokasmCli, AFailedRenameFailsTheRun) {
    // The object's name is taken by a folder that is not empty, which no
    // rename can replace, not even one by root.
    std::filesystem::create_directories(work_ / "sub/game.obj/x");
    write_file(work_ / "sub/game.asm", source_text);
    program_run run = vokasm({"-e", "sub/game.asm"});
    EXPECT_EQ(run.exit_status, 1);
    std::string said = "vokasm: assembling 'sub/game.asm' failed ('__TMP__.obj' could not be renamed to 'sub/game.obj': ";
    EXPECT_EQ(run.errors.substr(0, said.size()), said);
    EXPECT_TRUE(std::filesystem::is_directory(work_ / "sub/game.obj/x"));
}

TEST_F(VokasmCli, AStoppedAssemblerRunEndsTheRunByTheSameSignal) {
    // Ctrl-C or Ctrl-\ at the terminal reaches the whole process group;
    // kill, a closed terminal or a stopped service reach vokasm alone, which
    // passes the signal on. Either way one source was under way with its
    // object begun: nothing of it is left, not the converted file, not the
    // part of the object, not the older object, and b.asm is never
    // converted.
    write_file(work_ / "b.asm", "\tNOP\n");
    struct stop_case {
        int signal_number;
        signalled who;
    };
    for (stop_case row : {stop_case{SIGINT, signalled::whole_group}, stop_case{SIGQUIT, signalled::whole_group},
                          stop_case{SIGTERM, signalled::program_alone}, stop_case{SIGHUP, signalled::program_alone}}) {
        SCOPED_TRACE(row.signal_number);
        write_file(work_ / "game.obj", "older object\n");
        std::map<std::string, std::string> environment = standin_environment();
        environment["STANDIN_SLEEP"] = "30";
        environment["STANDIN_PARTIAL"] = "1";
        program_run run = run_program_interrupted(program_, {"-e", "game.asm", "b.asm"}, work_.path(), environment,
                                                  row.signal_number, tools_ / "log", row.who);
        EXPECT_EQ(run.end_signal, row.signal_number);
        EXPECT_EQ(run.output, banner);
        EXPECT_EQ(assembler_calls().size(), 1u);
        EXPECT_EQ(files(), (names{"game.asm", "b.asm"}));
        std::filesystem::remove(tools_ / "log");
    }
}

TEST_F(VokasmCli, AStopSignalReachesEveryProcessOfTheAssemblerRun) {
    // make or a script starts vokasm, which then leads no process group of
    // its own, and a signal reaches vokasm alone: the command interpreter,
    // the stand-in that it started and the stand-in's sleep all get it, and
    // vokasm ends only once they have ended. Nothing of the run writes a
    // file afterwards (the stand-in would write its object after its
    // second), and vokasm ends by the signal.
    for (int signal_number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        std::filesystem::remove(tools_ / "log");
        std::map<std::string, std::string> environment = standin_environment();
        environment["STANDIN_SLEEP"] = "1";
        environment["STANDIN_PARTIAL"] = "1";
        std::string command = "sh -c 'echo $$ >\"" + (tools_ / "pid").string() + "\"; exec \"" + program_.string() +
                              "\" -e game.asm'; echo $? >\"" + (tools_ / "status").string() + "\"";
        auto running = std::async(std::launch::async,
                                  [&] { return run_program("/bin/sh", {"-c", command}, work_.path(), environment); });
        for (int i = 0; i < 500 && !file_exists(tools_ / "log"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pid_t vokasm_process = static_cast<pid_t>(std::stol(read_file(tools_ / "pid")));
        ASSERT_NE(getpgid(vokasm_process), vokasm_process);
        kill(vokasm_process, signal_number);
        running.get();
        EXPECT_EQ(read_file(tools_ / "status"), std::to_string(128 + signal_number) + "\n");
        EXPECT_EQ(files(), names{"game.asm"});
        // Past the stand-in's second: still nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
        EXPECT_EQ(files(), names{"game.asm"});
    }
}

TEST_F(VokasmCli, ASignalIgnoredWhenTheRunStartsStaysIgnored) {
    // As under nohup: a hang-up that the run was started to ignore neither
    // stops it nor its assembler.
    std::map<std::string, std::string> environment = standin_environment();
    environment["STANDIN_SLEEP"] = "1";
    std::string command = "trap '' HUP; exec '" + program_.string() + "' -e game.asm";
    program_run run = run_program_interrupted("/bin/sh", {"-c", command}, work_.path(), environment, SIGHUP,
                                              tools_ / "log", signalled::program_alone);
    EXPECT_EQ(run.end_signal, 0);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(files(), (names{"game.asm", "game.obj"}));
}

TEST_F(VokasmCli, AStoppedConversionLeavesNoFileCutShort) {
    // The source is a pipe that gives a few lines and then nothing: the
    // conversion waits for more when the signal comes. The converted file,
    // also one that was to be kept, is gone, and the run ends by the signal.
    std::filesystem::path pipe = work_ / "slow.asm";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (int signal_number : {SIGINT, SIGTERM}) {
        for (const char* output : {"-okept.mas", "-e"}) {
            SCOPED_TRACE(std::to_string(signal_number) + output);
            std::thread writer([&] {
                int end = open(pipe.c_str(), O_WRONLY);
                std::string lines;
                for (int i = 0; i < 1000; ++i) lines += "\tLDA\t#1\n";
                if (write(end, lines.data(), lines.size()) < 0) ADD_FAILURE() << "no write";
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
                close(end);
            });
            const char* converted = output[1] == 'o' ? "kept.mas" : "__TMP__.ASM";
            program_run run = run_program_interrupted(program_, {output, "slow.asm"}, work_.path(),
                                                      standin_environment(), signal_number, work_ / converted,
                                                      signalled::program_alone);
            writer.join();
            EXPECT_EQ(run.end_signal, signal_number);
            EXPECT_EQ(files(), (names{"game.asm", "slow.asm"}));
            EXPECT_TRUE(assembler_calls().empty());
        }
    }
}

TEST_F(VokasmCli, AReaderThatGoesAwayStopsTheRunAsASignalDoes) {
    // "vokasm ... 2>&1 | head -c 10": head has gone when the conversion
    // writes its first note. The run cleans up as for the other stop
    // signals (no kept file cut short, no __TMP__ file) and ends by SIGPIPE.
    // The source is a pipe whose lines, each with a note, come once the
    // converted file exists and head has read the banner and ended.
    std::filesystem::path pipe = work_ / "slow.asm";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const char* output : {"-okept.mas", "-e", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(output != nullptr ? output : "no option");
        const char* converted = output != nullptr && output[1] == 'o' ? "kept.mas" : "__TMP__.ASM";
        std::thread writer([&] {
            int end = open(pipe.c_str(), O_WRONLY);
            for (int i = 0; i < 500 && !file_exists(work_ / converted); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::string lines;
            for (int i = 0; i < 100; ++i) lines += "\tLDA\t$buffer,Y\n";
            if (write(end, lines.data(), lines.size()) < 0) ADD_FAILURE() << "no write";
            close(end);
        });
        std::string command = "'" + program_.string() + "' " + (output != nullptr ? output : "") +
                              " slow.asm 2>&1 | head -c 10; echo \" ${PIPESTATUS[0]}\"";
        program_run run = run_program("/bin/bash", {"-c", command}, work_.path(), standin_environment());
        writer.join();
        EXPECT_EQ(run.output, banner.substr(0, 10) + " " + std::to_string(128 + SIGPIPE) + "\n");
        EXPECT_EQ(files(), (names{"game.asm", "slow.asm"}));
        EXPECT_TRUE(assembler_calls().empty());
    }
}

TEST_F(VokasmCli, TwoRunsInOneFolderTakeTurns) {
    // Both use __TMP__.ASM and __TMP__.obj; the stand-in takes a second, and
    // its object holds the text that it was given.
    write_file(work_ / "a.asm", "\tNOP\n");
    write_file(work_ / "b.asm", "\tTAX\n");
    std::map<std::string, std::string> slow{{"STANDIN_SLEEP", "2"}, {"STANDIN_COPY", "1"}};
    auto first = std::async(std::launch::async, [&] { return run_copy(program_, {"-e", "a.asm"}, true, slow); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    program_run second = run_copy(program_, {"-e", "b.asm"}, true, slow);
    program_run first_run = first.get();
    EXPECT_EQ(first_run.exit_status, 0);
    EXPECT_EQ(second.exit_status, 0);
    // The second waited more than a second, and said what for.
    std::string converted = (std::filesystem::canonical(work_.path()) / "__TMP__.ASM").string();
    EXPECT_EQ(second.errors, "vokasm: waiting for another vokasm run that uses '" + converted + "'\n");
    EXPECT_EQ(read_file(work_ / "a.obj"), "object of __TMP__.ASM\n\tdb\t0EAh\r\n");
    EXPECT_EQ(read_file(work_ / "b.obj"), "object of __TMP__.ASM\n\tdb\t0AAh\r\n");
    EXPECT_EQ(files(), (names{"a.asm", "a.obj", "b.asm", "b.obj", "game.asm"}));
}

TEST_F(VokasmCli, ANestedRunFailsAtOnceOnlyWithItsParentsConvertedFile) {
    // The assembler command runs vokasm in the same folder: with the
    // parent's converted file it would wait for its parent for ever; with
    // another one it goes ahead. It knows from its environment, and where
    // the environment does not say (a script that drops the variable), from
    // the lock file's holder among its own ancestors. (timeout ends a run
    // that waits; these do not wait at all.)
    write_file(work_ / "b.asm", "\tNOP\n");
    std::string converted = (std::filesystem::canonical(work_.path()) / "__TMP__.ASM").string();
    for (const char* between : {"", "env -u VOKASM_FILES_IN_USE "}) {
        SCOPED_TRACE(between);
        std::string nested = "STANDIN_RUN= timeout 10 " + std::string(between) + "'" + program_.string() + "' ";
        auto started = std::chrono::steady_clock::now();
        program_run run = run_copy(program_, {"-e", "game.asm"}, true, {{"STANDIN_RUN", nested + "-e b.asm"}});
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.output, banner + banner + "Cannot open '__TMP__.ASM' file\r\n");
        EXPECT_EQ(run.errors, "vokasm: '" + converted +
                                  "' is the converted file of the vokasm run that started this one; give this run "
                                  "another with -o\n");
        EXPECT_FALSE(file_exists(work_ / "b.obj"));

        run = run_copy(program_, {"-e", "game.asm"}, true, {{"STANDIN_RUN", nested + "-ob.mas -e b.asm"}});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_TRUE(file_exists(work_ / "b.obj"));
        std::filesystem::remove(work_ / "b.obj");
        std::filesystem::remove(work_ / "b.mas");
    }
}

TEST_F(VokasmCli, NoOtherUserCanMakeARunWait) {
    // The lock lies in the user's own runtime folder, named after the
    // converted file: a lock that anyone takes on the folder of the
    // converted file (such as /tmp) is none of vokasm's.
    int folder = open(work_.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(flock(folder, LOCK_EX), 0);
    words command{"10", program_.string(), "-e", "game.asm"};
    program_run run = run_program("/usr/bin/timeout", command, work_.path(), standin_environment());
    close(folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.errors, "");
}

TEST_F(VokasmCli, TheLockLiesInAFolderOfTheUsersOwnOrTheRunFails) {
    // The runtime folder, or else vokasm in the user's cache folder, made
    // for the user alone; a folder that others may write into or that
    // belongs to another user is never taken, as another user could have
    // made it to hold the locks or leave the runs without any. Where there
    // is none, nothing is converted.
    std::filesystem::path cache = tools_ / "home/.cache/vokasm";
    const std::string refused = "vokasm: no folder of the user's own for the lock of '" +
                                (std::filesystem::canonical(work_.path()) / "__TMP__.ASM").string() + "' (";
    struct place_case {
        const char* what;
        std::map<std::string, std::string> environment;
        void (*prepare)(const std::filesystem::path& cache);
        const char* why;  // nullptr: the run goes ahead, with its lock in the cache folder
    };
    const place_case cases[] = {
        {"no runtime folder: the cache folder is made", {{"XDG_RUNTIME_DIR", ""}}, nullptr, nullptr},
        {"a runtime folder that others may write into", {}, nullptr, nullptr},
        {"a cache folder that others may write into",
         {},
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directories(folder);
             std::filesystem::permissions(folder, std::filesystem::perms::all);
         },
         ": it belongs to another user, or others may write into it)"},
        {"a cache folder of another user",
         {},
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directories(folder);
             // Only root can give it away; then it is another user's.
             if (chown(folder.c_str(), 4242, 4242) != 0) std::filesystem::permissions(folder, std::filesystem::perms::all);
         },
         ": it belongs to another user, or others may write into it)"},
        {"neither", {{"XDG_RUNTIME_DIR", ""}, {"HOME", ""}}, nullptr, "neither XDG_RUNTIME_DIR nor HOME is set)"},
    };
    std::filesystem::permissions(tools_ / "run", std::filesystem::perms::all);
    for (const place_case& row : cases) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(tools_ / "home/.cache");
        std::filesystem::remove(tools_ / "log");
        if (row.prepare != nullptr) row.prepare(cache);
        std::map<std::string, std::string> environment = standin_environment();
        for (const auto& [name, value] : row.environment) environment[name] = value;
        program_run run = run_program(program_, {"-e", "game.asm"}, work_.path(), environment);
        if (row.why == nullptr) {
            EXPECT_EQ(run.exit_status, 0);
            EXPECT_EQ(run.errors, "");
            EXPECT_EQ(files(), (names{"game.asm", "game.obj"}));
            struct stat status;
            ASSERT_EQ(lstat(cache.c_str(), &status), 0);
            EXPECT_TRUE(S_ISDIR(status.st_mode));
            EXPECT_EQ(status.st_mode & 0777, 0700u);
            EXPECT_EQ(file_names(cache), names{});
        } else {
            EXPECT_EQ(run.exit_status, 1);
            EXPECT_EQ(run.output, banner + "Cannot open '__TMP__.ASM' file\r\n");
            EXPECT_EQ(run.errors.substr(0, refused.size()), refused);
            std::string why = std::string(row.why) +
                              "; set XDG_RUNTIME_DIR or HOME to a folder that belongs to the user and that no one "
                              "else may write into\n";
            EXPECT_EQ(run.errors.substr(run.errors.size() - std::min(why.size(), run.errors.size())), why);
            EXPECT_EQ(files(), names{"game.asm"});
            EXPECT_TRUE(assembler_calls().empty());
        }
        std::filesystem::remove(work_ / "game.obj");
    }
}

TEST_F(VokasmCli, ARunLeavesNoLockFileBehind) {
    // Runs in several folders one after the other, and runs in one folder
    // side by side, each source's object holding its own conversion: the
    // lock files are removed by the runs that held them, never while
    // another run holds the lock.
    for (int i = 0; i < 5; ++i) {
        std::filesystem::path folder = work_ / ("f" + std::to_string(i));
        std::filesystem::create_directory(folder);
        write_file(folder / "game.asm", source_text);
        program_run run = run_program(program_, {"-e", "game.asm"}, folder, standin_environment());
        EXPECT_EQ(run.exit_status, 0);
    }
    EXPECT_EQ(file_names(tools_ / "run"), names{});

    const std::string lines[] = {"\tNOP\n", "\tTAX\n", "\tTAY\n", "\tINX\n", "\tINY\n", "\tDEX\n"};
    const std::string bytes[] = {"0EAh", "0AAh", "0A8h", "0E8h", "0C8h", "0CAh"};
    std::vector<std::future<program_run>> runs;
    std::map<std::string, std::string> copying{{"STANDIN_COPY", "1"}};
    for (std::size_t i = 0; i < 6; ++i) {
        std::string source = "s" + std::to_string(i) + ".asm";
        write_file(work_ / source, lines[i]);
        runs.push_back(std::async(std::launch::async, [&, source] { return run_copy(program_, {"-e", source}, true, copying); }));
    }
    for (std::future<program_run>& run : runs) EXPECT_EQ(run.get().exit_status, 0);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(read_file(work_ / ("s" + std::to_string(i) + ".obj")), "object of __TMP__.ASM\n\tdb\t" + bytes[i] + "\r\n");
    }
    EXPECT_EQ(file_names(tools_ / "run"), names{});
}

TEST_F(VokasmCli, TheAssemblersMessagesNameTheSourceAndItsLines) {
    // game.asm's line 2 is line 3 of the converted file, behind a two-line
    // word form; the stand-in names the converted file as an assembler does,
    // on each stream.
    write_file(work_ / "game.asm", "\tLDA\ttable\r\n\tRTS\r\n");
    std::string say = "printf '__TMP__.ASM(3) : Error A2102: Symbol not defined\\n'; "
                      "printf 'Warning: __TMP__.ASM(1): x\\n' >&2";
    program_run run = run_copy(program_, {"-e", "game.asm"}, true, {{"STANDIN_RUN", say}});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, banner + "game.asm(2) : Error A2102: Symbol not defined\n");
    EXPECT_EQ(run.errors, "Warning: game.asm(1): x\n");
}

TEST_F(VokasmCli, AnAssemblersPromptAppearsAtOnce) {
    // The stand-in asks, without a line feed, and waits for its answer: a
    // prompt held back until a line feed or the end would never be seen.
    std::string ask = "printf 'Source filename [.ASM]: '; while [ ! -e answer ]; do sleep 0.05; done";
    std::map<std::string, std::string> environment = standin_environment();
    environment["STANDIN_RUN"] = ask;
    temporary_folder capture;
    std::filesystem::path output = capture / "stdout";
    auto running = std::async(std::launch::async,
                              [&] { return run_program(program_, {"-e", "game.asm"}, work_.path(), environment, output); });
    bool seen = false;
    for (int i = 0; i < 500 && !seen; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        seen = file_exists(output) && read_file(output).find("Source filename [.ASM]: ") != std::string::npos;
    }
    write_file(work_ / "answer", "");
    program_run run = running.get();
    EXPECT_TRUE(seen) << "the prompt did not appear while the assembler waited";
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(read_file(output), banner + "Source filename [.ASM]: ");
}

}  // namespace
