// SPDX-License-Identifier: MIT
#include "source_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A line map of `entries`, each "TEXT" or "TEXT|i OPCODE SIZE" or
// "TEXT|c" (a statement that goes on), all of file 0 in order.
source_line_map map_of(const std::vector<std::string>& entries) {
    source_line_map map;
    map.files = {"game.asm"};
    long line = 0;
    for (const std::string& text : entries) {
        map_entry entry;
        // Line numbers count from 1 and entry indexes from 0, so the messages call entry 1
        // "game.asm:2".
        entry.line = ++line;
        entry.marked = true;
        std::size_t bar = text.find('|');
        // Without a bar, find gives npos and substr takes the whole text; the entry is then
        // neither an instruction nor continued.
        entry.text = text.substr(0, bar);
        if (bar != std::string::npos) {
            std::string flags = text.substr(bar + 1);
            entry.continues = flags == "c";
            entry.instruction = flags[0] == 'i';
            if (entry.instruction) {
                // The flags are read at fixed places: in "i AD 3" the opcode is the two
                // hexadecimal digits at 2 and 3 (0ADh) and the size the single digit at 5, so a
                // size above 9 cannot be written here.
                entry.opcode = static_cast<std::uint8_t>(std::stoul(flags.substr(2, 2), nullptr, 16));
                entry.size = static_cast<std::uint8_t>(flags[5] - '0');
            }
        }
        map.entries.push_back(entry);
    }
    return map;
}

// Rows as the assembler lists them: "LEFT|TEXT", the left part padded.
assembler_listing listing_of(const std::vector<std::string>& rows) {
    assembler_listing listing;
    for (const std::string& row : rows) {
        std::size_t bar = row.find('|');
        std::string left = row.substr(0, bar);
        // The text starts at column 32, whatever the length of the left part. A left part longer
        // than that would be cut, so the rows keep theirs shorter.
        left.resize(32, ' ');
        // Each row needs its bar: without one, npos + 1 wraps to 0 and the whole row would be
        // taken as its text too.
        listing.rows.push_back(parse_listing_row(left + row.substr(bar + 1)));
    }
    return listing;
}

struct merged_source {
    source_listing merged;
    listing_report report;
    int status = 0;
};

merged_source merge(const source_line_map& map, const std::vector<std::string>& rows) {
    merged_source result;
    // The name "game.als" is what the expected messages quote for the listing, as "game.asm" from
    // map_of is for the source.
    result.status = merge_source(map, listing_of(rows), "game.als", result.merged, result.report);
    return result;
}

// Where a line's bytes are: "ENTRY@OFFSET+COUNT", or "ENTRY" without bytes;
// an expansion's with its depth in front.
std::vector<std::string> placed(const merged_source& result) {
    std::vector<std::string> lines;
    for (const listed_line& line : result.merged.lines) {
        // The parts join without spaces: level 1, entry 6 and one run of 1 byte at offset 2 give
        // "1>6@2+1". A line with a negative entry shows its text in parentheses instead of an
        // index, and a line with several runs gets one "@" part for each.
        std::string text = line.level > 0 ? std::to_string(line.level) + ">" : "";
        text += line.entry >= 0 ? std::to_string(line.entry) : "(" + line.text + ")";
        for (const byte_run& run : line.runs) text += "@" + std::to_string(run.offset) + "+" + std::to_string(run.count);
        lines.push_back(text);
    }
    return lines;
}

const std::vector<std::string> segment_rows = {"0000|rom\tsegment ;#0"};

TEST(SourceListing, EveryEntryInOrderWithItsBytes) {
    source_line_map map = map_of({"rom\tsegment", "\tLDA\ttable|i AD 3", "\tdb\t1,2,|c", "\t3", "if 0", "\tdb 9",
                                  "endif", "\tRTS|i 60 1"});
    // The number after ";#" is the index of the map entry a row came from, and ".1" marks a
    // further converted line of the same entry. The LDA has one byte at 0010h and two at 0011h,
    // which must join into the single run "1@16+3"; offsets are hexadecimal in the rows and
    // decimal in placed's texts.
    merged_source result = merge(map, {"0000|rom\tsegment ;#0", "0010 AD|\tdb\t0ADh ;#1", "0011 0080|\tdw\ttable ;#1.1",
                                       "0013 010203|\tdb\t1,2,  3 ;#3", "|if 0 ;#4", "|endif ;#6", "0016 60|\tdb\t060h ;#7"});
    ASSERT_EQ(result.status, 0);
    // The streamed part is evaluated only when the check fails, so errors[0] is not read from an
    // empty vector.
    EXPECT_TRUE(result.report.errors.empty()) << result.report.errors[0];
    // The statement that goes on into the next line has its bytes at its
    // first; the line that the assembler skipped has none.
    EXPECT_EQ(placed(result), (std::vector<std::string>{"0", "1@16+3", "2@19+3", "3", "4", "5", "6", "7@22+1"}));
}

TEST(SourceListing, ExpansionsInTheirPlace) {
    source_line_map map = map_of({"two\tmacro\ta", "\tLDA\t#a|i A9 2", "\tendm", "rom\tsegment", "\ttwo\t5", "\trept\t2",
                                  "\tNOP|i EA 1", "\tendm", "\tdbw\t0ADh,x|i AD 3", "dbw macro o,w", "\tdb\to", "\tdw\tw"});
    // The same entry can appear both as a definition row (" >") and in expansions (a 1 at the end
    // of the left part). Entry 1 is therefore expected twice: as "1" without bytes among the
    // definition's lines, and as "1>1@0+2" after the call in entry 4. The rows marked 10 and 11
    // come from the dbw macro's body, but their 1 + 2 bytes from 0004h belong to the call, hence
    // "8@4+3".
    merged_source result = merge(map, {"|two\tmacro\ta ;#0", " >|\tdb\t0A9h,a ;#1", " >|\tendm ;#2", "0000|rom\tsegment ;#3",
                                       "|\ttwo\t5 ;#4", "0000 A905                    1|\tdb\t0A9h,5 ;#1",
                                       "|\trept\t2 ;#5", " >|\tdb\t0EAh ;#6", " >|\tendm ;#7",
                                       "0002 EA                      1|\tdb\t0EAh ;#6",
                                       "0003 EA                      1|\tdb\t0EAh ;#6", "0004|\tdbw\t0ADh,x ;#8",
                                       "0004 AD                      1|\tdb\to ;#10",
                                       "0005 3412                    1|\tdw\tw ;#11"});
    ASSERT_EQ(result.status, 0);
    EXPECT_TRUE(result.report.errors.empty()) << result.report.errors[0];
    // Each expansion of NOP a line of its own; the dbw macro's bytes are the
    // instruction's, and its expansion is no line of the listing.
    EXPECT_EQ(placed(result), (std::vector<std::string>{"0", "1", "2", "3", "4", "1>1@0+2", "5", "6", "7", "1>6@2+1",
                                                        "1>6@3+1", "8@4+3", "9", "10", "11"}));
}

TEST(SourceListing, TheRowsOfACommentBlockOpenNoSegment) {
    source_line_map map = map_of({"rom\tsegment", "\tNOP|i EA 1", "COMMENT *", "data\tsegment", "*", "\tNOP|i EA 1"});
    merged_source result = merge(map, {"0000|rom\tsegment ;#0", "0000 EA|\tdb\t0EAh ;#1", "|COMMENT * ;#2",
                                       "|data\tsegment ;#3", "|* ;#4", "0001 EA|\tdb\t0EAh ;#5"});
    ASSERT_EQ(result.status, 0);
    // The word "segment" in entry 3 is only text of the comment. Taken as a directive, it would
    // add "data" here and the NOP after the block would no longer follow on at offset 1 of rom.
    EXPECT_EQ(result.merged.segments, std::vector<std::string>{"rom"});
    EXPECT_EQ(placed(result), (std::vector<std::string>{"0", "1@0+1", "2", "3", "4", "5@1+1"}));
}

TEST(SourceListing, TheCountOfARowThatShowsOnlyItsFirstBytes) {
    source_line_map map = map_of({"rom\tsegment", "\tdb\t20 dup (0)", "\torg\t100h", "\tNOP|i EA 1"});
    // The dup row shows fewer digits than its 20 bytes need, so its count has to come from the
    // "?vokasm = $" row, whose 14h is the location just after it: 20 - 0 = 20. The next row with
    // bytes is no help, since the org puts it at 0100h.
    merged_source result =
        merge(map, {"0000|rom\tsegment ;#0", "0000 0000000000000000000000|\tdb\t20 dup (0) ;#1", "0014 = 14|?vokasm\t=\t$",
                    "|\torg\t100h ;#2", "0100 EA|\tdb\t0EAh ;#3"});
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(placed(result), (std::vector<std::string>{"0", "1@0+20", "2", "3@256+1"}));
}

// The proof: each instruction has its opcode first and the bytes of its
// mode, in every expansion, or the error names the user's line.
TEST(SourceListing, InstructionsThatAreNotWhatVokasmWrote) {
    struct row {
        const char* what;
        std::vector<std::string> entries;
        std::vector<std::string> rows;
        // Compared in full with the first error, line end included.
        std::string error;
    };
    const row rows[] = {
        {"an operand made longer",
         {"rom\tsegment", "\tLDA\t#x|i A9 2"},
         {"0000|rom\tsegment ;#0", "0000 A90102|\tdb\t0A9h,1,2 ;#1"},
         "game.asm:2: error: game.als holds 3 bytes for this LDA, and its mode takes 2: its operand is not the byte "
         "or word that vokasm wrote (a macro's argument, a text macro or an operator can make it so)\n"},
        {"another opcode",
         {"rom\tsegment", "go:\tINX|i E8 1"},
         {"0000|rom\tsegment ;#0", "0000 00|go:\tdb\t0E8h ;#1"},
         "game.asm:2: error: game.als holds 00h where the opcode E8h of this INX stands in the form that vokasm wrote: "
         "the assembler did not read that form as it is meant (a redefined name, a text macro or an operator can do "
         "this)\n"},
        {"in one expansion of two",
         {"one\tmacro\ta", "\tLDA\t#a|i A9 2", "\tendm", "rom\tsegment", "\tone\t5", "\tone\t<6,7>"},
         {"|one\tmacro\ta ;#0", " >|\tdb\t0A9h,a ;#1", " >|\tendm ;#2", "0000|rom\tsegment ;#3", "|\tone\t5 ;#4",
          "0000 A905                    1|\tdb\t0A9h,5 ;#1", "|\tone\t<6,7> ;#5",
          "0002 A90607                  1|\tdb\t0A9h,6,7 ;#1"},
         "game.asm:2: error: game.als holds 3 bytes for this LDA (in the expansion at game.asm:6), and its mode takes "
         "2: its operand is not the byte or word that vokasm wrote (a macro's argument, a text macro or an operator "
         "can make it so)\n"},
        {"a second line without its first",
         {"rom\tsegment", "\tJMP\tx|i 4C 3"},
         {"0000|rom\tsegment ;#0", "0001 0000                    1|\tdw\tx ;#1.1"},
         "game.asm:2: error: this JMP cannot be proved: the listing shows a converted line of it without the first\n"},
        {"the line before goes on into it",
         {"rom\tsegment", "\tdb\t1,|c", "\tRTS|i 60 1"},
         {"0000|rom\tsegment ;#0", "0000 0160|\tdb\t1,  db 060h ;#2"},
         "game.asm:3: error: this RTS cannot be proved: the line before it goes on into it (it ends in ',' or '\\'), "
         "so that the assembler reads the two as one statement\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        merged_source result = merge(map_of(r.entries), r.rows);
        // An instruction that fails its proof is an entry in the report, not a failure of the
        // merge: the status stays 0. The tests below get -1 for listings that cannot be followed
        // at all.
        EXPECT_EQ(result.status, 0);
        // This has to stop the test, since the next line reads errors[0].
        ASSERT_FALSE(result.report.errors.empty());
        EXPECT_EQ(result.report.errors[0], r.error);
    }
    // An instruction that could carry no marker cannot be proved at all.
    source_line_map map = map_of({"\tLDA\t#'a|i A9 2"});
    // map_of marks every entry, so the mark is taken away by hand, and the row below carries no
    // ";#0". Its bytes A9 61 have the right opcode and size, yet the instruction must still be
    // reported.
    map.entries[0].marked = false;
    merged_source result = merge(map, {"0000 A961|\tdb\t0A9h,'a"});
    ASSERT_EQ(result.report.errors.size(), 1u);
    // Only the start of the message is compared; the length given to substr must equal that of the
    // expected text, so change both together.
    EXPECT_EQ(result.report.errors[0].substr(0, 58), "game.asm:1: error: this LDA cannot be proved: its converte");
}

TEST(SourceListing, AListingOfAnotherConversion) {
    // The first element spells out its type because the list's element type is deduced from it;
    // the bare braces of the second give none.
    for (const std::vector<std::string>& rows : {std::vector<std::string>{"|\tNOP ;#7"},  // past the line map's end
                                                 {"|\tNOP ;#1", "|\tNOP ;#0"}}) {      // out of order
        // The map has the entries 0 and 1 only, so the marker 7 names none, and a 0 after a 1 runs
        // backwards.
        merged_source result = merge(map_of({"\tNOP", "\tNOP"}), rows);
        EXPECT_EQ(result.status, -1);
        ASSERT_EQ(result.report.errors.size(), 1u);
        EXPECT_EQ(result.report.errors[0].substr(0, 45), "com2vok: game.als: it does not follow the lin");
    }
}

// A listing that an included file switched off hides rows: what it hides
// cannot be proved.
TEST(SourceListing, AListingSwitchedOff) {
    merged_source result =
        merge(map_of({"\tinclude\tquiet.inc", "\tNOP|i EA 1"}), {"|\tinclude\tquiet.inc ;#0", "|\t.nolist"});
    // The NOP has no row, but the one error is about the listing as a whole, not about that
    // instruction.
    EXPECT_EQ(result.status, -1);
    ASSERT_EQ(result.report.errors.size(), 1u);
    EXPECT_EQ(result.report.errors[0].substr(0, 71),
              "com2vok: game.als: the assembler's listing is switched off (\"\t.nolist\")");
}

TEST(SourceListing, MnemonicsOfTheUsersText) {
    // The result is in capitals, however the user wrote it.
    EXPECT_EQ(mnemonic_of("\tlda\t#1"), "LDA");
    EXPECT_EQ(mnemonic_of("start:\tLDA\t#1"), "LDA");
    EXPECT_EQ(mnemonic_of("l1:NOP"), "NOP");
    // A label may stand without a colon, so the first word is not always the mnemonic; here the
    // same name is also the operand.
    EXPECT_EQ(mnemonic_of("here LDA here"), "LDA");
    EXPECT_EQ(mnemonic_of("\tRTS;done"), "RTS");
}

}  // namespace
