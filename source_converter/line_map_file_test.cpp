// SPDX-License-Identifier: MIT
#include "line_map_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dos_text.h"
#include "line_conversion.h"
#include "scripted_source.h"
#include "temporary_folder.h"

namespace {

struct conversion_result {
    std::string converted;
    std::string line_map;
};

// The conversion of `source` with -l, in DOS text: the converted text and
// the line map, whose stamp is 1A2B3C4Dh.
conversion_result convert_with_map(temporary_folder& folder, const std::string& source, translation_options options = {}) {
    static source_line_reader reader;
    static text_writer writer;
    static source_notes notes;
    static line_map_file map;
    begin_notes(notes, "game.asm");
    scripted_source bytes{source, 7};
    open_source_lines(reader, byte_source_of(bytes));
    std::string converted = (folder / "converted").string();
    std::string map_name = (folder / "game.vlm").string();
    open_writer(writer, std::fopen(converted.c_str(), "wb"));
    open_line_map(map, std::fopen(map_name.c_str(), "wb"), options.set, 0x1A2B3C4D);
    EXPECT_EQ(convert_lines(reader, writer, notes, options, nullptr, &map), outcome::done);
    EXPECT_EQ(close_writer(writer), 0);
    EXPECT_EQ(close_line_map(map), 0);
    return {read_file(converted), read_file(map_name)};
}

class LineMapFile : public testing::Test {
protected:
    temporary_folder folder_;
};

// Every line an entry, in order; each line that can carry one gets its
// entry's marker, a translation one on each of its lines.
TEST_F(LineMapFile, EntriesAndMarkers) {
    conversion_result result = convert_with_map(folder_,
                                                "; a program\n"
                                                "rom\tsegment\tbyte public 'CODE'\n"
                                                "\torg\t8000h\n"
                                                "start:\tLDA\ttable\t; load\n"
                                                "\tdb\t1,2,\n"
                                                "\t3\n"
                                                "\t.nolist\n"
                                                "\tdb\t'open\n"
                                                "\tcomment ~\n"
                                                "\tLDA\t#1\n"
                                                "~\n"
                                                "\tRTS");
    EXPECT_EQ(result.converted, dos_text("; a program ;#0\n"
                                         "rom\tsegment\tbyte public 'CODE' ;#1\n"
                                         "?vokseg1A2B3C4D_1\tlabel\tbyte\n"
                                         "\tpublic\t?vokseg1A2B3C4D_1\n"
                                         "?vokasm\t=\t$\n"
                                         "\torg\t8000h ;#2\n"
                                         "start:\tdb\t0ADh ;#3\n"
                                         "\tdw\ttable\t ;#3.1\n"
                                         "\tdb\t1,2, ;#4\n"
                                         "\t3 ;#5\n"
                                         ";\t.nolist ;#6\n"
                                         "\tdb\t'open\n"
                                         "\tcomment ~\n"
                                         "\tLDA\t#1\n"  // in the comment block: the assembler's comment
                                         "~\n"
                                         "\tdb\t060h ;#11\n"));
    EXPECT_EQ(result.line_map, dos_text("vokasm line map 1\n"
                                        "stamp 1A2B3C4D\n"
                                        "set 6502\n"
                                        "folder " + std::filesystem::current_path().string() + "\n"
                                        "file 0 game.asm\n"
                                        "0 1 m\t; a program\n"
                                        "0 2 m\trom\tsegment\tbyte public 'CODE'\n"
                                        "0 3 m\t\torg\t8000h\n"
                                        "0 4 mi AD 3\tstart:\tLDA\ttable\t; load\n"
                                        "0 5 mc\t\tdb\t1,2,\n"
                                        "0 6 m\t\t3\n"
                                        "0 7 m\t\t.nolist\n"
                                        "0 8 -\t\tdb\t'open\n"
                                        "0 9 -\t\tcomment ~\n"
                                        "0 10 -\t\tLDA\t#1\n"  // in the comment block: no instruction
                                        "0 11 -\t~\n"
                                        "0 12 mi 60 1\t\tRTS\n"));
}

// A translation whose line ends in an open quote carries no marker, and its
// entry says so; a segment in a macro's body gets no label, which each
// expansion would define again.
TEST_F(LineMapFile, UnmarkedInstructionAndSegmentInABody) {
    conversion_result result = convert_with_map(folder_,
                                                "\tLDA\t#'a\n"
                                                "m\tmacro\n"
                                                "data\tsegment\n"
                                                "\tendm\n");
    EXPECT_EQ(result.converted, dos_text("\tdb\t0A9h,'a\n\n"
                                         "m\tmacro ;#1\n"
                                         "data\tsegment ;#2\n"
                                         "\tendm ;#3\n"));
    EXPECT_NE(result.line_map.find("0 1 i A9 2\t\tLDA\t#'a\r\n"), std::string::npos);
}

// In a structure an org sets a field's offset: no location is named there.
TEST_F(LineMapFile, NoLocationInAStructure) {
    conversion_result result = convert_with_map(folder_, "pair\tstruc\n\torg\t2\npair\tends\n\torg\t8000h\n");
    EXPECT_EQ(result.converted, dos_text("pair\tstruc ;#0\n\torg\t2 ;#1\npair\tends ;#2\n?vokasm\t=\t$\n\torg\t8000h ;#3\n"));
}

// The instruction set of -c, in the map's head.
TEST_F(LineMapFile, TheSet) {
    translation_options options;
    options.set = instruction_set::wdc_w65c02;
    conversion_result result = convert_with_map(folder_, "\tWAI\n", options);
    EXPECT_EQ(result.line_map, dos_text("vokasm line map 1\nstamp 1A2B3C4D\nset w65c02\nfolder " +
                                        std::filesystem::current_path().string() +
                                        "\nfile 0 game.asm\n0 1 mi CB 1\t\tWAI\n"));
}

}  // namespace
