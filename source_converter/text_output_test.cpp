// SPDX-License-Identifier: MIT
#include "text_output.h"

#include <gtest/gtest.h>

#include <string>

#include "temporary_folder.h"

namespace {

TEST(TextOutput, LineFeedsBecomeCarriageReturnLineFeed) {
    temporary_folder folder;
    std::filesystem::path file = folder / "out";
    static text_writer writer;
    open_writer(writer, std::fopen(file.c_str(), "wb"));
    write_text(writer, "a\n\nb");
    write_text(writer, "\r\n");
    write_text(writer, "");
    // Enough text to need several flushes of the buffer, with a line feed
    // falling on the buffer's last byte.
    std::string big(writer_buffer_size - 7, 'x');
    write_text(writer, big + "\n" + big);
    ASSERT_EQ(close_writer(writer), 0);
    EXPECT_EQ(read_file(file), "a\r\n\r\nb\r\r\n" + big + "\r\n" + big);
}

TEST(TextOutput, AFullDeviceIsReportedAtTheClose) {
    std::FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr) GTEST_SKIP() << "no /dev/full";
    static text_writer writer;
    open_writer(writer, full);
    write_text(writer, "db\t060h\n");
    EXPECT_EQ(close_writer(writer), -1);
}

// Many blocks to a device are written.
TEST(TextOutput, ManyBlocksToADeviceAreWritten) {
    std::FILE* null_device = std::fopen("/dev/null", "wb");
    if (null_device == nullptr) GTEST_SKIP() << "no /dev/null";
    static text_writer writer;
    open_writer(writer, null_device);
    std::string big(writer_buffer_size, 'x');
    for (int i = 0; i < 3; ++i) write_text(writer, big);
    EXPECT_EQ(close_writer(writer), 0);
}

}  // namespace
