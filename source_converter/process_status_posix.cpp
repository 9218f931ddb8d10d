// SPDX-License-Identifier: MIT
#include "process_status.h"

#include <cstdio>
#include <cstring>

int process_status(long process, char& state, long& parent) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/stat", process);
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) return -1;
    char text[512];
    std::size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[length] = '\0';
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const char* after_name = std::strrchr(text, ')');
    if (after_name == nullptr || std::sscanf(after_name + 1, " %c %ld", &state, &parent) != 2) return -1;
    return 0;
}
