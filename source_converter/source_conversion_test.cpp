// SPDX-License-Identifier: MIT
#include "source_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "converter_settings.h"
#include "line_conversion.h"
#include "scripted_source.h"
#include "temporary_folder.h"

namespace {

// `count` copies of `line`.
std::string repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line;
    return text;
}

class SourceConversion : public testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
        reset_converter_settings();
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    temporary_folder folder_;
    std::filesystem::path previous_;
};

TEST_F(SourceConversion, ReadFailureAfterTenLines) {
    const char* arguments[] = {"vokasm", "-o", "-e"};
    ASSERT_EQ(parse_options(3, arguments, command_line_origin), outcome::done);
    ASSERT_TRUE(converter_settings.keep_output);

    // Ten lines, one a read, then a failure.
    std::string lines = repeated("\tRTS\n", 10);
    scripted_source source{lines, 5, lines.size()};
    testing::internal::CaptureStdout();
    outcome converted = convert_source_from("game.asm", {}, byte_source_of(source)).conversion;
    std::fflush(stdout);
    std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(converted, outcome::failed);
    EXPECT_EQ(output, "\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x83\x47\x83\x89\x81\x5B line:10\r\n");
    EXPECT_TRUE(source.closed);
    // The converted file is gone even under -o, and the assembler did not run:
    // nothing at all is left in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

// The conversion of `text` when each read of the source yields `piece` bytes.
std::string convert_in_pieces(std::string_view text, std::size_t piece) {
    static source_line_reader reader;
    static text_writer writer;
    static source_notes notes;
    begin_notes(notes, "conversion.asm");
    scripted_source source{text, piece};
    open_source_lines(reader, byte_source_of(source));
    open_writer(writer, std::fopen("pieces.out", "wb"));
    EXPECT_EQ(convert_lines(reader, writer, notes, {}, nullptr), outcome::done);
    EXPECT_EQ(close_writer(writer), 0);
    return read_file("pieces.out");
}

struct text_case {
    std::string source;
    std::string converted;
};

// Source text that must neither turn into code nor make code vanish.
TEST_F(SourceConversion, TextRules) {
    const std::string c300(300, 'c');
    // Text that differs from place to place, so that a piece read from the
    // wrong place shows.
    std::string varied;
    for (int i = 0; i < 600; ++i) varied += static_cast<char>('a' + i % 26);
    const text_case cases[] = {
        // A NUL drops the rest of its line, but the line still ends where it
        // ends: the TAX after a comment once joined the comment and vanished.
        {std::string("; comment\0\n\tTAX\n", 16), "; comment\r\n\tdb\t0AAh\r\n"},
        {std::string("\tTAX\0junk\n\tRT\0S\n\0\n\tNOP\n", 24), "\tdb\t0AAh\r\n\tRT\r\n\r\n\tdb\t0EAh\r\n"},
        {std::string("\tRT\0S", 5), "\tRT"},
        {"; " + c300 + std::string("\0more\n\tTAX\n", 11), "; " + c300 + "\r\n\tdb\t0AAh\r\n"},
        {"; " + varied + std::string(1, '\0') + varied + "\n\tTAX\n", "; " + varied + "\r\n\tdb\t0AAh\r\n"},
        {std::string("\tLDA\t#1\0", 8) + c300 + "\n\tTAX\n", "\tdb\t0A9h,1\r\n\tdb\t0AAh\r\n"},
        // A long line is one line of the output. Its comment's tail once
        // became a line of its own, and one that began with a blank was
        // translated.
        {"\tLDA\t#1\t;" + c300 + "\n\tTAX\n", "\tdb\t0A9h,1\t\r\n\tdb\t0AAh\r\n"},
        {";" + std::string(254, 'c') + "\tTAX\n", ";" + std::string(254, 'c') + "\tTAX\r\n"},
        {"\tINX\t;" + std::string(600, 'c') + "\n\tDEX\n", "\tdb\t0E8h\r\n\tdb\t0CAh\r\n"},
        {"\tCMP\t#';'\t;" + c300 + "\n", "\tdb\t0C9h,';'\t\r\n"},
        // Its statement does not end inside the first 255 characters: it
        // passes unchanged, whole.
        {"\tLDA\t#" + std::string(600, 'v') + "\n\tTAX\n", "\tLDA\t#" + std::string(600, 'v') + "\r\n\tdb\t0AAh\r\n"},
        {"\tLDA\t#'a;" + c300 + "\n", "\tLDA\t#'a;" + c300 + "\r\n"},  // the ';' is quoted
        {"\tLDA\t#" + std::string(300, 'v') + ";c\n", "\tLDA\t#" + std::string(300, 'v') + ";c\r\n"},
        {"\tLDA\t#" + std::string(300, 'v'), "\tLDA\t#" + std::string(300, 'v')},  // no line feed
        // Up to 254 characters and a line feed, a line is one piece; 255
        // and a line feed make a long line.
        {"\tLDA\t#" + std::string(248, 'v') + "\n", "\tdb\t0A9h," + std::string(248, 'v') + "\r\n"},
        {"\tLDA\t#" + std::string(249, 'v') + "\n", "\tLDA\t#" + std::string(249, 'v') + "\r\n"},
        // A last line of exactly 255 characters is a line like any other.
        {"\tLDA\t#" + std::string(249, 'v'), "\tdb\t0A9h," + std::string(249, 'v') + "\r\n"},
        // A line that begins with ';' is a comment, whatever it holds.
        {";\tJSR\tCURSUP\n", ";\tJSR\tCURSUP\r\n"},
    };
    const char* arguments[] = {"vokasm", "-oout.asm"};
    ASSERT_EQ(parse_options(2, arguments, command_line_origin), outcome::done);
    for (const text_case& row : cases) {
        SCOPED_TRACE(testing::PrintToString(row.source.substr(0, 40)));
        write_file("text.asm", row.source);
        ASSERT_EQ(convert_source("text.asm", {}).conversion, outcome::done);
        EXPECT_EQ(read_file("out.asm"), row.converted);
        // However the source arrives: a long line's pieces, and a NUL's
        // rest, may lie across the reader's refills.
        for (std::size_t piece : {1u, 2u, 7u, 254u, 255u, 256u}) {
            EXPECT_EQ(convert_in_pieces(row.source, piece), row.converted) << "read " << piece << " at a time";
        }
    }
}

TEST_F(SourceConversion, TheReadErrorCountsSourceLines) {
    const char* arguments[] = {"vokasm", "-o"};
    ASSERT_EQ(parse_options(2, arguments, command_line_origin), outcome::done);
    // Three source lines of 600 characters, then a failure.
    std::string lines = repeated(";" + std::string(599, 'c') + "\n", 3);
    scripted_source source{lines, 600, lines.size()};
    testing::internal::CaptureStdout();
    outcome converted = convert_source_from("game.asm", {}, byte_source_of(source)).conversion;
    std::fflush(stdout);
    EXPECT_EQ(converted, outcome::failed);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x83\x47\x83\x89\x81\x5B line:3\r\n");
}

TEST_F(SourceConversion, LinesThatPassComeOutAsTheyStand) {
    // Statements without a translation, each with another line end, and each
    // followed by another line.
    write_file("pass.asm", std::string("\tLDA\t$buf,Y\n"
                                       "\torg\t8000h\r\n"
                                       "lbl:\tXYZ\t1\n"
                                       "\tSTA\t#1\r\r\n"
                                       "\tNOP\n"
                                       "\tBIT\t#1\n"
                                       "\tLDX\t$p,X"));
    const char* arguments[] = {"vokasm", "-oout.asm"};
    ASSERT_EQ(parse_options(2, arguments, command_line_origin), outcome::done);
    ASSERT_EQ(convert_source("pass.asm", {}).conversion, outcome::done);
    EXPECT_EQ(read_file("out.asm"),
              "\tLDA\t$buf,Y\r\n\torg\t8000h\r\nlbl:\tXYZ\t1\r\n\tSTA\t#1\r\n"
              "\tdb\t0EAh\r\n\tBIT\t#1\r\n\tLDX\t$p,X");
}

}  // namespace
