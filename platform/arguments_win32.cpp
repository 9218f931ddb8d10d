// SPDX-License-Identifier: MIT
#include "arguments.h"

#include <string>
#include <vector>
#include <windows.h>

#include "names_win32.h"

namespace {

// What the C library's start-up passes on to the splitting of the command
// line (its new-handler mode, left as it is).
struct start_up_info {
    int new_mode;
};

}  // namespace

// The C library's splitting of the wide-character command line, which its
// start-up code calls for a program with wmain: the rules by which main's
// arguments were split, so that quotes and backslashes mean what they meant.
extern "C" int __wgetmainargs(int* count, wchar_t*** arguments, wchar_t*** environment, int expand_wildcards,
                              start_up_info* info);

namespace platform {

argument_list arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    start_up_info info{0};
    // No wildcards, as main's arguments had none.
    if (__wgetmainargs(&count, &wide, &environment, 0, &info) != 0 || wide == nullptr) return {argc, argv};
    static std::vector<std::string> texts;
    static std::vector<const char*> values;
    texts.clear();
    for (int i = 0; i < count; ++i) texts.push_back(utf8_from_wide(wide[i]));
    values.clear();
    for (const std::string& text : texts) values.push_back(text.c_str());
    values.push_back(nullptr);
    return {count, values.data()};
}

std::string environment_variable(const char* name) {
    std::wstring wide_name;
    if (wide_from_utf8(name, wide_name) != 0) return {};
    const wchar_t* value = _wgetenv(wide_name.c_str());
    return value != nullptr ? utf8_from_wide(value) : std::string{};
}

}  // namespace platform
