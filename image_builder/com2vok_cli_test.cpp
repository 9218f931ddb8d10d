// SPDX-License-Identifier: MIT
// The image builder as a user runs it: standard output byte for byte,
// standard error, the exit status and the files left afterwards. Two tables:
// runs that write their files, and refusals, which must leave every file as
// it was; then what a table cannot hold (pipes, signals).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <map>
#include <set>
#include <string>
#include <thread>

#include "expected_image.h"
#include "run_program.h"
#include "temporary_folder.h"

namespace {

// Printed on standard output with CR LF line ends, both for too few names and for a bad option. A
// bad option adds its reason on standard error. The longer text of --help begins differently, with
// "usage: com2vok [OPTION...]", and is checked in HelpAndVersion.
const std::string usage = "COM to VOK converter  Ver0.10  by pelko\r\nusage: com2vok [vok] [com]\r\n";
// The default game.com, with its words low byte first: NMI 9000h, RESET 8000h, IRQ 9010h and the
// header word 1234h. The length 8 is given because the literal holds zero bytes, which would
// otherwise end it. COM offset 0 is address 100h, so 8000h lies at offset 7F00h and the 8008h
// bytes end at address 8107h, with EAh in the program from 8000h on.
const std::string com_bytes = std::string("\x00\x90\x00\x80\x10\x90\x34\x12", 8) + std::string(0x8000, '\xEA');

// An image file from an earlier run, which a refused or failed run must leave
// as it is.
const std::string earlier_image = std::string("\x02\x00", 2) + "an earlier image";

using names = std::set<std::string>;

// What a row puts into the folder before com2vok runs, beside game.com.
enum class entry { file, read_only, folder, link };
// One entry of a row. The kind defaults to a plain file, so most rows give just a name and bytes.
// A folder takes no notice of the bytes.
struct planted {
    std::string name;
    std::string bytes;  // a file's bytes, or what a link points at
    entry kind = entry::file;
};

// A COM file of `size` bytes that differ from block to block and from one
// byte to the next, with a RESET vector in the program.
std::string patterned(std::size_t size) {
    // The size must reach FF00h, as both callers have it: the lines below read and write COM
    // offsets FEFAh-FEFFh, which are the addresses FFFAh-FFFFh.
    std::string com(size, '\0');
    // The term i * 7 alone would repeat every 100h bytes. The block number times 13 shifts each
    // block, so offset 0 holds 01h and offset 100h holds 0Eh. As 13 is odd, no two blocks within
    // 64 KB are alike, and a ROM cut from the wrong place shows up in the comparison.
    for (std::size_t i = 0; i < size; ++i) com[i] = static_cast<char>((i * 7 + (i >> 8) * 13 + 1) & 0xFF);
    // The start takes the six bytes at FFFAh-FFFFh, because com2vok refuses a COM file whose
    // vectors there are neither zero nor the same as those at the start.
    com.replace(0, 6, com.substr(0xFEFA, 6));
    // The high byte of RESET becomes 80h at both places, which keeps the two copies equal and the
    // vector within 8000h-FFFFh. The pattern then gives NMI C4BDh, RESET 80CBh and IRQ E0D9h. A 16
    // KB ROM from C000h thus misses RESET, and an 8 KB ROM from E000h misses NMI first; the notes
    // expected in CompletedRuns rest on these values.
    com[3] = '\x80';
    com[0xFEFD] = '\x80';
    return com;
}

// A COM file that is a raw image with its 100h bytes in front.
std::string raw_image() { return std::string(0x100, '\0') + com_bytes; }

// A COM file of FF00h bytes, the whole program image, with `vectors` as
// the program's own bytes at FFFAh-FFFFh.
std::string whole_com(const std::string& vectors) {
    std::string com = com_bytes;
    // The new bytes are zero, from offset 8008h to FEFFh. That leaves the vectors at FFFAh zero
    // unless the caller gives some, and zero there is accepted.
    com.resize(0xFF00, '\0');
    // An empty string leaves the file as it is, and six bytes fill it exactly to its end. More
    // than six would make it longer than FF00h, so callers add surplus bytes after the call
    // instead.
    com.replace(0xFEFA, vectors.size(), vectors);
    return com;
}

// GoogleTest builds a new fixture for each TEST_F, so tests share no files. Within a test the
// table rows do share the folder, and each row goes through the same order: clear, plant, run,
// then compare the two streams, the status and the folder.
class Com2vokCli : public testing::Test {
protected:
    program_run com2vok(const std::vector<std::string>& arguments) {
        return run_program(COM2VOK_PROGRAM, arguments, work_.path());
    }

    // As a user without the power to write every file: root's override of
    // the permissions dropped, through setpriv, where the tests run as root.
    program_run com2vok_as_user(const std::vector<std::string>& arguments) {
        // An ordinary user is already bound by the permissions, so the plain run will do. Root may
        // write a read-only file, and the rows that expect "Permission denied" would then fail.
        if (geteuid() != 0) return com2vok(arguments);
        const std::filesystem::path setpriv = "/usr/bin/setpriv";
        if (!std::filesystem::exists(setpriv)) {
            // ADD_FAILURE marks the test as failed and goes on. The ASSERT macros return without a
            // value and cannot stand in a function that gives one, hence the empty result below.
            ADD_FAILURE() << "running as root, the test needs setpriv to drop the override of file permissions";
            return {};
        }
        // When root starts a program, Linux works out its capabilities from the inheritable and
        // the bounding set, so dac_override has to leave both. The user stays root and still owns
        // the planted files; it is their owner bits, now without write, that refuse the opening.
        std::vector<std::string> words = {"--inh-caps=-dac_override", "--bounding-set=-dac_override",
                                          COM2VOK_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return run_program(setpriv, words, work_.path());
    }

    // Puts game.com with `com` and the planted entries into the folder.
    void plant(const std::string& com, const std::vector<planted>& entries) {
        // Each row starts with game.com, so the rows list only what stands beside it. A COM file
        // under another name is planted as an ordinary entry.
        write_file(work_ / "game.com", com);
        for (const planted& p : entries) {
            if (p.kind == entry::file || p.kind == entry::read_only) write_file(work_ / p.name, p.bytes);
            // The permissions change after the write above. The other way round, an ordinary user
            // could not write the bytes any more.
            if (p.kind == entry::read_only) {
                std::filesystem::permissions(work_ / p.name, std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::group_read |
                                                                 std::filesystem::perms::others_read);
            }
            if (p.kind == entry::folder) std::filesystem::create_directory(work_ / p.name);
            // The target is stored as it is written, and a relative one counts from the link's own
            // folder: "game.com" leads to the COM file of the same row.
            if (p.kind == entry::link) std::filesystem::create_symlink(p.bytes, work_ / p.name);
        }
    }

    // Every plain file of the folder with its bytes.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> files;
        for (const std::string& name : file_names(work_.path())) {
            // symlink_status looks at the entry itself and does not follow a link, so a link to
            // game.com is not counted as a second copy. The test also keeps named pipes out;
            // reading one here could wait for a writer that never comes.
            if (std::filesystem::is_regular_file(std::filesystem::symlink_status(work_ / name))) {
                files[name] = read_file(work_ / name);
            }
        }
        return files;
    }

    // Names of whatever is in the folder, pipes, links and subfolders included. Together with
    // contents() this shows both a changed file and an entry that was added or removed.
    names files() const { return file_names(work_.path()); }

    // Empties the folder for the next row.
    void clear() {
        // files() gives a set of its own, so removing entries does not disturb the loop.
        // remove_all takes a folder with its contents, and for a link it removes the link, not
        // what it points at.
        for (const std::string& name : files()) std::filesystem::remove_all(work_ / name);
    }

    // Handed to each program as the folder to run in, which is why the rows can use bare names and
    // the checks look for the same names under this path.
    temporary_folder work_;
};

// binutils' objcopy, which reads Intel HEX as the reference does.
std::filesystem::path objcopy_program() {
    // Fixed folders are tried in this order, so the result does not depend on the PATH of the test
    // run.
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::filesystem::path program = std::filesystem::path(folder) / "objcopy";
        if (std::filesystem::exists(program)) return program;
    }
    // The failure is recorded here, with the reason, and the usual path is still given back
    // because the caller needs one.
    ADD_FAILURE() << "the HEX files are read back with objcopy (binutils), which is not there";
    return "/usr/bin/objcopy";
}

// Runs that write their files: standard output stays empty, the status is
// 0, each image holds what the layout gives for the COM file, each ROM the
// image's bytes of the program, each HEX file the same bytes.
enum class form { image, rom, hex };
// For an image the size plays no part, as the whole file is compared. A ROM or HEX row gives it
// only when it is smaller than 32 KB, for example 0x2000 for --rom-size=8.
struct written_file {
    std::string name;
    form kind;
    std::size_t size = 0x8000;  // a ROM's, or the ROM's in the HEX file
};
// Designated initializers must keep the order of these fields. What a row leaves out is still
// checked: without errors, standard error must be empty. A device such as /dev/null lies outside
// the folder and so appears neither in files nor in written.
struct completed_row {
    const char* what;
    std::vector<std::string> arguments;
    std::string com = com_bytes;   // game.com's bytes
    std::vector<planted> before;   // beside game.com
    std::string errors;            // the notes on standard error
    names files;                   // the folder's entries afterwards
    std::vector<written_file> written;  // the files written, in the folder
    // The expected image is worked out from the bytes at this offset on, so the raw row must give
    // the very image and ROM that the same program gives as a COM file.
    std::size_t com_at = 0;             // where the COM file begins in game.com (100h in a raw image)
};

// The top `size` bytes of the program image as the image file holds them.
std::string rom_of(const std::string& image, std::size_t size) { return image.substr(0x010D + 0x8000 - size, size); }

// Reads an Intel HEX text as an EEPROM programmer does, checking each
// record: its form, its checksum, and that its offset follows on from the
// one before, from 0000h. Gives the bytes, or "bad record N" for the first
// that is wrong.
std::string read_intel_hex(const std::string& text, std::size_t& records) {
    // Reads a field of hexadecimal digits with the high digit first, as the format writes them:
    // two digits for a byte, four for the offset. "0020" gives 32.
    auto value = [&text](std::size_t at, std::size_t digits) {
        return std::stoul(text.substr(at, digits), nullptr, 16);
    };
    std::string bytes;
    records = 0;
    std::size_t at = 0;
    for (;; ++records) {
        std::size_t end = text.find("\r\n", at);
        std::string bad = "bad record " + std::to_string(records);
        // The shortest record has 11 characters: the colon, two digits of count, four of offset,
        // two of type and two of checksum. Digits come in pairs after the colon, so the length is
        // odd. The check for a missing line end comes first; it also catches a text that stops
        // without an end record, where `at` has reached the end of the text.
        if (end == std::string::npos || text[at] != ':' || (end - at) % 2 != 1 || end - at < 11) return bad;
        unsigned sum = 0;
        // The sum runs over the checksum as well, which is chosen to bring the low byte to zero.
        // In ":00000001FF" the bytes add up to 01h + FFh = 100h, and the low byte is 00h.
        for (std::size_t i = at + 1; i < end; i += 2) sum += static_cast<unsigned>(value(i, 2));
        std::size_t count = value(at + 1, 2);
        // The count must agree with the real length: a record of 16 bytes has 11 + 32 = 43
        // characters. Only after this check can the data be read without running into the line
        // end.
        if ((sum & 0xFF) != 0 || end - at != 11 + 2 * count) return bad;
        std::size_t type = value(at + 7, 2);
        // The end record must be the last line, with nothing after its CR LF. The return skips the
        // loop's ++records, so the caller gets the number of data records without this one.
        if (type == 1) return end + 2 == text.size() && text.substr(at, end - at) == ":00000001FF" ? bytes : bad;
        // Only data records of 16 bytes are taken, and the offset must equal the number of bytes
        // read so far: the third record has to say 0020h. A gap, an overlap or a wrong order is
        // therefore reported as a bad record.
        if (type != 0 || count != 16 || value(at + 3, 4) != bytes.size()) return bad;
        // The data begins 9 characters into the record, after the colon and the eight digits of
        // count, offset and type.
        for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(value(at + 9 + 2 * i, 2)));
        at = end + 2;
    }
}

TEST_F(Com2vokCli, CompletedRuns) {
    // The bytes 82h A0h are not valid UTF-8, while C3h A9h in the next name are. Both must reach
    // the file system unchanged, and the blanks must not split a name.
    const std::string image_name = "my image \x82\xA0.vok";
    const std::string com_name = "my game \xC3\xA9.com";
    // Where the notes come from: com_bytes has NMI 9000h, so a ROM of 16 KB, from C000h, draws a
    // note, while one of 32 KB, from 8000h, draws none. RESET 8000h lies below C000h too, but the
    // expected text names only NMI, the first vector concerned. Zero vectors at FFFAh-FFFFh do not
    // clash with those at the start, and neither do equal ones.
    const completed_row rows[] = {
        {.what = "a new image",
         .arguments = {"game.vok", "game.com"},
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        {.what = "arguments after the second are ignored",
         .arguments = {"game.vok", "game.com", "extra", "-x"},
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        {.what = "an earlier image is replaced",
         .arguments = {"game.vok", "game.com"},
         .before = {{"game.vok", earlier_image}},
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        {.what = "an empty file is replaced",
         .arguments = {"existing", "game.com"},
         .before = {{"existing", ""}},
         .files = {"game.com", "existing"},
         .written = {{"existing", form::image}}},
        {.what = "a file of the two bytes that begin every image is replaced",
         .arguments = {"existing", "game.com"},
         .before = {{"existing", std::string("\x02\x00", 2)}},
         .files = {"game.com", "existing"},
         .written = {{"existing", form::image}}},
        {.what = "a device is written as any new file would be",
         .arguments = {"/dev/null", "game.com"},
         .files = {"game.com"}},
        {.what = "names with blanks and bytes outside ASCII",
         .arguments = {image_name, com_name},
         .before = {{com_name, com_bytes}},
         .files = {"game.com", com_name, image_name},
         .written = {{image_name, form::image}}},
        // The ROM beside the image, raw and as Intel HEX, whole or the top
        // of it.
        {.what = "the ROM and its HEX file",
         .arguments = {"--rom=game.rom", "--hex=game.hex", "game.vok", "game.com"},
         .com = whole_com(com_bytes.substr(0, 6)),
         .files = {"game.com", "game.hex", "game.rom", "game.vok"},
         .written = {{"game.vok", form::image}, {"game.rom", form::rom}, {"game.hex", form::hex}}},
        {.what = "the HEX file of the top 16 KB",
         .arguments = {"--hex=game.hex", "--rom-size=16", "game.vok", "game.com"},
         .com = patterned(0xFF00),
         // A vector that leads out of the ROM's window is noted.
         .errors = "com2vok: note: --rom-size=16: the HEX file holds C000h-FFFFh, and the RESET vector points "
                   "below it, at 80CBh\n",
         .files = {"game.com", "game.hex", "game.vok"},
         .written = {{"game.vok", form::image}, {"game.hex", form::hex, 0x4000}}},
        {.what = "the ROM and its HEX file of the top 8 KB",
         .arguments = {"--rom-size=8", "--rom=game.rom", "--hex=game.hex", "game.vok", "game.com"},
         .com = patterned(0xFF00),
         .errors = "com2vok: note: --rom-size=8: the ROM and the HEX file hold E000h-FFFFh, and the NMI vector "
                   "points below it, at C4BDh\n",
         .files = {"game.com", "game.hex", "game.rom", "game.vok"},
         .written = {{"game.vok", form::image}, {"game.rom", form::rom, 0x2000}, {"game.hex", form::hex, 0x2000}}},
        {.what = "the ROM of a short COM file, all of the 32 KB",
         .arguments = {"--rom-size=32", "--rom=game.rom", "game.vok", "game.com"},
         .com = std::string("\x00\x80\x00\x80\x00\x80\x00\x00", 8) + std::string(0x7EF8, '\0') + "\xA9\x01",
         .files = {"game.com", "game.rom", "game.vok"},
         .written = {{"game.vok", form::image}, {"game.rom", form::rom}}},
        {.what = "earlier files replaced",
         .arguments = {"--rom=game.rom", "--hex=game.hex", "game.vok", "game.com"},
         .before = {{"game.vok", earlier_image}, {"game.rom", "an earlier ROM"}, {"game.hex", ":00000001FF\r\n"}},
         .files = {"game.com", "game.hex", "game.rom", "game.vok"},
         .written = {{"game.vok", form::image}, {"game.rom", form::rom}, {"game.hex", form::hex}}},
        {.what = "a later option wins",
         .arguments = {"--rom=first.rom", "--rom-size=8", "--rom=game.rom", "--rom-size=16", "game.vok", "game.com"},
         .errors = "com2vok: note: --rom-size=16: the ROM holds C000h-FFFFh, and the NMI vector points below it, "
                   "at 9000h\n",
         .files = {"game.com", "game.rom", "game.vok"},
         .written = {{"game.vok", form::image}, {"game.rom", form::rom, 0x4000}}},
        {.what = "the ROM to a device",
         .arguments = {"--rom=/dev/null", "--hex=/dev/null", "game.vok", "game.com"},
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        {.what = "an option after the two names is ignored",
         .arguments = {"game.vok", "game.com", "--rom=game.rom", "--x"},
         .errors = "com2vok: note: --rom=game.rom after the image file's and the COM file's names is ignored; "
                   "options come before them\n",
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        {.what = "an image file whose name begins with -- and holds =",
         .arguments = {"./--x=y.vok", "game.com"},
         .files = {"--x=y.vok", "game.com"},
         .written = {{"--x=y.vok", form::image}}},
        // Notes on COM files that will not be the image meant; each image is
        // written all the same.
        {.what = "a COM file of 3 bytes",
         .arguments = {"game.vok", "game.com"},
         .com = std::string("\x00\x80\x00", 3),
         .errors = "game.com: note: it has only 3 of the 8 bytes that hold the vectors and the header word; the "
                   "others count as zero\n",
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        {.what = "a COM file of 4 bytes, whose RESET vector points below 8000h",
         .arguments = {"game.vok", "game.com"},
         .com = std::string("\x00\x80\x00\x10", 4),
         .errors = "game.com: note: it has only 4 of the 8 bytes that hold the vectors and the header word; the "
                   "others count as zero\n"
                   "game.com: note: the RESET vector is 1000h, outside 8000h-FFFFh; a raw image with its 100h bytes "
                   "in front, or a COM file from JWlink's \"format dos com\", looks like this\n",
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        {.what = "a raw image with its 100h bytes in front",
         .arguments = {"game.vok", "game.com"},
         .com = raw_image(),
         .errors = "game.com: note: the RESET vector is 0000h, outside 8000h-FFFFh; a raw image with its 100h bytes "
                   "in front, or a COM file from JWlink's \"format dos com\", looks like this\n",
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        {.what = "a raw image read as one, with its ROM",
         .arguments = {"--input=raw", "--rom=game.rom", "game.vok", "game.com"},
         .com = raw_image(),
         .files = {"game.com", "game.rom", "game.vok"},
         .written = {{"game.vok", form::image}, {"game.rom", form::rom}},
         .com_at = 0x100},
        {.what = "a COM file read as one, the default",
         .arguments = {"--input=raw", "--input=com", "game.vok", "game.com"},
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        {.what = "zero bytes past FFFFh",
         .arguments = {"game.vok", "game.com"},
         .com = whole_com("") + std::string(0x123, '\0'),
         .errors = "game.com: note: it is longer than FF00h bytes; the bytes past the 6502 address FFFFh are all "
                   "zero and are dropped\n",
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        // The vectors at FFFAh-FFFFh as well as at the start, with the same
        // values, or zero bytes there: nothing is lost.
        {.what = "the same vectors at FFFAh as at the start",
         .arguments = {"game.vok", "game.com"},
         .com = whole_com(com_bytes.substr(0, 6)),
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        {.what = "the same RESET vector at FFFCh, and zero bytes for the others",
         .arguments = {"game.vok", "game.com"},
         .com = whole_com(std::string("\0\0\x00\x80\0\0", 6)),
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
        {.what = "zero bytes at FFFAh-FFFFh",
         .arguments = {"game.vok", "game.com"},
         .com = whole_com(std::string(6, '\0')),
         .files = {"game.com", "game.vok"},
         .written = {{"game.vok", form::image}}},
    };
    for (const completed_row& row : rows) {
        SCOPED_TRACE(row.what);
        // Without this, a file left by the row before could pass for one that this run wrote, and
        // the exact list of names below would not match.
        clear();
        plant(row.com, row.before);
        program_run run = com2vok(row.arguments);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, row.errors);
        EXPECT_EQ(run.exit_status, 0);
        // The whole folder is compared, which also finds a file left under a temporary name. The
        // check has to come before objcopy runs below, because that adds hex.bin.
        EXPECT_EQ(files(), row.files);
        // The COM file is only read: it must come out of the run with the bytes it went in with.
        EXPECT_EQ(read_file(work_ / "game.com"), row.com);
        for (const written_file& file : row.written) {
            SCOPED_TRACE(file.name);
            // The expected bytes are worked out from the COM file and not from the written image,
            // so a wrong image cannot make a wrong ROM look right.
            std::string image = expected_image(row.com.substr(row.com_at));
            std::string bytes = read_file(work_ / file.name);
            if (file.kind == form::image) {
                // EXPECT_TRUE on the comparison, where EXPECT_EQ would print some 32 KB of binary
                // data on a failure. The trace already names the row and the file.
                EXPECT_TRUE(bytes == image);
            } else if (file.kind == form::rom) {
                // In the image the program's 32 KB begin at offset 010Dh, and rom_of counts back
                // from their end. For 2000h bytes it takes the offsets 610Dh-810Ch, which hold the
                // addresses E000h-FFFFh.
                EXPECT_TRUE(bytes == rom_of(image, file.size));
            }
            if (file.kind != form::hex) continue;
            std::size_t records = 0;
            // On a failure the message runs the reader once more, to show "bad record N" if the
            // text is malformed. A good HEX file is read just once.
            EXPECT_TRUE(read_intel_hex(bytes, records) == rom_of(image, file.size)) << read_intel_hex(bytes, records);
            // One data record for every 16 bytes: 2048 for the 32 KB ROM, 512 for 8 KB.
            // read_intel_hex does not count the end record.
            EXPECT_EQ(records, file.size / 16);
            // What binutils reads from it.
            program_run objcopy = run_program(objcopy_program(), {"-I", "ihex", "-O", "binary", file.name, "hex.bin"},
                                              work_.path());
            EXPECT_EQ(objcopy.exit_status, 0) << objcopy.errors;
            EXPECT_TRUE(read_file(work_ / "hex.bin") == rom_of(image, file.size));
            // Removed so that a later HEX file of the same row could not be compared with this
            // result if its own objcopy run wrote nothing.
            std::filesystem::remove(work_ / "hex.bin");
        }
    }
}

// Runs that fail: status 1, the texts said, and every file as it was, with
// nothing new beside them.
struct refusal_row {
    const char* what;
    std::vector<std::string> arguments;
    std::vector<planted> before;  // beside game.com
    // The two streams differ in their line ends: "Cannot open '...'" and the usage text end in CR
    // LF here, the reasons on standard error in LF. Where the files do open and the run fails
    // later, by a read error, a full disk or bytes that would be lost, this stays empty.
    std::string output;           // standard output, byte for byte
    std::string errors;           // standard error
    // Stands last here, unlike in completed_row, so a row has to give .com after .errors.
    std::string com = com_bytes;  // game.com's bytes
};

// The refusal of an existing file whose first two bytes are not 02h 00h. A single 02h is refused
// as well, while an empty file is accepted and replaced, as a row of CompletedRuns shows.
std::string not_an_image(const std::string& name) {
    return "com2vok: " + name + ": it exists and is not an image file (an image file begins with 02h 00h); it "
           "stays as it is\n";
}

// The offset is passed as hexadecimal text without its h. It counts from the start of the COM
// file: FF00h bytes, then 223h zero bytes, then 11h gives "10123". Zero bytes on the way are
// passed over, as the message names the first one that is not zero.
std::string lost_bytes(const std::string& offset) {
    return "com2vok: 'game.com' goes on past the 6502 address FFFFh (COM offset FEFFh) with bytes that are not "
           "zero, the first at COM offset " + offset + "h, which the image cannot hold; nothing was written\n";
}

// The rows have no list of expected files, because the state before the run is what is expected
// after it. An earlier image is planted in many of them, so that a run that writes first and
// refuses afterwards is found out.
TEST_F(Com2vokCli, Refusals) {
    const std::vector<planted> earlier = {{"game.vok", earlier_image}};
    // The vectors written at FFFAh only, none at the start.
    const std::string nmi_only_at_fffa_com = std::string(8, '\0') + whole_com(com_bytes.substr(0, 6)).substr(8);
    // All three vectors differ in this file, and the text names the first, NMI: 9000h at FFFAh
    // against 0000h at the start. RESET is 0000h at the start as well, yet no note about it is
    // expected beside the refusal.
    const std::string nmi_only_at_fffa =
        "com2vok: 'game.com' holds the NMI vector 9000h at the 6502 address FFFAh (COM offset FEFAh), but "
        "the image takes the vectors from COM offsets 0-5 (x86 offset 100h), where it is 0000h; write "
        "them there, as the examples do (org 100h, then dw for NMI, RESET, IRQ and the header word); "
        "nothing was written\n";
    // Some rows rest on Linux: /dev/full opens and refuses each write for lack of space, and
    // /proc/self/mem opens but cannot be read at offset 0. For the raw image up to FFFFh the 100h
    // bytes in front move the vectors to COM offset FFFAh; the low byte of NMI 9000h is zero, so
    // the first lost byte is 90h at FFFBh. The IRQ row clears offsets 4-5, so that only the vector
    // at FFFEh is left.
    const refusal_row rows[] = {
        {.what = "no arguments", .arguments = {}, .output = usage},
        {.what = "one argument", .arguments = {"game.vok"}, .before = earlier, .output = usage},
        {.what = "a missing COM file",
         .arguments = {"game.vok", "missing.com"},
         .before = earlier,
         .output = "Cannot open 'missing.com'\r\n",
         .errors = "com2vok: missing.com: No such file or directory\n"},
        {.what = "a folder as the COM file",
         .arguments = {"game.vok", "folder.com"},
         .before = {{"game.vok", earlier_image}, {"folder.com", "", entry::folder}},
         .output = "Cannot open 'folder.com'\r\n",
         .errors = "com2vok: folder.com: Is a directory\n"},
        {.what = "an image file in a folder that does not exist",
         .arguments = {"nowhere/game.vok", "game.com"},
         .output = "Cannot open 'nowhere/game.vok'\r\n",
         .errors = "com2vok: nowhere/game.vok: No such file or directory\n"},
        // Swapped arguments, "com2vok game.com game.vok", must not turn the
        // linked COM file into an image.
        {.what = "the COM file as the image file",
         .arguments = {"game.com", "game.com"},
         .output = "Cannot open 'game.com'\r\n",
         .errors = "com2vok: game.com: it is the COM file itself\n"},
        {.what = "the COM file as the image file, by another path",
         .arguments = {"./game.com", "game.com"},
         .output = "Cannot open './game.com'\r\n",
         .errors = "com2vok: ./game.com: it is the COM file itself\n"},
        {.what = "the COM file as the image file, through a link",
         .arguments = {"link.vok", "game.com"},
         .before = {{"link.vok", "game.com", entry::link}},
         .output = "Cannot open 'link.vok'\r\n",
         .errors = "com2vok: link.vok: it is the COM file itself\n"},
        {.what = "an image file of one byte",
         .arguments = {"existing", "game.com"},
         .before = {{"existing", "\x02"}},
         .output = "Cannot open 'existing'\r\n",
         .errors = not_an_image("existing")},
        {.what = "an image file that begins the other way round",
         .arguments = {"existing", "game.com"},
         .before = {{"existing", std::string("\x00\x02", 2)}},
         .output = "Cannot open 'existing'\r\n",
         .errors = not_an_image("existing")},
        {.what = "another COM file as the image file",
         .arguments = {"game.vok", "game.com"},
         .before = {{"game.vok", com_bytes}},
         .output = "Cannot open 'game.vok'\r\n",
         .errors = not_an_image("game.vok")},
        {.what = "a source as the image file",
         .arguments = {"game.asm", "game.com"},
         .before = {{"game.asm", "; game.asm\r\n"}},
         .output = "Cannot open 'game.asm'\r\n",
         .errors = not_an_image("game.asm")},
        // The system refuses to open it for writing; renaming another file
        // over it would not ask.
        {.what = "a read-only image file",
         .arguments = {"game.vok", "game.com"},
         .before = {{"game.vok", earlier_image, entry::read_only}},
         .output = "Cannot open 'game.vok'\r\n",
         .errors = "com2vok: game.vok: Permission denied\n"},
        // Options that are no options, and outputs that would take another
        // file's place.
        {.what = "an option that does not exist",
         .arguments = {"--room=game.rom", "game.vok", "game.com"},
         .before = earlier,
         .output = usage,
         .errors = "com2vok: --room=game.rom: there is no such option (--rom=FILE, --hex=FILE, --rom-size=8, 16 or "
                   "32, --input=com or raw, --list=FILE, --labels=FILE, --symbols=FILE, --map=FILE, --source=FILE); an "
                   "image file of that name is given as ./--room=game.rom\n"},
        {.what = "an option without its file name",
         .arguments = {"--hex=", "game.vok", "game.com"},
         .output = usage,
         .errors = "com2vok: --hex=: the option needs a file name\n"},
        {.what = "a ROM of 12 KB",
         .arguments = {"--rom=game.rom", "--rom-size=12", "game.vok", "game.com"},
         .output = usage,
         .errors = "com2vok: --rom-size=12: a ROM is 8, 16 or 32 (KB)\n"},
        {.what = "an input that is neither com nor raw",
         .arguments = {"--input=bin", "game.vok", "game.com"},
         .before = earlier,
         .output = usage,
         .errors = "com2vok: --input=bin: the input is com (the default) or raw\n"},
        {.what = "a COM file read as a raw image",
         .arguments = {"--input=raw", "--rom=game.rom", "game.vok", "game.com"},
         .before = earlier,
         .errors = "com2vok: 'game.com' is no raw image from x86 offset 0 (JWlink's format raw bin): its first 100h "
                   "bytes are not all zero; nothing was written\n"},
        {.what = "a raw image shorter than its 100h bytes in front",
         .arguments = {"--input=raw", "game.vok", "game.com"},
         .before = earlier,
         .errors = "com2vok: 'game.com' is no raw image from x86 offset 0 (JWlink's format raw bin): its first 100h "
                   "bytes are not all there; nothing was written\n",
         .com = std::string(0xFF, '\0')},
        {.what = "a ROM size in bytes",
         .arguments = {"--rom=game.rom", "--rom-size=32768", "game.vok", "game.com"},
         .output = usage,
         .errors = "com2vok: --rom-size=32768: a ROM is 8, 16 or 32 (KB)\n"},
        {.what = "a ROM size without a ROM",
         .arguments = {"--rom-size=16", "game.vok", "game.com"},
         .output = usage,
         .errors = "com2vok: --rom-size=16: it sets the size of what --rom= and --hex= write, and neither is "
                   "given\n"},
        {.what = "options and one name",
         .arguments = {"--rom=game.rom", "game.vok"},
         .output = usage},
        {.what = "the COM file as the ROM",
         .arguments = {"--rom=game.com", "game.vok", "game.com"},
         .before = earlier,
         .output = "Cannot open 'game.com'\r\n",
         .errors = "com2vok: game.com: it is the COM file itself\n"},
        {.what = "the image file as the HEX file",
         .arguments = {"--hex=game.vok", "game.vok", "game.com"},
         .before = earlier,
         .output = "Cannot open 'game.vok'\r\n",
         .errors = "com2vok: game.vok: it is named for two of the files to be written (the image, the ROM, the HEX "
                   "file)\n"},
        {.what = "one new name for the ROM and the HEX file, spelled two ways",
         .arguments = {"--rom=game.rom", "--hex=./game.rom", "game.vok", "game.com"},
         .output = "Cannot open './game.rom'\r\n",
         .errors = "com2vok: ./game.rom: it is named for two of the files to be written (the image, the ROM, the "
                   "HEX file)\n"},
        {.what = "a read-only ROM",
         .arguments = {"--rom=game.rom", "--hex=game.hex", "game.vok", "game.com"},
         .before = {{"game.vok", earlier_image}, {"game.rom", "an earlier ROM", entry::read_only}},
         .output = "Cannot open 'game.rom'\r\n",
         .errors = "com2vok: game.rom: Permission denied\n"},
        {.what = "a HEX file in a folder that does not exist",
         .arguments = {"--rom=game.rom", "--hex=nowhere/game.hex", "game.vok", "game.com"},
         .before = earlier,
         .output = "Cannot open 'nowhere/game.hex'\r\n",
         .errors = "com2vok: nowhere/game.hex: No such file or directory\n"},
        // The HEX file is closed, and fails, before any file takes its name.
        {.what = "a full disk for the HEX file",
         .arguments = {"--rom=game.rom", "--hex=/dev/full", "game.vok", "game.com"},
         .before = {{"game.vok", earlier_image}, {"game.rom", "an earlier ROM"}},
         .errors = "com2vok: '/dev/full' could not be written completely (No space left on device)\n"},
        {.what = "a COM file that cannot be read, with a ROM and a HEX file",
         .arguments = {"--rom=game.rom", "--hex=game.hex", "game.vok", "/proc/self/mem"},
         .before = {{"game.vok", earlier_image}, {"game.hex", ":00000001FF\r\n"}},
         .errors = "com2vok: '/proc/self/mem' could not be read (Input/output error); no image was written\n"},
        {.what = "a byte past FFFFh, with a ROM and a HEX file",
         .arguments = {"--rom=game.rom", "--hex=game.hex", "game.vok", "game.com"},
         .before = {{"game.vok", earlier_image}, {"game.rom", "an earlier ROM"}, {"game.hex", ":00000001FF\r\n"}},
         .errors = lost_bytes("FF00"),
         .com = whole_com("") + "\x11"},
        // The image would lose what the program wrote: bytes past FFFFh, and
        // vectors at FFFAh-FFFFh other than those at the start. The notes
        // come first.
        {.what = "a byte past FFFFh",
         .arguments = {"game.vok", "game.com"},
         .before = earlier,
         .errors = lost_bytes("FF00"),
         .com = whole_com("") + "\x11"},
        {.what = "a byte past FFFFh after zero bytes",
         .arguments = {"game.vok", "game.com"},
         .before = earlier,
         .errors = lost_bytes("10123"),
         .com = whole_com("") + std::string(0x223, '\0') + "\x11" + std::string(0x40, '\x22')},
        // JWlink's "format dos com" on Linux, with 100h bytes too many in
        // front, for a program that writes its vectors at FFFAh as well.
        {.what = "a raw image of a program up to FFFFh",
         .arguments = {"game.vok", "game.com"},
         .errors = "game.com: note: the RESET vector is 0000h, outside 8000h-FFFFh; a raw image with its 100h bytes "
                   "in front, or a COM file from JWlink's \"format dos com\", looks like this\n" +
                   lost_bytes("FFFB"),
         .com = std::string(0x100, '\0') + whole_com(com_bytes.substr(0, 6))},
        {.what = "vectors at FFFAh only",
         .arguments = {"game.vok", "game.com"},
         .before = earlier,
         .errors = nmi_only_at_fffa,
         .com = nmi_only_at_fffa_com},
        {.what = "vectors at FFFAh only, and zero bytes past FFFFh",
         .arguments = {"game.vok", "game.com"},
         .before = earlier,
         .errors = "game.com: note: it is longer than FF00h bytes; the bytes past the 6502 address FFFFh are all "
                   "zero and are dropped\n" +
                   nmi_only_at_fffa,
         .com = nmi_only_at_fffa_com + std::string(0x10, '\0')},
        {.what = "another RESET vector at FFFCh",
         .arguments = {"game.vok", "game.com"},
         .before = earlier,
         .errors = "com2vok: 'game.com' holds the RESET vector 8100h at the 6502 address FFFCh (COM offset FEFCh), "
                   "but the image takes the vectors from COM offsets 0-5 (x86 offset 100h), where it is 8000h; "
                   "write them there, as the examples do (org 100h, then dw for NMI, RESET, IRQ and the header "
                   "word); nothing was written\n",
         .com = whole_com(std::string("\x00\x90\x00\x81\x10\x90", 6))},
        {.what = "an IRQ vector at FFFEh where the start has none",
         .arguments = {"game.vok", "game.com"},
         .errors = "com2vok: 'game.com' holds the IRQ vector 9020h at the 6502 address FFFEh (COM offset FEFEh), "
                   "but the image takes the vectors from COM offsets 0-5 (x86 offset 100h), where it is 0000h; "
                   "write them there, as the examples do (org 100h, then dw for NMI, RESET, IRQ and the header "
                   "word); nothing was written\n",
         .com = whole_com(std::string("\0\0\0\0\x20\x90", 6)).replace(4, 2, std::string(2, '\0'))},
        {.what = "a full disk",
         .arguments = {"/dev/full", "game.com"},
         .errors = "com2vok: '/dev/full' could not be written completely (No space left on device)\n"},
        // /proc/self/mem opens, and its first read fails.
        {.what = "a COM file that cannot be read",
         .arguments = {"game.vok", "/proc/self/mem"},
         .errors = "com2vok: '/proc/self/mem' could not be read (Input/output error); no image was written\n"},
        {.what = "a COM file that cannot be read, with an earlier image",
         .arguments = {"game.vok", "/proc/self/mem"},
         .before = earlier,
         .errors = "com2vok: '/proc/self/mem' could not be read (Input/output error); no image was written\n"},
        {.what = "a missing COM file with a name outside ASCII",
         .arguments = {"game.vok", "no such \xC3\xA9.com"},
         .before = earlier,
         .output = "Cannot open 'no such \xC3\xA9.com'\r\n",
         .errors = "com2vok: no such \xC3\xA9.com: No such file or directory\n"},
        {.what = "a missing folder with a name outside ASCII",
         .arguments = {"no folder \xC3\xA9/x.vok", "game.com"},
         .output = "Cannot open 'no folder \xC3\xA9/x.vok'\r\n",
         .errors = "com2vok: no folder \xC3\xA9/x.vok: No such file or directory\n"},
    };
    for (const refusal_row& row : rows) {
        SCOPED_TRACE(row.what);
        clear();
        plant(row.com, row.before);
        // Both snapshots are taken after planting and before the run. This one holds the bytes of
        // plain files; the names in the next line also cover a planted link or folder.
        std::map<std::string, std::string> before = contents();
        names entries = files();
        // Only the rows with a read-only file need the weaker rights. The others run directly, so
        // they do not depend on setpriv even when the tests run as root.
        bool read_only = std::any_of(row.before.begin(), row.before.end(),
                                     [](const planted& p) { return p.kind == entry::read_only; });
        program_run run = read_only ? com2vok_as_user(row.arguments) : com2vok(row.arguments);
        EXPECT_EQ(run.output, row.output);
        EXPECT_EQ(run.errors, row.errors);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(files(), entries);
        // Compared as a whole with EXPECT_TRUE, which keeps the files' binary contents out of the
        // failure message.
        EXPECT_TRUE(contents() == before);
        for (const planted& p : row.before) {
            if (p.kind != entry::read_only) continue;
            auto permissions = std::filesystem::status(work_ / p.name).permissions();
            // The mask keeps the nine read, write and execute bits, which must still be 0444. A
            // file put in place of the read-only one could hold the same bytes and yet differ
            // here.
            EXPECT_EQ(permissions & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                          std::filesystem::perms::others_read);
        }
    }
}

// --help and --version need no file names and end with status 0, although fewer than two names
// otherwise give the usage text and status 1.
TEST_F(Com2vokCli, HelpAndVersion) {
    write_file(work_ / "game.com", com_bytes);
    program_run run = com2vok({"--help"});
    EXPECT_EQ(run.exit_status, 0);
    // rfind with position 0 tries only the very start of the text, so the result is 0 if the
    // output begins with this line and npos otherwise.
    EXPECT_EQ(run.output.rfind("usage: com2vok [OPTION...] IMAGE-FILE COM-FILE\r\n", 0), 0u);
    EXPECT_NE(run.output.find("\r\n  --rom=FILE "), std::string::npos);
    EXPECT_NE(run.output.find("man com2vok"), std::string::npos);
    // An option that names an output comes first, and --help still decides the run. That no
    // game.rom is written shows in the list of files at the end.
    run = com2vok({"--rom=game.rom", "--help"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output.rfind("usage: com2vok [OPTION...] IMAGE-FILE COM-FILE\r\n", 0), 0u);
    // --version counts even after the first name. Only what follows both names is ignored, as the
    // table of completed runs shows.
    run = com2vok({"game.vok", "--version"});
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.output, "com2vok 0.10\r\n");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(files(), names{"game.com"});
}

// Writes `bytes` into the pipe for as long as its reader reads: com2vok
// stops reading at FF00h.
void write_ignoring_a_closed_reader(const std::filesystem::path& pipe, const std::string& bytes) {
    // Writing to a pipe whose reader has gone raises SIGPIPE, which would end the whole test
    // program. Ignored, it lets write return -1 and the loop stop. The setting holds for the
    // process, not just for this thread, and stays after the function returns.
    std::signal(SIGPIPE, SIG_IGN);
    // Opening a named pipe for writing waits until somebody opens it for reading. The function
    // therefore runs in a thread of its own while the test starts com2vok.
    int file = open(pipe.c_str(), O_WRONLY);
    if (file < 0) return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than offered, so the next one goes on from `done`. Both a
        // reader that has closed the pipe and any other error end the loop below.
        ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
    }
    // The reader sees the end of the COM file only when the last writing end is closed; a short
    // file would otherwise leave it waiting for more.
    close(file);
}

TEST_F(Com2vokCli, AComFileFromAPipeGivesTheSameImage) {
    // A pipe cannot be positioned: the COM file is read front to back. Short
    // and long ones, past FF00h with zero bytes, and with a byte there that
    // would be lost, which leaves no image.
    struct piped {
        std::string com;
        int status;
    };
    std::string short_com = com_bytes.substr(0, 3);
    // Offset 7F00h is the address 8000h, so this file stops after five bytes of the program, at
    // 8004h.
    std::string into_program = com_bytes.substr(0, 0x7F05);
    // The last two rows both have FF00h + 200h bytes. Zero bytes past FFFFh are dropped and the
    // image is written; 5Ah there would be lost, so the run must fail with status 1.
    const piped rows[] = {
        {short_com, 0},
        {into_program, 0},
        {com_bytes, 0},
        {whole_com("") + std::string(0x200, '\0'), 0},
        {whole_com("") + std::string(0x200, '\x5A'), 1},
    };
    for (const piped& row : rows) {
        SCOPED_TRACE(row.com.size());
        std::filesystem::path pipe = work_ / "pipe";
        // Checked before the thread exists: ASSERT leaves the function at once, and destroying a
        // thread that has not been joined would end the whole program.
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        std::thread writer([&] { write_ignoring_a_closed_reader(pipe, row.com); });
        program_run run = com2vok({"piped.vok", "pipe"});
        // The writer is done when its bytes are taken or the reader closes the pipe. This relies
        // on com2vok opening the pipe; otherwise the thread would still wait in open.
        writer.join();
        EXPECT_EQ(run.exit_status, row.status);
        if (row.status == 0) {
            EXPECT_EQ(read_file(work_ / "piped.vok"), expected_image(row.com));
        } else {
            EXPECT_FALSE(file_exists(work_ / "piped.vok"));
        }
        std::filesystem::remove(pipe);
        // remove returns false without an error when there is no such file, so the line also
        // serves the row that leaves no image.
        std::filesystem::remove(work_ / "piped.vok");
    }
}

TEST_F(Com2vokCli, AStoppedRunLeavesTheEarlierFiles) {
    // Interrupted while it waits for a slow pipe: once a 4096-byte file
    // beginning 02 00 took the good image's place. Now the image, the ROM
    // and the HEX file stay, and nothing is left under a temporary name.
    write_file(work_ / "game.com", com_bytes);
    // The run that makes the earlier files. It must succeed, since otherwise the comparisons below
    // would have nothing to hold on to.
    ASSERT_EQ(com2vok({"--rom=game.rom", "--hex=game.hex", "game.vok", "game.com"}).exit_status, 0);
    // Taken before the pipe and the file "written" exist. The pipe never counts, as contents()
    // takes only plain files, and "written" is removed before the comparison.
    std::map<std::string, std::string> earlier = contents();
    std::filesystem::path pipe = work_ / "slow.com";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        std::thread writer([&] {
            int end = open(pipe.c_str(), O_WRONLY);
            // 1000h bytes fit into a Linux pipe at once, so this does not wait for the reader to
            // take them. They are also a valid start of a COM file, vectors included.
            if (write(end, com_bytes.data(), 0x1000) < 0) ADD_FAILURE() << "no write";
            // The file tells the main thread that the first bytes are in the pipe:
            // run_program_interrupted is given its path, to time the signal by it.
            write_file(work_ / "written", "");
            // The pipe stays open meanwhile, so com2vok waits for more. Closed at once, it would
            // look like the end of a short COM file, and the run could finish with a new image
            // before the signal arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            close(end);
        });
        // Signalled once it has read the first bytes and waits for more.
        program_run run = run_program_interrupted(COM2VOK_PROGRAM,
                                                  {"--rom=game.rom", "--hex=game.hex", "game.vok", "slow.com"},
                                                  work_.path(), {}, signal_number, work_ / "written",
                                                  signalled::program_alone);
        writer.join();
        // The program must end by the signal itself and not with an exit status of its own, so
        // that a shell or make that started it can tell it was interrupted.
        EXPECT_EQ(run.end_signal, signal_number);
        EXPECT_EQ(read_file(work_ / "game.vok"), expected_image(com_bytes));
        // The exact list shows that no temporary file is left. The pipe and "written" belong to
        // the test and are still there at this point.
        EXPECT_EQ(files(), (names{"game.com", "game.hex", "game.rom", "game.vok", "slow.com", "written"}));
        // It has to go before the comparison, because the earlier snapshot lacks it, and before
        // the next signal's turn, where an old one would announce bytes that are not yet in the
        // pipe.
        std::filesystem::remove(work_ / "written");
        EXPECT_TRUE(contents() == earlier);
    }
}

}  // namespace
