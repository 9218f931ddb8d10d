// SPDX-License-Identifier: MIT
#include "text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_source.h"

namespace {

// The input lines of `bytes`, arriving `piece` bytes at a time, by the fast
// way or by the plain rule alone.
std::vector<std::string> read_in_pieces(const std::string& bytes, std::size_t piece, bool plainly = false) {
    scripted_source source{bytes, piece};
    static text_reader reader;
    open_reader(reader, byte_source_of(source));
    std::vector<std::string> lines;
    input_line line;
    while ((plainly ? read_input_line_plainly(reader, line) : read_input_line(reader, line)) == read_result::line) {
        lines.push_back(std::string(line.text.view()) + (line.ends_in_line_feed ? "\n" : ""));
    }
    return lines;
}

// The lines of `bytes`, read once in small pieces (lines cross refills) and
// once in one piece (lines lie whole in the buffer); both must agree.
std::vector<std::string> input_lines(const std::string& bytes) {
    std::vector<std::string> in_small_pieces = read_in_pieces(bytes, 7);
    EXPECT_EQ(read_in_pieces(bytes, 1 << 20), in_small_pieces);
    return in_small_pieces;
}

using lines = std::vector<std::string>;

TEST(TextInput, LinesEndAfterTheirLineFeed) {
    EXPECT_EQ(input_lines(""), lines{});
    EXPECT_EQ(input_lines("a\nb\n"), (lines{"a\n", "b\n"}));
    EXPECT_EQ(input_lines("a\nlast"), (lines{"a\n", "last"}));
    EXPECT_EQ(input_lines("\n\n"), (lines{"\n", "\n"}));
}

TEST(TextInput, CarriageReturnsAreDroppedEverywhere) {
    EXPECT_EQ(input_lines("a\r\nb\rc\r\r\n\r"), (lines{"a\n", "bc\n"}));
}

TEST(TextInput, CtrlZEndsTheText) {
    EXPECT_EQ(input_lines("a\nbc\x1A" "d\ne\n"), (lines{"a\n", "bc"}));
    EXPECT_EQ(input_lines("\x1A" "a\n"), lines{});
    EXPECT_EQ(input_lines("a\n\x1A"), lines{"a\n"});
}

TEST(TextInput, LongLinesArriveIn255CharacterPieces) {
    std::string long_line(300, 'x');
    EXPECT_EQ(input_lines(long_line + "\n"), (lines{std::string(255, 'x'), std::string(45, 'x') + "\n"}));
    EXPECT_EQ(input_lines(std::string(255, 'y') + "\n"), (lines{std::string(255, 'y'), "\n"}));
    EXPECT_EQ(input_lines(std::string(254, 'y') + "\n"), (lines{std::string(254, 'y') + "\n"}));
    // Carriage returns do not count towards the 255 characters.
    EXPECT_EQ(input_lines(std::string(254, 'z') + "\r\r\n"), (lines{std::string(254, 'z') + "\n"}));
    EXPECT_EQ(input_lines(std::string(255, 'z') + "\r\n"), (lines{std::string(255, 'z'), "\n"}));
    EXPECT_EQ(input_lines(std::string(200, 'z') + std::string(100, '\r') + "\n"), (lines{std::string(200, 'z') + "\n"}));
}

// The rule for input lines spelled out plainly, character by character: the
// text ends at a Ctrl-Z, carriage returns are dropped, and a line ends after
// its line feed or at 255 characters.
lines lines_by_the_rule(const std::string& bytes) {
    lines result;
    std::string current;
    for (char c : bytes) {
        if (c == '\x1A') break;
        if (c == '\r') continue;
        current += c;
        if (c == '\n' || current.size() == 255) {
            result.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) result.push_back(current);
    return result;
}

TEST(TextInput, MixedLineEndsAndLengthsFollowTheRule) {
    // Lengths around the 64-character scan windows and the 255 limit, each
    // with each kind of ending, in one text, so that an odd line stands
    // between ordinary ones.
    const char* endings[] = {"\r\n", "\n", "\r\r\n", "\r", "\rx\r\n", ""};
    std::string text;
    for (std::size_t length : {0u, 1u, 15u, 16u, 62u, 63u, 64u, 65u, 127u, 128u, 200u, 253u, 254u, 255u, 256u, 300u}) {
        for (const char* ending : endings) {
            text += std::string(length, static_cast<char>('a' + length % 26)) + ending;
            text += "\tLDA\t#1\r\n";
        }
    }
    EXPECT_EQ(input_lines(text), lines_by_the_rule(text));
    // The same text cut into pieces of every size up to 70 bytes, so that a
    // CR and its LF fall into different pieces; the fast way and the plain
    // rule alone give the same lines.
    for (std::size_t piece = 1; piece <= 70; ++piece) {
        ASSERT_EQ(read_in_pieces(text, piece), lines_by_the_rule(text)) << "pieces of " << piece;
        ASSERT_EQ(read_in_pieces(text, piece, true), lines_by_the_rule(text)) << "plainly, pieces of " << piece;
    }
}

TEST(TextInput, AByteOrderMarkAtTheStartIsDropped) {
    // Editors on Windows write one in front of UTF-8 text; a ';' behind it
    // must still begin a comment. It counts only at the very start, whole.
    EXPECT_EQ(input_lines("\xEF\xBB\xBF; TAX\n\tRTS\n"), (lines{"; TAX\n", "\tRTS\n"}));
    EXPECT_EQ(input_lines("\xEF\xBB\xBF"), lines{});
    EXPECT_EQ(input_lines("a\n\xEF\xBB\xBF\n"), (lines{"a\n", "\xEF\xBB\xBF\n"}));
    EXPECT_EQ(input_lines("\xEF\xBBx\n"), lines{"\xEF\xBBx\n"});
    EXPECT_EQ(input_lines("\xEF\xBB"), lines{"\xEF\xBB"});
    EXPECT_EQ(input_lines("\xEF\xBB\xBF\xEF\xBB\xBFx"), lines{"\xEF\xBB\xBFx"});
    // However it arrives, a byte at a time included.
    for (std::size_t piece : {1u, 2u, 3u}) {
        EXPECT_EQ(read_in_pieces("\xEF\xBB\xBF;c\n", piece), lines{";c\n"}) << piece;
    }
}

TEST(TextInput, NulIsKeptForTheCallerToCut) {
    EXPECT_EQ(input_lines(std::string("a\0b\nc\n", 6)), (lines{std::string("a\0b\n", 4), "c\n"}));
}

TEST(TextInput, ALineCutByAReadFailureIsDropped) {
    std::string bytes = "one\ntw";
    scripted_source source{bytes, bytes.size(), bytes.size()};
    static text_reader reader;
    open_reader(reader, byte_source_of(source));
    input_line line;
    ASSERT_EQ(read_input_line(reader, line), read_result::line);
    EXPECT_EQ(line.text.view(), "one");
    EXPECT_TRUE(line.ends_in_line_feed);
    EXPECT_EQ(read_input_line(reader, line), read_result::failure);
    EXPECT_EQ(line.text.view(), "");
}

}  // namespace
