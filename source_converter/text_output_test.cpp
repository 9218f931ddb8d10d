// SPDX-License-Identifier: MIT
#include "text_output.h"

#include <gtest/gtest.h>

#include <string>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "platform.h"

#include "temporary_folder.h"

namespace {

TEST(TextOutput, LineFeedsBecomeCarriageReturnLineFeed) {
    temporary_folder folder;
    std::filesystem::path file = folder / "out";
    static text_writer writer;
    open_writer(writer, std::fopen(file.c_str(), "wb"), file_space::set_aside);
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
    open_writer(writer, full, file_space::set_aside);
    write_text(writer, "db\t060h\n");
    EXPECT_EQ(close_writer(writer), -1);
}

// A converted file of many blocks, for which the writer sets disk space
// aside ahead of its blocks, holds exactly its text and keeps no space
// beyond its end.
TEST(TextOutput, SpaceSetAsideBeyondTheEndIsGivenBack) {
    temporary_folder folder;
    std::filesystem::path file = folder / "out";
    std::FILE* probe = std::fopen((folder / "probe").c_str(), "wb");
    ASSERT_NE(probe, nullptr);
    bool reserves = platform::reserve_space_ahead(probe, writer_reserve_step) == 0;
    std::fclose(probe);
    if (!reserves) GTEST_SKIP() << "the file system sets no space aside";

    static text_writer writer;
    open_writer(writer, std::fopen(file.c_str(), "wb"), file_space::set_aside);
    // One and a half steps of reserved space, so that the last step lies
    // partly beyond the end.
    std::string line(99, 'x');
    line += '\n';
    std::size_t lines = writer_reserve_step * 3 / 2 / (line.size() + 1);
    for (std::size_t i = 0; i < lines; ++i) write_text(writer, line);
    ASSERT_EQ(close_writer(writer), 0);
    std::string expected(99, 'x');
    expected += "\r\n";
    std::string text = read_file(file);
    ASSERT_EQ(text.size(), lines * expected.size());
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
#if !defined(_WIN32)
    struct stat status;
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    // The file's own blocks and a little room for the file system's map of
    // them, far less than the half step that was set aside beyond the end.
    EXPECT_LE(static_cast<std::uintmax_t>(status.st_blocks) * 512, text.size() + 64 * 1024);
#endif
}

// A device has no space to set aside; writing many blocks to it works.
TEST(TextOutput, ManyBlocksToADeviceAreWritten) {
    std::FILE* null_device = std::fopen("/dev/null", "wb");
    if (null_device == nullptr) GTEST_SKIP() << "no /dev/null";
    static text_writer writer;
    open_writer(writer, null_device, file_space::set_aside);
    std::string big(writer_buffer_size, 'x');
    for (int i = 0; i < 3; ++i) write_text(writer, big);
    EXPECT_EQ(close_writer(writer), 0);
}

}  // namespace
