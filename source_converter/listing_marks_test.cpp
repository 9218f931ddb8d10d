// SPDX-License-Identifier: MIT
#include "listing_marks.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "line_map_format.h"

namespace {

TEST(ListingMarks, WhereAMarkerMayStand) {
    struct row {
        const char* line;
        bool safe;
        bool continues;
    };
    const row rows[] = {
        {"\tdb\t0A9h,1", true, false},
        {"", true, false},
        {"\tdb\t1,2 ; a comment", true, false},
        {"\tdb\t';'", true, false},             // a ';' in quotes is no comment
        {"\tdb\t'a", false, false},             // an open quote would take the marker in
        {"\tdb\t\"it's\"", true, false},        // the other quote inside a quoted text
        {"\tdb\t'it''s'", true, false},         // a doubled quote
        {"x\ttextequ\t<a;b>", true, false},     // a ';' in <...> is no comment either
        {"x\ttextequ\t<a;b", false, false},     // an open <...>
        {"x\ttextequ\t<a!>b>", true, false},    // '!' takes the next character as it stands
        {"\tdb\t1,2,", true, true},             // the statement goes on in the next line
        {"\tdb\t1,2, \\\t", true, true},
        {"\tdb\t1,2, ; more", true, true},      // ... also before a comment
        {"\tdb\t1 ; 2,", true, false},          // a comma in the comment does not
        {"\tdw\tfoo\\", true, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        line_marking marking = marking_of(r.line);
        EXPECT_EQ(marking.safe, r.safe);
        EXPECT_EQ(marking.continues, r.continues);
    }
}

TEST(ListingMarks, DirectivesThatTheListingActsOn) {
    struct row {
        const char* line;
        listing_directive kind;
        char delimiter = 0;
        bool ended = false;
    };
    const row rows[] = {
        {"\t.nolist", listing_directive::listing_switch},
        {"\t.XLIST\t; off", listing_directive::listing_switch},
        {".sall", listing_directive::listing_switch},  // MASM knows no columns
        {"\t.nolistmacro", listing_directive::listing_switch},
        {"\t.nocref\tx", listing_directive::listing_switch},
        {"\t.list", listing_directive::none},
        {"\torg\t8000h", listing_directive::org},
        {"\tORG 100h", listing_directive::org},
        {"rom\tsegment\tbyte public 'CODE'", listing_directive::segment},
        {"ROM SEGMENT", listing_directive::segment},
        {"zp\tsegment\tat 0", listing_directive::absolute_segment},  // the linker does not place it
        {"zp\tsegment\tpara AT 40h", listing_directive::absolute_segment},
        {"zp segment 'AT'", listing_directive::segment},  // a class of that name
        {"rom\tends", listing_directive::ends},
        {"cell\tstruc", listing_directive::structure},
        {"pair STRUCT", listing_directive::structure},
        {"both\tunion", listing_directive::structure},
        {"rom:\tsegment", listing_directive::none},  // a code label, and a word after it
        {"\tcomment ~", listing_directive::comment, '~'},
        {"\tcomment ~ all of it ~ here", listing_directive::comment, '~', true},
        {"comment *", listing_directive::comment, '*'},
        {"\tcomment", listing_directive::none},
        {"\tLDA\t#1", listing_directive::none},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        std::string text = r.line;
        listing_directive_line found = listing_directive_of(text, find_words_plainly(text));
        EXPECT_EQ(found.kind, r.kind);
        if (r.kind == listing_directive::comment) {
            comment_block block = opened_comment_block(text.substr(text.find("comment") + 7));
            EXPECT_EQ(block.delimiter, r.delimiter);
            EXPECT_EQ(block.open, !r.ended);
        }
    }
}

TEST(ListingMarks, CommentBlockEndsOnTheLineOfItsDelimiter) {
    comment_block block{true, '~'};
    EXPECT_TRUE(continues_comment_block(block, "\tLDA #1"));
    EXPECT_TRUE(block.open);
    EXPECT_TRUE(continues_comment_block(block, "~ db 7"));  // the closing line is the block's too
    EXPECT_FALSE(block.open);
    EXPECT_FALSE(continues_comment_block(block, "\tNOP"));
}

TEST(ListingMarks, MarkersAndLabels) {
    std::array<char, 64> text{};
    std::size_t length = write_marker(text.data(), 0, 0);
    EXPECT_EQ(std::string(text.data(), length), " ;#0");
    length = write_marker(text.data(), 4294967295u, 4);
    EXPECT_EQ(std::string(text.data(), length), " ;#4294967295.4");
    EXPECT_EQ(length, line_map_format::max_marker_length);

    std::array<char, segment_label_room> label{};
    length = write_segment_label(label.data(), 0x1A2B3C4D, 12);
    EXPECT_EQ(std::string(label.data(), length), "?vokseg1A2B3C4D_12\tlabel\tbyte\r\n\tpublic\t?vokseg1A2B3C4D_12\r\n");
}

TEST(ListingMarks, StampsOfTwoSourcesOrTwoMomentsDiffer) {
    EXPECT_NE(conversion_stamp("main.asm", 1), conversion_stamp("sound.asm", 1));
    EXPECT_NE(conversion_stamp("main.asm", 1), conversion_stamp("main.asm", 2));
    EXPECT_EQ(conversion_stamp("main.asm", 7), conversion_stamp("main.asm", 7));
}

}  // namespace
