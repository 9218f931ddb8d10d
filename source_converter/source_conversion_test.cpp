// SPDX-License-Identifier: MIT
#include "source_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "converter_settings.h"
#include "temporary_folder.h"

namespace {

// Delivers `lines` good input lines one read at a time, then fails.
struct failing_after_lines {
    int lines;
    int given = 0;
};

long read_lines_then_fail(void* context, char* buffer, std::size_t capacity) {
    auto* source = static_cast<failing_after_lines*>(context);
    if (source->given == source->lines || capacity < 8) return -1;
    ++source->given;
    std::string line = "\tRTS\n";
    line.copy(buffer, line.size());
    return static_cast<long>(line.size());
}

bool closed = false;
void note_close(void*) { closed = true; }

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
    ASSERT_EQ(parse_options(3, arguments, option_origin::command_line), option_status::go_on);
    ASSERT_TRUE(converter_settings.keep_output);

    failing_after_lines source{10};
    closed = false;
    testing::internal::CaptureStdout();
    source_status status = convert_source_from("game.asm", {}, {read_lines_then_fail, &source}, note_close).status;
    std::fflush(stdout);
    std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(status, source_status::failed);
    EXPECT_EQ(output, "\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x83\x47\x83\x89\x81\x5B line:10\r\n");
    EXPECT_TRUE(closed);
    // The converted file is gone even under -o, and the assembler did not run:
    // nothing at all is left in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

TEST_F(SourceConversion, NulEndsTheTextOfItsLine) {
    write_file("nul.asm", std::string("\tTAX\0junk\n\tRT\0S\n\0\n\tNOP\n", 24));
    const char* arguments[] = {"vokasm", "-oout.asm"};
    ASSERT_EQ(parse_options(2, arguments, option_origin::command_line), option_status::go_on);
    ASSERT_EQ(convert_source("nul.asm", {}).status, source_status::converted);
    EXPECT_EQ(read_file("out.asm"), "\tdb\t0AAh\r\n\tRT\tdb\t0EAh\r\n");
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
    ASSERT_EQ(parse_options(2, arguments, option_origin::command_line), option_status::go_on);
    ASSERT_EQ(convert_source("pass.asm", {}).status, source_status::converted);
    EXPECT_EQ(read_file("out.asm"),
              "\tLDA\t$buf,Y\r\n\torg\t8000h\r\nlbl:\tXYZ\t1\r\n\tSTA\t#1\r\n"
              "\tdb\t0EAh\r\n\tBIT\t#1\r\n\tLDX\t$p,X");
}

}  // namespace
