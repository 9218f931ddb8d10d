// SPDX-License-Identifier: MIT
// A fresh, empty folder for one test, removed with everything in it when the
// test is done.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

class temporary_folder {
public:
    temporary_folder();
    ~temporary_folder();
    temporary_folder(const temporary_folder&) = delete;
    temporary_folder& operator=(const temporary_folder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Whole-file helpers for tests: bytes in, bytes out.
void write_file(const std::filesystem::path& file, std::string_view bytes);
std::string read_file(const std::filesystem::path& file);
bool file_exists(const std::filesystem::path& file);

// The names of the entries of `folder`.
std::set<std::string> file_names(const std::filesystem::path& folder);
