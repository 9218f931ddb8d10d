/*
 * Checks replace_extension on a table of names with and without dots, and then on both sides of
 * its length limit.
 */
#include "names.h"

#include <gtest/gtest.h>

TEST(ReplaceExtension, LastDotOfTheWholeName) {
    struct row {
        const char* name;
        const char* result;
    };
    const row rows[] = {
        {"game.asm", "game.obj"},
        {"game", "game.obj"},
        {"src/game.asm", "src/game.obj"},
        {"..\\src\\game", "..obj"},  // the last '.' may be in a folder part
        {"v1.0/game", "v1.obj"},
        {"OUT.TMP", "OUT.obj"},      // the new extension is always lower case
        {"a.b.c", "a.b.obj"},
        {"trailing.", "trailing.obj"},
        {"", ".obj"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        path_text result;
        ASSERT_TRUE(replace_extension(r.name, ".obj", result));
        EXPECT_EQ(result.view(), r.result);
        // The zero lies just past the counted length, so it is checked on its own.
        EXPECT_EQ(result.text[result.length], '\0');
    }
}

TEST(ReplaceExtension, ANameThatDoesNotFitIsRefused) {
    static path_text result;
    // With the four characters of ".obj" this comes to exactly max_path_text, the longest result
    // accepted; one more "n" is refused.
    std::string fits(max_path_text - 4, 'n');
    EXPECT_TRUE(replace_extension(fits, ".obj", result));
    EXPECT_EQ(result.length, max_path_text);
    EXPECT_FALSE(replace_extension(fits + "n", ".obj", result));
}
