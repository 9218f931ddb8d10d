// Running a built program as a user would: in a given working folder, with
// given arguments, its standard output captured byte for byte.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct program_run {
    int exit_status = -1;  // -1 when the program did not end normally
    std::string output;    // everything it wrote to standard output
};

program_run run_program(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                        const std::filesystem::path& working_folder,
                        const std::map<std::string, std::string>& extra_environment = {});
