// SPDX-License-Identifier: MIT
#include "text_file.h"

#include <cerrno>
#include <cstdio>

#include "files.h"

// Reads a whole file into memory and cuts it into lines; a last line without a line feed counts,
// and a final line feed adds no empty line.
std::vector<std::string> text_lines(std::string_view text) {
    text = text.substr(0, text.find('\x1A'));
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

int read_text_lines(const char* name, std::vector<std::string>& lines) {
    errno = 0;
    std::FILE* file = platform::open_for_reading(name);
    if (file == nullptr) return -1;
    std::string text;
    char block[16384];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, count);
    // The stream's error state must be asked for before fclose ends the stream.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        errno = EIO;
        return -1;
    }
    // Reached only after a complete read, so a failure leaves the caller's lines untouched.
    lines = text_lines(text);
    return 0;
}
