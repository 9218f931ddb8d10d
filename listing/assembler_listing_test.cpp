// SPDX-License-Identifier: MIT
#include "assembler_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row as the assemblers write it: the left part padded to column 32.
std::string row_text(std::string left, const std::string& text) {
    // Column 32 is where the parser starts to take the text. A left part longer than that would be
    // cut here, so a case must keep its level digit at column 29 and its 'C' at column 30.
    left.resize(32, ' ');
    return left + text;
}

// Feeds single lines to parse_listing_row and compares the fields it derives from the columns and
// from the text behind them.
TEST(AssemblerListing, Rows) {
    // The cases fill these members by position and leave out trailing ones that keep their
    // defaults, so a new member belongs at the end; anywhere else it would shift the values of the
    // cases.
    struct row {
        const char* what;
        std::string line;
        bool has_offset;
        std::uint32_t offset;
        std::vector<std::uint8_t> bytes;
        int level = 0;
        bool marked = false;
        std::uint32_t entry = 0;
        unsigned part = 0;
        bool equate = false;
        bool definition = false;
        bool included = false;
    };
    const row rows[] = {
        {"JWasm: bytes and a marker", row_text("8002 A2FF", "\tdb\t0A2h,0FFh ;#40"), true, 0x8002, {0xA2, 0xFF},
         0, true, 40},
        {"UASM: eight digits, two blanks", row_text("00008002  A2FF", "\tdb\t0A2h,0FFh ;#40"), true, 0x8002,
         {0xA2, 0xFF}, 0, true, 40},
        {"a further part", row_text("8006 0000", "\tdw\tbeep ;#42.1"), true, 0x8006, {0, 0}, 0, true, 42, 1},
        {"an expansion", row_text("8000 A905                    1", "\tdb\t0A9h,5 ;#3"), true, 0x8000, {0xA9, 0x05},
         1, true, 3},
        {"a file that the assembler included", row_text("8018 77                       C", "\tdb 77h"), true,
         0x8018, {0x77}, 0, false, 0, 0, false, false, true},
        {"an equate at the offset", row_text("8014 = 8014", "?vokasm\t=\t$"), true, 0x8014, {}, 0, false, 0, 0, true},
        {"an equate of a number", row_text(" = 5", "x\t=\t5 ;#7"), false, 0, {}, 0, true, 7, 0, true},
        {"a macro's definition", row_text(" >", "\tdb\topcode ;#21"), false, 0, {}, 0, true, 21, 0, false, true},
        {"UASM's definition: the macro line's comment behind", row_text(" >", "\tdb\topcode ;#21 ;#20"), false, 0, {},
         0, true, 21, 0, false, true},
        {"no marker: a user's comment alone", row_text("", "; see ;# here"), false, 0, {}},
        {"a marker that does not end the text", row_text("", "\tNOP ;#5 more"), false, 0, {}},
        {"a label alone makes no bytes", row_text("00000000  78D8A2FF9AAD5A8085 1", "??0000: ;#35"), false, 0, {}, 1,
         true, 35},
        {"a label at the top level keeps its offset", row_text("0100", "vectors: ;#42"), true, 0x100, {}, 0, true, 42},
        // UASM lists an equate in a macro's expansion or a repeat so too.
        {"an equate in an expansion makes no bytes", row_text("00000000  EA8000800080000000 1", "cnt\t=\tcnt + 1 ;#7"),
         false, 0, {}, 1, true, 7},
        {"... nor the location's name in front of an org", row_text("00000000  EA8000800080000000 2", "?vokasm\t=\t$"),
         false, 0, {}, 2},
        {"... nor EQU", row_text("00000000  EA8000800080000000 1", "n equ 5 ;#9"), false, 0, {}, 1, true, 9},
        {"a comparison is no equate", row_text("8000 A905                    1", "\tdb\t0A9h,a==b ;#3"), true, 0x8000,
         {0xA9, 0x05}, 1, true, 3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        listing_row parsed = parse_listing_row(r.line);
        EXPECT_EQ(parsed.has_offset, r.has_offset);
        // For a label or an equate in an expansion the parser clears has_offset but not the number
        // it has read, so the offset means something only while the flag is set.
        if (r.has_offset) {
            EXPECT_EQ(parsed.offset, r.offset);
        }
        EXPECT_EQ(parsed.bytes, r.bytes);
        EXPECT_EQ(parsed.level, r.level);
        EXPECT_EQ(parsed.marked, r.marked);
        // Without a marker the entry stays 0, which is also the number of a real entry; the flag
        // alone tells the two apart.
        if (r.marked) {
            EXPECT_EQ(parsed.entry, r.entry);
            EXPECT_EQ(parsed.part, r.part);
        }
        EXPECT_EQ(parsed.equate, r.equate);
        EXPECT_EQ(parsed.definition, r.definition);
        EXPECT_EQ(parsed.included, r.included);
    }
}

// Runs a whole listing through the parser, whose reading of a line depends on the last heading it
// met: rows up to "Macros:", a table it skips, then segments and symbols.
TEST(AssemblerListing, RowsThenTables) {
    // The first two lines are skipped as banner and source name, so a row placed there would be
    // lost. The column titles under each heading start with a blank, which keeps them out of the
    // tables.
    std::vector<std::string> lines = {
        "JWasm v2.21, Dec 21 2026",
        "game.mas",
        row_text("0000", "rom\tsegment\tbyte public 'CODE' ;#1"),
        "Warning A4130: Incompatible with segment alignment: 2",
        row_text("8000 78", "reset:\tdb\t078h ;#2"),
        "",
        "",
        "Macros:",
        "",
        "                N a m e                 Type",
        "",
        "dbw  . . . . . . . . . . . . . .        Proc",
        "",
        "",
        "Segments and Groups:",
        "",
        "                N a m e                 Size     Length   Align   Combine Class",
        "",
        "rom  . . . . . . . . . . . . . .        16 Bit   8014     Byte    Public  'CODE'",
        "zp . . . . . . . . . . . . . . .        16 Bit   0001     Abs     Private ''",
        "",
        "",
        "Symbols:",
        "",
        "                N a m e                 Type       Value     Attr",
        "",
        "?vokseg1A2B3C4D_1  . . . . . . .        Byte               0h rom Public ",
        "beep . . . . . . . . . . . . . .        L Near16           0h External ",
        "big  . . . . . . . . . . . . . .        Number     -00000001h ",
        "reset  . . . . . . . . . . . . .        L Near          8000h rom ",
        "speaker  . . . . . . . . . . . .        Number          C030h ",
        "text . . . . . . . . . . . . . .        Text   abc",
        "a_name_of_more_than_thirty_two_characters         L Near          8001h rom ",
        "",
        "game.mas: 57 lines, 2 passes, 0 ms, 0 warnings, 0 errors",
    };
    assembler_listing listing;
    std::string why;
    ASSERT_EQ(parse_assembler_listing(lines, listing, why), 0) << why;
    // The empty lines before "Macros:" add no rows either.
    ASSERT_EQ(listing.rows.size(), 2u);  // the message among them is none
    EXPECT_EQ(listing.rows[1].offset, 0x8000u);
    ASSERT_EQ(listing.segments.size(), 2u);
    // The alignment stands two words behind "Bit": "Byte" for rom, "Abs" for zp.
    EXPECT_FALSE(listing.segments[0].absolute);
    EXPECT_TRUE(listing.segments[1].absolute);
    struct symbol_row {
        const char* name;
        long long value;
        const char* segment;
        bool is_public;
        bool external;
    };
    // These stand in the order of the listing's table, since the parser appends symbols as it
    // reads them. For beep the word behind the value is "External", which sets a flag instead of
    // naming a segment; big checks that the minus sign is applied to the hexadecimal digits.
    const symbol_row symbols[] = {
        {"?vokseg1A2B3C4D_1", 0, "rom", true, false}, {"beep", 0, "", false, true},
        {"big", -1, "", false, false},                {"reset", 0x8000, "rom", false, false},
        {"speaker", 0xC030, "", false, false},        {"a_name_of_more_than_thirty_two_characters", 0x8001, "rom", false, false},
    };
    // The closing "game.mas: 57 lines" is read as a table line too, and drops out because none of
    // its words is a number ending in 'h'. A wrong count stops the test here, before the loop
    // indexes past the end.
    ASSERT_EQ(listing.symbols.size(), std::size(symbols));  // the text macro has no value
    for (std::size_t i = 0; i < std::size(symbols); ++i) {
        SCOPED_TRACE(symbols[i].name);
        EXPECT_EQ(listing.symbols[i].name, symbols[i].name);
        EXPECT_EQ(listing.symbols[i].value, symbols[i].value);
        EXPECT_EQ(listing.symbols[i].segment, symbols[i].segment);
        EXPECT_EQ(listing.symbols[i].is_public, symbols[i].is_public);
        EXPECT_EQ(listing.symbols[i].external, symbols[i].external);
    }
}

// A listing that breaks off after another table's heading must fail although its row can be read:
// the heading "Symbols:" is what the parser requires.
TEST(AssemblerListing, WithoutItsTableOfSymbols) {
    assembler_listing listing;
    std::string why;
    EXPECT_EQ(parse_assembler_listing({"JWasm v2.21", "game.mas", row_text("8000 78", "\tdb\t078h"), "Macros:"},
                                      listing, why),
              -1);
    // The reason is compared word for word, so a change to the parser's message has to be made
    // here as well.
    EXPECT_EQ(why, "it is no listing of JWasm or UASM (-Fl) with its table of symbols (which -Sn leaves out)");
}

}  // namespace
