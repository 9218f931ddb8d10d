// SPDX-License-Identifier: MIT
// What the command-line tests of the converter share: the built program run
// in a fresh folder, with a stand-in assembler named "masm" (and "myasm") on
// the PATH that records every call.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "run_program.h"
#include "temporary_folder.h"

namespace cli {

const std::string banner = "6502 ASM source converter  Ver0.10   by pelko\r\n";
const std::string usage =
    "usage: vokasm [[options]] [source]\r\n"
    "options:  -o[file]     ... output filename\r\n"
    "          -e[exe]      ... execute assembler\r\n";

// Two lines that the converter translates, and their translation.
const std::string source_text = "start:\tLDA\t#1\r\n\tRTS\r\n";
const std::string converted_text = "start:\tdb\t0A9h,1\r\n\tdb\t060h\r\n";

struct assembler_call {
    std::string folder;
    std::vector<std::string> arguments;
};

class VokasmCli : public testing::Test {
protected:
    // Runs the program in the work folder.
    program_run vokasm(const std::vector<std::string>& arguments, bool assembler_writes_object = true) {
        return run_copy(program_, arguments, assembler_writes_object);
    }

    // Runs `program` (the built one, or a copy of it) in the work folder.
    program_run run_copy(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         bool assembler_writes_object = true,
                         const std::map<std::string, std::string>& standin_settings = {}) {
        std::map<std::string, std::string> environment = standin_environment();
        if (!assembler_writes_object) environment["STANDIN_NO_OBJECT"] = "1";
        for (const auto& [name, value] : standin_settings) environment[name] = value;
        return run_program(program, arguments, work_.path(), environment);
    }

    // Runs the program in a process group of its own, with a stand-in
    // assembler that waits, and sends the whole group `signal_number` while
    // the stand-in waits: what a Ctrl-C at the terminal does.
    program_run run_interrupted(int signal_number, const std::vector<std::string>& arguments) {
        std::map<std::string, std::string> environment = standin_environment();
        environment["STANDIN_SLEEP"] = "30";
        return run_program_interrupted(program_, arguments, work_.path(), environment, signal_number,
                                       tools_ / "log");
    }

    // The stand-ins first on the PATH, their log, and a runtime folder, a
    // configuration folder and a home of the test's own.
    std::map<std::string, std::string> standin_environment() const {
        return {{"PATH", tools_.path().string() + ":" + std::getenv("PATH")},
                {"STANDIN_LOG", (tools_ / "log").string()},
                {"XDG_RUNTIME_DIR", (tools_ / "run").string()},
                {"XDG_CONFIG_HOME", (tools_ / "config").string()},
                {"XDG_CACHE_HOME", ""},
                {"HOME", (tools_ / "home").string()}};
    }

    void SetUp() override {
        std::filesystem::copy_file(TEST_DATA_DIR "/standin_assembler.sh", tools_ / "masm");
        std::filesystem::copy_file(TEST_DATA_DIR "/standin_assembler.sh", tools_ / "myasm");
        std::filesystem::create_directory(tools_ / "run");
        std::filesystem::permissions(tools_ / "run", std::filesystem::perms::owner_all);
        std::filesystem::create_directory(tools_ / "home");
        write_file(work_ / "game.asm", source_text);
    }

    // The files of the work folder, by name.
    std::set<std::string> files() const { return file_names(work_.path()); }

    std::vector<assembler_call> assembler_calls() const {
        std::vector<assembler_call> calls;
        std::string log = read_file(tools_ / "log");
        std::size_t at = 0;
        while (at < log.size()) {
            std::size_t end = log.find('\n', at);
            std::string line = log.substr(at, end - at);
            at = end + 1;
            if (line == "call") calls.emplace_back();
            else if (line.rfind("cwd=", 0) == 0) calls.back().folder = line.substr(4);
            else if (line.rfind("arg=", 0) == 0) calls.back().arguments.push_back(line.substr(4));
        }
        return calls;
    }

    std::filesystem::path program_ = VOKASM_PROGRAM;
    temporary_folder work_;
    temporary_folder tools_;
};

using names = std::set<std::string>;
using words = std::vector<std::string>;

}  // namespace cli
