// SPDX-License-Identifier: MIT
// The image builder as a user runs it: standard output byte for byte, the exit
// status and the files left afterwards.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <set>
#include <string>
#include <thread>

#include "expected_image.h"
#include "run_program.h"
#include "temporary_folder.h"

namespace {

const std::string usage = "COM to VOK converter  Ver0.10  by pelko\r\nusage: com2vok [vok] [com]\r\n";
const std::string com_bytes = std::string("\x00\x90\x00\x80\x10\x90\x34\x12", 8) + std::string(0x8000, '\xEA');

class Com2vokCli : public testing::Test {
protected:
    void SetUp() override { write_file(work_ / "game.com", com_bytes); }

    program_run com2vok(const std::vector<std::string>& arguments) {
        return run_program(COM2VOK_PROGRAM, arguments, work_.path());
    }

    std::set<std::string> files() const { return file_names(work_.path()); }

    temporary_folder work_;
};

using names = std::set<std::string>;

// Writes `bytes` into the pipe for as long as its reader reads: com2vok
// stops reading at FF00h.
void write_ignoring_a_closed_reader(const std::filesystem::path& pipe, const std::string& bytes) {
    std::signal(SIGPIPE, SIG_IGN);
    int file = open(pipe.c_str(), O_WRONLY);
    if (file < 0) return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
    }
    close(file);
}

TEST_F(Com2vokCli, ACompletedRunPrintsNothing) {
    program_run run = com2vok({"game.vok", "game.com"});
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.exit_status, 0);
    std::string image = read_file(work_ / "game.vok");
    ASSERT_EQ(image.size(), 33078u);
    EXPECT_EQ(image.substr(0x8107, 6), com_bytes.substr(0, 6));         // the vectors
    EXPECT_EQ(image.substr(0x8118, 2), std::string("\0\x80", 2));                   // reset address
    EXPECT_EQ(image.substr(0x812E, 2), "\x34\x12");                     // header word
    EXPECT_EQ(read_file(work_ / "game.com"), com_bytes);
}

TEST_F(Com2vokCli, MissingArgumentsShowTheUsage) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"game.vok"}}) {
        program_run run = com2vok(arguments);
        EXPECT_EQ(run.output, usage);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(files(), names{"game.com"});
    }
}

TEST_F(Com2vokCli, ArgumentsAfterTheSecondAreIgnored) {
    program_run run = com2vok({"game.vok", "game.com", "extra", "-x"});
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(files(), (names{"game.com", "game.vok"}));
    std::string with_extra = read_file(work_ / "game.vok");
    run = com2vok({"game.vok", "game.com"});
    EXPECT_EQ(read_file(work_ / "game.vok"), with_extra);
}

TEST_F(Com2vokCli, AMissingComFileLeavesTheImageFileAlone) {
    write_file(work_ / "game.vok", "an older image");
    program_run run = com2vok({"game.vok", "missing.com"});
    EXPECT_EQ(run.output, "Cannot open 'missing.com'\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / "game.vok"), "an older image");

    std::filesystem::create_directory(work_ / "folder.com");
    run = com2vok({"game.vok", "folder.com"});
    EXPECT_EQ(run.output, "Cannot open 'folder.com'\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / "game.vok"), "an older image");
}

TEST_F(Com2vokCli, AnImageFileThatCannotBeCreated) {
    program_run run = com2vok({"nowhere/game.vok", "game.com"});
    EXPECT_EQ(run.output, "Cannot open 'nowhere/game.vok'\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(files(), names{"game.com"});
}

TEST_F(Com2vokCli, AnImageNameThatNamesTheComFileIsRefused) {
    std::filesystem::create_symlink("game.com", work_ / "link.vok");
    for (const char* image : {"game.com", "./game.com", "link.vok"}) {
        SCOPED_TRACE(image);
        program_run run = com2vok({image, "game.com"});
        EXPECT_EQ(run.output, "Cannot open '" + std::string(image) + "'\r\n");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(read_file(work_ / "game.com"), com_bytes);
    }
}

TEST_F(Com2vokCli, AFailedCloseIsNoSuccess) {
    program_run run = com2vok({"/dev/full", "game.com"});
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "com2vok: '/dev/full' could not be written completely (No space left on device)\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / "game.com"), com_bytes);
}

TEST_F(Com2vokCli, OnlyAnEmptyFileOrAnImageIsReplaced) {
    // "com2vok game.com game.vok" with the arguments swapped must not turn
    // the linked COM file into an image.
    struct row {
        std::string existing;
        bool replaced;
    };
    const row rows[] = {
        {"", true},
        {std::string("\x02\x00", 2), true},  // begins as every image does
        {std::string("\x02\x00\x0D\x81", 4), true},
        {"\x02", false},
        {std::string("\x00\x02", 2), false},
        {com_bytes, false},
        {"; game.asm\r\n", false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.existing.substr(0, 4)));
        write_file(work_ / "existing", r.existing);
        program_run run = com2vok({"existing", "game.com"});
        if (r.replaced) {
            EXPECT_EQ(run.output, "");
            EXPECT_EQ(run.exit_status, 0);
            EXPECT_EQ(read_file(work_ / "existing"), expected_image(com_bytes));
        } else {
            EXPECT_EQ(run.output, "Cannot open 'existing'\r\n");
            EXPECT_EQ(run.errors, "com2vok: existing: it exists and is not an image file (an image file begins "
                                  "with 02h 00h); it stays as it is\n");
            EXPECT_EQ(run.exit_status, 1);
            EXPECT_EQ(read_file(work_ / "existing"), r.existing);
        }
    }
    // A device is written as any new file would be.
    program_run run = com2vok({"/dev/null", "game.com"});
    EXPECT_EQ(run.exit_status, 0);
}

TEST_F(Com2vokCli, AComFileFromAPipeGivesTheSameImage) {
    // A pipe cannot be positioned: the COM file is read front to back. Short
    // and long ones, the longest past FF00h.
    for (std::size_t size : {std::size_t{3}, std::size_t{0x7F05}, com_bytes.size(), std::size_t{0x10100}}) {
        SCOPED_TRACE(size);
        std::string com = com_bytes;
        com.resize(size, '\x5A');
        std::filesystem::path pipe = work_ / "pipe";
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        std::thread writer([&] { write_ignoring_a_closed_reader(pipe, com); });
        program_run run = com2vok({"piped.vok", "pipe"});
        writer.join();
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(read_file(work_ / "piped.vok"), expected_image(com));
        std::filesystem::remove(pipe);
    }
}

TEST_F(Com2vokCli, AFailedReadLeavesTheEarlierImage) {
    // /proc/self/mem opens, and its first read fails: no new image, and an
    // earlier one stays whole.
    program_run run = com2vok({"game.vok", "/proc/self/mem"});
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "com2vok: '/proc/self/mem' could not be read (Input/output error); no image was written\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(files(), names{"game.com"});

    ASSERT_EQ(com2vok({"game.vok", "game.com"}).exit_status, 0);
    run = com2vok({"game.vok", "/proc/self/mem"});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / "game.vok"), expected_image(com_bytes));
    EXPECT_EQ(files(), (names{"game.com", "game.vok"}));
}

TEST_F(Com2vokCli, AStoppedRunLeavesTheEarlierImage) {
    // Interrupted while it waits for a slow pipe: once a 4096-byte file
    // beginning 02 00 took the good image's place. Now the image stays, and
    // nothing is left under a temporary name.
    ASSERT_EQ(com2vok({"game.vok", "game.com"}).exit_status, 0);
    std::filesystem::path pipe = work_ / "slow.com";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        std::thread writer([&] {
            int end = open(pipe.c_str(), O_WRONLY);
            if (write(end, com_bytes.data(), 0x1000) < 0) ADD_FAILURE() << "no write";
            write_file(work_ / "written", "");
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            close(end);
        });
        // Signalled once it has read the first bytes and waits for more.
        program_run run = run_program_interrupted(COM2VOK_PROGRAM, {"game.vok", "slow.com"}, work_.path(), {},
                                                  signal_number, work_ / "written", signalled::program_alone);
        writer.join();
        EXPECT_EQ(run.end_signal, signal_number);
        EXPECT_EQ(read_file(work_ / "game.vok"), expected_image(com_bytes));
        EXPECT_EQ(files(), (names{"game.com", "game.vok", "slow.com", "written"}));
        std::filesystem::remove(work_ / "written");
    }
}

TEST_F(Com2vokCli, NotesOnComFilesThatWillNotBeTheImageMeant) {
    // Each image is written all the same, with status 0; the notes go to
    // standard error. A COM file of the layout gives none.
    std::string raw = std::string(0x100, '\0') + com_bytes;  // a raw image with its 100h bytes in front
    std::string long_com = com_bytes;
    long_com.resize(0xFF01, '\x11');  // past FFFFh, its last bytes under the vectors too
    std::string hidden = com_bytes;
    hidden.resize(0xFF00, '\0');
    hidden[0xFEFA] = '\x4C';  // a byte that the NMI vector replaces
    struct note_case {
        std::string com;
        std::string notes;
    };
    const note_case cases[] = {
        {com_bytes, ""},
        {std::string("\x00\x80\x00", 3),
         "game.com: note: it has only 3 of the 8 bytes that hold the vectors and the header word; the others count "
         "as zero\n"},
        {raw,
         "game.com: note: the RESET vector is 0000h, outside 8000h-FFFFh; a raw image with its 100h bytes in front, "
         "or a COM file from JWlink's \"format dos com\", looks like this\n"},
        {long_com,
         "game.com: note: it is longer than FF00h bytes; what lies past the 6502 address FFFFh is dropped\n"
         "game.com: note: its bytes for the 6502 addresses FFFAh-FFFFh (COM offsets FEFAh-FEFFh) are not zero; the "
         "vectors from its first six bytes take their place\n"},
        {hidden,
         "game.com: note: its bytes for the 6502 addresses FFFAh-FFFFh (COM offsets FEFAh-FEFFh) are not zero; the "
         "vectors from its first six bytes take their place\n"},
    };
    for (const note_case& row : cases) {
        SCOPED_TRACE(row.com.size());
        write_file(work_ / "game.com", row.com);
        program_run run = com2vok({"game.vok", "game.com"});
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, row.notes);
        EXPECT_EQ(read_file(work_ / "game.vok"), expected_image(row.com));
    }
}

TEST_F(Com2vokCli, HelpAndVersion) {
    program_run run = com2vok({"--help"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output.rfind("usage: com2vok IMAGE-FILE COM-FILE\r\n", 0), 0u);
    EXPECT_NE(run.output.find("man com2vok"), std::string::npos);
    run = com2vok({"--version"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, "com2vok 0.10\r\n");
    EXPECT_EQ(files(), names{"game.com"});
}

TEST_F(Com2vokCli, NamesWithBlanksAndNonAsciiBytes) {
    const std::string com = "my game \xC3\xA9.com";
    const std::string image = "my image \x82\xA0.vok";
    write_file(work_ / com, com_bytes);
    program_run run = com2vok({image, com});
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.exit_status, 0);
    std::string written = read_file(work_ / image);
    EXPECT_EQ(written.size(), 33078u);
    EXPECT_EQ(written.substr(0x812E, 2), "\x34\x12");

    run = com2vok({image, "no such \xC3\xA9.com"});
    EXPECT_EQ(run.output, "Cannot open 'no such \xC3\xA9.com'\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / image), written);

    run = com2vok({"no folder \xC3\xA9/x.vok", com});
    EXPECT_EQ(run.output, "Cannot open 'no folder \xC3\xA9/x.vok'\r\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(read_file(work_ / com), com_bytes);
}

}  // namespace
