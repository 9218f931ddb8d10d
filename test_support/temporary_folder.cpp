// SPDX-License-Identifier: MIT
#include "temporary_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Creates uniquely named folders that are deleted with their owner, and reads, writes and lists
// files for tests. mkdtemp replaces the X's in `pattern` itself, so the text holds the real path
// only after the call.
temporary_folder::temporary_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "toolchain-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

temporary_folder::~temporary_folder() {
    std::error_code error;
    // With an error code a failed removal is ignored instead of thrown, which in a destructor
    // would end the program.
    std::filesystem::remove_all(path_, error);
}

void write_file(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

bool file_exists(const std::filesystem::path& file) {
    std::error_code error;
    // The link itself is looked at, so a dangling one counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

std::set<std::string> file_names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}
