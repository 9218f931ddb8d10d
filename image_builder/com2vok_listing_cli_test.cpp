// SPDX-License-Identifier: MIT
// com2vok's listing of the program through the built program, from a line
// map and an assembler's listing as vokasm -l and JWasm write them: the
// files written, their text, and the runs that are refused and write
// nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "run_program.h"
#include "temporary_folder.h"

namespace {

// Runs the built converter as a separate process in a temporary folder and compares its exit
// status, both output streams and the files it leaves with literal text. The fixture first writes
// three inputs that describe one small program: a line map, an assembler's listing and a COM file.
// They must agree in stamp, line numbers, opcodes and addresses, so a change to one needs the
// matching change in the others and in the expected listing. The tests that expect a refusal alter
// one input or one argument, then look at which files exist and what they hold.
const std::string usage = "COM to VOK converter  Ver0.10  by pelko\r\nusage: com2vok [vok] [com]\r\n";

// A program of one source, game.asm, as vokasm -l and "jwasm -bin -Fl"
// leave it.
const std::string line_map =
    "vokasm line map 1\r\nstamp 1A2B3C4D\r\nset 6502\r\nfile 0 game.asm\r\n"
    "0 1 m\trom\tsegment\tbyte public 'CODE'\r\n"
    "0 2 m\t\torg\t100h\r\n"
    "0 3 m\t\tdw\tstart,start,start,0\r\n"
    "0 4 m\t\torg\t8000h\r\n"
    "0 5 mi A9 2\tstart:\tLDA\t#1\r\n"
    "0 6 mi 4C 3\t\tJMP\tstart\r\n"
    "0 7 m\trom\tends\r\n"
    "0 8 m\t\tend\r\n";

// The rows and tables of the listing, with `opcode` as LDA's.
std::string assembler_listing(const std::string& opcode = "A9") {
    return "JWasm v2.21, Dec 21 2026\r\ngame.mas\r\n"
           "0000                            rom\tsegment\tbyte public 'CODE' ;#0\r\n"
           "0000                            ?vokseg1A2B3C4D_1\tlabel\tbyte\r\n"
           "                                \tpublic\t?vokseg1A2B3C4D_1\r\n"
           "0000 = 0                        ?vokasm\t=\t$\r\n"
           "                                \torg\t100h ;#1\r\n"
           "0100 0080008000800000           \tdw\tstart,start,start,0 ;#2\r\n"
           "0108 = 108                      ?vokasm\t=\t$\r\n"
           "                                \torg\t8000h ;#3\r\n"
           "8000 " + opcode + "01                       start:\tdb\t0A9h,1 ;#4\r\n"
           "8002 4C                         \tdb\t04ch ;#5\r\n"
           "8003 0080                       \tdw\tstart ;#5.1\r\n"
           "8005                            rom\tends ;#6\r\n"
           "                                \tend ;#7\r\n"
           "\r\n\r\nSymbols:\r\n\r\n"
           "                N a m e                 Type       Value     Attr\r\n\r\n"
           "?vokasm  . . . . . . . . . . . .        L Near           108h rom \r\n"
           "?vokseg1A2B3C4D_1  . . . . . . .        Byte               0h rom Public \r\n"
           "start  . . . . . . . . . . . . .        L Near          8000h rom \r\n"
           "\r\ngame.mas: 8 lines, 2 passes, 0 ms, 0 warnings, 0 errors\r\n";
}

// The COM file that JWasm writes of it, from offset 100h.
std::string com_file() {
    // An x86 address less 100h is the offset in the file: 8000h lies at 7F00h, and the five
    // program bytes there end the file at 7F05h. Everything not replaced below stays zero,
    // including the word at offset 6.
    std::string com(0x7F05, '\0');
    const char head[] = "\x00\x80\x00\x80\x00\x80";
    const char program[] = "\xA9\x01\x4C\x00\x80";
    // The lengths are given because the arrays hold zero bytes, at which a plain C string would
    // end, and because sizeof would count the closing zero too. Replacing as many bytes as are put
    // in keeps the size and the later offsets.
    com.replace(0, 6, head, 6);
    com.replace(0x7F00, 5, program, 5);
    return com;
}

using names = std::set<std::string>;

// GoogleTest makes a new fixture object for each test, so files written by one test are not seen
// by the next.
class Com2vokListingCli : public testing::Test {
protected:
    // game.asm itself is not written: the source text in the expected listing can come from the
    // line map alone.
    void SetUp() override {
        write_file(work_ / "game.vlm", line_map);
        write_file(work_ / "game.als", assembler_listing());
        write_file(work_ / "game.com", com_file());
    }
    // The work folder is the program's current folder, so the tests can pass bare file names, and
    // messages quote them without a path that varies from run to run.
    program_run com2vok(const std::vector<std::string>& arguments) {
        return run_program(COM2VOK_PROGRAM, arguments, work_.path());
    }
    temporary_folder work_;
};

TEST_F(Com2vokListingCli, TheListingAndTheSymbols) {
    program_run run = com2vok({"--source=game.asm", "--list=game.lst", "--labels=game.lbl", "--symbols=game.sym",
                               "--rom=game.rom", "game.vok", "game.com"});
    EXPECT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(read_file(work_ / "game.lst"),
              "; game.vok: game.asm\n"
              ";\n"
              "; game.asm\n"
              "                     game.asm:1  rom\tsegment\tbyte public 'CODE'\n"
              "                     game.asm:2  \torg\t100h\n"
              "FFFA  00 80 00 80    game.asm:3  \tdw\tstart,start,start,0\n"
              "FFFE  00 80\n"
              "----  00 00\n"
              "                     game.asm:4  \torg\t8000h\n"
              "8000  A9 01          game.asm:5  start:\tLDA\t#1\n"
              "8002  4C 00 80       game.asm:6  \tJMP\tstart\n"
              "                     game.asm:7  rom\tends\n"
              "                     game.asm:8  \tend\n"
              ";\n"
              "; 8000h-FFF9h: 5 bytes used, 32757 free\n"
              "; NMI   FFFAh: 8000h start (game.asm:5)\n"
              "; RESET FFFCh: 8000h start (game.asm:5)\n"
              "; IRQ   FFFEh: 8000h start (game.asm:5)\n"
              "; no overlaps\n");
    // Only start is expected here, although the assembler's symbol table also holds ?vokasm and
    // the ?vokseg label.
    EXPECT_EQ(read_file(work_ / "game.lbl"), "al C:8000 .start\n");
    EXPECT_EQ(read_file(work_ / "game.sym"), "start = $8000\n");
}

// Runs that are refused: what they say, and that no file is written, an
// earlier image staying as it was.
TEST_F(Com2vokListingCli, Refusals) {
    struct row {
        const char* what;
        std::vector<std::string> arguments;
        std::string output;
        std::string errors;
        // Rows that leave this out get the listing that matches the line map.
        std::string listing = assembler_listing();
    };
    // The first two rows are faults in the options and print the usage. The second names a
    // game.map that does not exist, yet expects the complaint about both options, so that check
    // must come before the file is opened. The fourth asks for no listing output, and its missing
    // line map is still an error.
    const row rows[] = {
        {"a listing without the program's sources",
         {"--list=game.lst", "game.vok", "game.com"},
         usage,
         "com2vok: --list=game.lst: the listing and the symbols are made from the line maps and listings of the "
         "program's sources: give the linker's map (--map=FILE) or the one source that the assembler wrote as the COM "
         "file (--source=FILE)\n"},
        {"a linked program and one source at once",
         {"--map=game.map", "--source=game.asm", "game.vok", "game.com"},
         usage,
         "com2vok: game.asm: a program is either linked (--map=) or one source that the assembler wrote as the COM "
         "file (--source=), not both\n"},
        {"no linker's map",
         {"--map=game.map", "--list=game.lst", "game.vok", "game.com"},
         "",
         "com2vok: game.map: No such file or directory (the linker's map)\n"
         "com2vok: 1 error found in the program's listing; nothing was written\n"},
        {"no line map",
         {"--source=other.asm", "game.vok", "game.com"},
         "",
         "com2vok: other.vlm: No such file or directory (the line map of other.asm, which vokasm -l writes beside its "
         "source)\ncom2vok: 1 error found in the program's listing; nothing was written\n"},
        {"the listing over the line map",
         {"--source=game.asm", "--list=game.vlm", "game.vok", "game.com"},
         "Cannot open 'game.vlm'\r\n",
         "com2vok: game.vlm: it is one of the files that the program's listing is made from\n"},
        {"an opcode that is not vokasm's",
         {"--source=game.asm", "--list=game.lst", "--rom=game.rom", "game.vok", "game.com"},
         "",
         "game.asm:5: error: game.als holds A5h where the opcode A9h of this LDA stands in the form that vokasm "
         "wrote: the assembler did not read that form as it is meant (a redefined name, a text macro or an operator "
         "can do this)\ncom2vok: 1 error found in the program's listing; nothing was written\n",
         assembler_listing("A5")},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        write_file(work_ / "game.als", r.listing);
        // The image is put back for each row, so that no row depends on the one before. The length
        // 2 keeps the zero byte, which would otherwise end the string.
        write_file(work_ / "game.vok", std::string("\x02\x00", 2) + "an earlier image");
        program_run run = com2vok(r.arguments);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.output, r.output);
        EXPECT_EQ(run.errors, r.errors);
        // The whole set of names is compared, so a partly written output or a leftover temporary
        // file fails the test as well.
        EXPECT_EQ(file_names(work_.path()), (names{"game.als", "game.com", "game.vlm", "game.vok"}));
        EXPECT_EQ(read_file(work_ / "game.vok"), std::string("\x02\x00", 2) + "an earlier image");
    }
}

// An output over one of the program's sources or their include files, as
// the line map names them, is refused before anything is written.
TEST_F(Com2vokListingCli, NoOutputIsWrittenOverASourceOrAnIncludeFile) {
    const std::string source = "\tinclude lib.inc\n";
    const std::string include = "\tNOP\n";
    std::string map = line_map;
    // 17 is the length of the line replaced, 15 characters and its CR LF. The new text repeats
    // that line and adds file 1, to which no row of the map belongs; being named is enough to
    // protect it.
    map.replace(map.find("file 0 game.asm\r\n"), 17, "file 0 game.asm\r\nfile 1 lib.inc\r\n");
    write_file(work_ / "game.vlm", map);
    write_file(work_ / "game.asm", source);
    write_file(work_ / "lib.inc", include);
    // link.inc and, below, ./game.asm are other names for files in the map, so comparing the names
    // as text would not catch them.
    std::filesystem::create_symlink("lib.inc", work_ / "link.inc");
    for (const char* option : {"--list=", "--labels=", "--symbols=", "--rom="}) {
        for (const char* file : {"game.asm", "lib.inc", "link.inc", "./game.asm"}) {
            std::string output = std::string(option) + file;
            SCOPED_TRACE(output);
            program_run run = com2vok({"--source=game.asm", output, "game.vok", "game.com"});
            EXPECT_EQ(run.exit_status, 1);
            EXPECT_EQ(run.output, "Cannot open '" + std::string(file) + "'\r\n");
            EXPECT_EQ(run.errors, "com2vok: " + std::string(file) +
                                      ": it is one of the files that the program's listing is made from\n");
            // Contents are compared too, since an overwritten file would still have its name in
            // the folder. The set below has no game.vok: the image is not written either.
            EXPECT_EQ(read_file(work_ / "game.asm"), source);
            EXPECT_EQ(read_file(work_ / "lib.inc"), include);
            EXPECT_EQ(file_names(work_.path()),
                      (names{"game.als", "game.asm", "game.com", "game.vlm", "lib.inc", "link.inc"}));
        }
    }
}

// The line map names the sources from the folder where vokasm ran, which
// may be another than com2vok's (build_chain.sh runs it in its work folder).
TEST_F(Com2vokListingCli, NoOutputIsWrittenOverASourceNamedFromAnotherFolder) {
    std::filesystem::create_directories(work_ / "build");
    std::string map = line_map;
    // The folder line goes ahead of the file line. Without it game.asm would be looked for in
    // build, where there is none, and would not match ../game.asm.
    map.replace(map.find("file 0 game.asm\r\n"), 17, "folder " + work_.path().string() + "\r\nfile 0 game.asm\r\n");
    write_file(work_ / "build" / "game.vlm", map);
    write_file(work_ / "build" / "game.als", assembler_listing());
    write_file(work_ / "build" / "game.com", com_file());
    write_file(work_ / "game.asm", "\tNOP\n");
    // The fixture's com2vok() runs in the work folder, so this run is started directly, with build
    // as its current folder.
    program_run run = run_program(COM2VOK_PROGRAM, {"--source=game.asm", "--list=../game.asm", "game.vok", "game.com"},
                                  work_ / "build");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.errors, "com2vok: ../game.asm: it is one of the files that the program's listing is made from\n");
    EXPECT_EQ(read_file(work_ / "game.asm"), "\tNOP\n");
}

}  // namespace
