// SPDX-License-Identifier: MIT
// Running a built program as a user would: in a given working folder, with
// given arguments, its standard output captured byte for byte (or sent to
// `standard_output` where one is given).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct program_run {
    int exit_status = -1;  // -1 when the program did not end normally
    int end_signal = 0;    // the signal that ended it, if one did
    std::string output;    // everything it wrote to standard output
    std::string errors;    // everything it wrote to standard error
};

program_run run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                        const std::filesystem::path& working_folder,
                        const std::map<std::string, std::string>& extra_environment = {},
                        const std::filesystem::path& standard_output = {});

// Who gets the signal of run_program_interrupted.
enum class signalled { whole_group, program_alone };

// Runs the program as above, in a process group of its own, and sends
// `signal_number` once `started_file` exists: to the whole group, what a
// Ctrl-C at the terminal does to the program and all that it has started,
// or to the program alone, as kill does.
program_run run_program_interrupted(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                    const std::filesystem::path& working_folder,
                                    const std::map<std::string, std::string>& extra_environment, int signal_number,
                                    const std::filesystem::path& started_file,
                                    signalled who = signalled::whole_group);
