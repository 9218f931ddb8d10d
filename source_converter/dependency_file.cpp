// SPDX-License-Identifier: MIT
#include "dependency_file.h"

#include <cerrno>
#include <cstdio>

#include "files.h"

// Builds the text of a make rule in memory, then writes it to a temporary file and renames that
// over the target, so that a failed write leaves an earlier dependency file untouched.
std::string make_word(std::string_view name) {
    std::string word;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '#') word += '\\';
        if (c == '$') word += '$';
        word += c;
    }
    return word;
}

std::string dependency_rules(std::string_view object, const std::vector<std::string>& files) {
    std::string rules = make_word(object) + ":";
    for (const std::string& file : files) rules += " " + make_word(file);
    rules += "\n";
    for (std::size_t i = 1; i < files.size(); ++i) rules += "\n" + make_word(files[i]) + ":\n";
    return rules;
}

int write_dependency_file(const std::string& path, std::string_view object, const line_map& map) {
    std::string rules = dependency_rules(object, map.files);
    std::string temporary;
    std::FILE* file = platform::create_temporary_beside(path.c_str(), ".vokasm-", temporary);
    if (file == nullptr) return -1;
    bool written = std::fwrite(rules.data(), 1, rules.size(), file) == rules.size();
    // The reason is saved at once, because the close and the deletion below may change errno.
    int reason = errno;
    // Buffered bytes may reach the disk only at the close, so its failure counts too, but never
    // replaces an earlier reason.
    if (std::fclose(file) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (written && platform::rename_file(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        reason = errno;
    }
    if (!written) platform::delete_file(temporary.c_str());
    errno = reason;
    return written ? 0 : -1;
}
