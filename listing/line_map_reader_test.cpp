// SPDX-License-Identifier: MIT
#include "line_map_reader.h"

#include <gtest/gtest.h>

namespace {

// Reads one map with its head, two files and four entries: a plain one, one that continues, an
// instruction, and one with "-" in place of flags.
TEST(LineMapReader, EntriesFilesAndHead) {
    source_line_map map;
    std::string why;
    ASSERT_EQ(parse_line_map({"vokasm line map 1", "stamp 1A2B3C4D", "set 65c02", "file 0 game.asm",
                              "0 1 m\t; a program", "file 1 lib/a b.inc", "1 7 mc\t\tdb\t1,", "0 2 mi A9 2\tgo:\tLDA\t#1",
                              "0 3 -\t\tdb\t'open"},
                             map, why),
              0)
        << why;
    EXPECT_EQ(map.stamp, "1A2B3C4D");
    EXPECT_EQ(map.set, "65c02");
    // The blank in the second name stays, as the name is the rest of the record and not its next
    // word.
    EXPECT_EQ(map.files, (std::vector<std::string>{"game.asm", "lib/a b.inc"}));
    ASSERT_EQ(map.entries.size(), 4u);
    EXPECT_EQ(map.entries[1].file, 1);
    EXPECT_EQ(map.entries[1].line, 7);
    EXPECT_TRUE(map.entries[1].continues);
    // The tab that ends the fields is gone; the second one is the user's own and stays.
    EXPECT_EQ(map.entries[1].text, "\tdb\t1,");
    EXPECT_TRUE(map.entries[2].instruction);
    EXPECT_EQ(map.entries[2].opcode, 0xA9);
    EXPECT_EQ(map.entries[2].size, 2);
    EXPECT_FALSE(map.entries[3].marked);
}

TEST(LineMapReader, Refusals) {
    struct row {
        std::vector<std::string> lines;
        const char* why;
    };
    const row rows[] = {
        {{}, "it is no line map of this vokasm (its first line is not \"vokasm line map 1\")"},
        {{"vokasm line map 2"}, "it is no line map of this vokasm (its first line is not \"vokasm line map 1\")"},
        {{"vokasm line map 1", "set 6502"}, "it names no source"},
        {{"vokasm line map 1", "file 1 game.asm"}, "its line 2 is not of the line map's format"},  // numbered from 0
        {{"vokasm line map 1", "file 0 game.asm", "1 1 m\tx"}, "its line 3 is not of the line map's format"},
        {{"vokasm line map 1", "file 0 game.asm", "0 1 x\tx"}, "its line 3 is not of the line map's format"},
        {{"vokasm line map 1", "file 0 game.asm", "0 1 mi A9 4\tx"}, "its line 3 is not of the line map's format"},
        {{"vokasm line map 1", "file 0 game.asm", "0 1 m"}, "its line 3 is not of the line map's format"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        source_line_map map;
        std::string why;
        EXPECT_EQ(parse_line_map(r.lines, map, why), -1);
        EXPECT_EQ(why, r.why);
    }
}

}  // namespace
