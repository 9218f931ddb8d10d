// SPDX-License-Identifier: MIT
#include "file_name_extension.h"

#include <gtest/gtest.h>

// Runs replace_extension over a table of names with ".obj", then at its length limit. The rows set
// dots that start an extension against dots that don't, and the preprocessor picks the rows whose
// result depends on the system's separators.
TEST(ReplaceExtension, LastDotOfTheFileName) {
    struct row {
        const char* name;
        const char* result;
    };
    const row rows[] = {
        {"game.asm", "game.obj"},
        {"game", "game.obj"},
        {"src/game.asm", "src/game.obj"},
        {"v1.0/game", "v1.0/game.obj"},  // a '.' in a folder part never counts
        {"../src/game", "../src/game.obj"},
        {"/home/u/.local/bin/vokasm", "/home/u/.local/bin/vokasm.obj"},
        {"/opt/tools-1.2/bin/vokasm", "/opt/tools-1.2/bin/vokasm.obj"},
        {".hidden", ".hidden.obj"},      // a leading '.' starts no extension
        {"dir/.hidden", "dir/.hidden.obj"},
        {"OUT.TMP", "OUT.obj"},      // the new extension is always lower case
        {"a.b.c", "a.b.obj"},
        {"trailing.", "trailing.obj"},
        {"", ".obj"},
#if defined(_WIN32)
        {"C:\\TOOLS\\VOKASM.EXE", "C:\\TOOLS\\VOKASM.obj"},
        {"..\\src.1\\game", "..\\src.1\\game.obj"},
        {"C:game", "C:game.obj"},
#else
        {"back\\slash.x\\name", "back\\slash.obj"},  // '\\' is an ordinary character here
#endif
    };
    for (const row& r : rows) {
        // All rows share the same two checks, so the trace tells which name failed.
        SCOPED_TRACE(r.name);
        std::string result;
        // A failed call ends the test here, because its result would not be worth comparing; a
        // wrong result lets the later rows run.
        ASSERT_EQ(replace_extension(r.name, ".obj", result), 0);
        EXPECT_EQ(result, r.result);
    }
}

TEST(ReplaceExtension, ANameLongerThanAnyPathIsRefused) {
    std::string result;
    // 4092 characters and the 4 of ".obj" make exactly 4096, which still passes; one more 'n'
    // makes 4097.
    std::string fits(4096 - 4, 'n');
    EXPECT_EQ(replace_extension(fits, ".obj", result), 0);
    EXPECT_EQ(result.size(), 4096u);
    EXPECT_EQ(replace_extension(fits + "n", ".obj", result), -1);
}
