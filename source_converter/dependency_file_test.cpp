// SPDX-License-Identifier: MIT
// The words and rules of the make dependency file.

#include "dependency_file.h"

#include <gtest/gtest.h>

namespace {

// Checks the escaping of single names and then the whole rule text built from them, comparing
// strings in memory without writing a file.
TEST(DependencyFile, NamesAsMakeReadsThem) {
    struct row {
        const char* name;
        const char* word;
    };
    const row rows[] = {
        {"src/main.asm", "src/main.asm"},
        {"my game.asm", "my\\ game.asm"},
        {"tab\there.inc", "tab\\\there.inc"},
        {"lib$.inc", "lib$$.inc"},
        {"#1.inc", "\\#1.inc"},
        {"C:\\src\\main.asm", "C:\\src\\main.asm"},  // a backslash before a letter stays
    };
    // The unescaped name is added to a failure's message, so that the row at fault can be told.
    for (const row& r : rows) EXPECT_EQ(make_word(r.name), r.word) << r.name;
}

TEST(DependencyFile, TheObjectDependsOnTheSourceAndEachIncludedFile) {
    EXPECT_EQ(dependency_rules("build/main.obj", {"../src/main.asm"}), "build/main.obj: ../src/main.asm\n");
    // Three files give two empty rules, and the blank in "a b.inc" is escaped in both places.
    EXPECT_EQ(dependency_rules("main.obj", {"main.asm", "dbw.inc", "lib/a b.inc"}),
              "main.obj: main.asm dbw.inc lib/a\\ b.inc\n"
              "\n"
              "dbw.inc:\n"
              "\n"
              "lib/a\\ b.inc:\n");
}

}  // namespace
