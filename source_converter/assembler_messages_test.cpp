// SPDX-License-Identifier: MIT
// The assembler's messages with the converted file's line numbers turned into
// the source's, however the text is cut into pieces.
#include "assembler_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct captured {
    std::string streams[2];
};

void capture(void* context, bool to_standard_error, std::string_view bytes) {
    static_cast<captured*>(context)->streams[to_standard_error ? 1 : 0] += bytes;
}

// The source's lines: 1 LDA table (two lines), 2 RTS, 3 JMP far (two lines),
// 4 NOP; the converted file's lines 1-6.
line_map example_map() {
    line_map map;
    clear_line_map(map, "sub.asm");
    for (long line_ends : {2, 1, 2, 1}) add_to_line_map(map, line_ends);
    return map;
}

// The one rewriter of a test, from its start: __TMP__.ASM is sub.asm's
// converted file. (It is large, so it is kept off the stack.)
message_rewriter& fresh_rewriter(const line_map& map) {
    static message_rewriter rewriter;
    rewriter = message_rewriter{};
    rewriter.converted_name = "__TMP__.ASM";
    rewriter.converted_path = "__TMP__.ASM";
    rewriter.source_name = "sub.asm";
    rewriter.map = &map;
    return rewriter;
}

// What reaches the user of `text` from standard error, in pieces of `piece`
// bytes, with a pause after each.
std::string rewritten(const std::string& text, std::size_t piece, const line_map& map) {
    message_rewriter& rewriter = fresh_rewriter(map);
    captured out;
    for (std::size_t at = 0; at < text.size(); at += piece) {
        rewrite_messages(rewriter, true, std::string_view(text).substr(at, piece), {capture, &out});
    }
    release_held_messages(rewriter, {capture, &out});
    EXPECT_EQ(out.streams[0], "");
    return out.streams[1];
}

// The file's number and line of converted line `converted`, as "F:L", or
// "unmapped".
std::string where(const line_map& map, long converted) {
    mapped_line mapped;
    if (!source_line_of(map, converted, mapped)) return "unmapped";
    return std::to_string(mapped.file) + ":" + std::to_string(mapped.line);
}

TEST(LineMap, ConvertedLinesToSourceLines) {
    line_map map = example_map();
    const char* expected[] = {"0:0", "0:1", "0:1", "0:2", "0:3", "0:3", "0:4", "0:5"};  // converted lines 0-7
    for (long converted = 0; converted < 8; ++converted) {
        EXPECT_EQ(where(map, converted), expected[converted]) << converted;
    }
}

TEST(LineMap, IncludedFilesInTheirPlaces) {
    // main.asm: 1 NOP, 2 include a.inc, 3 LDA far (two lines), 4 RTS.
    // a.inc: 1 JMP far (two lines), 2 include b.inc, 3 NOP. b.inc: 1 NOP.
    line_map map;
    clear_line_map(map, "main.asm");
    add_to_line_map(map, 1);                         // converted 1
    add_to_line_map(map, 1);                         // 2: the include line
    EXPECT_EQ(continue_in_file(map, "a.inc", 1), 1u);
    add_to_line_map(map, 2);                         // 3-4
    add_to_line_map(map, 1);                         // 5: the include line
    EXPECT_EQ(continue_in_file(map, "b.inc", 1), 2u);
    add_to_line_map(map, 1);                         // 6
    EXPECT_EQ(continue_in_file(map, "a.inc", 3), 1u);
    add_to_line_map(map, 1);                         // 7
    EXPECT_EQ(continue_in_file(map, "main.asm", 3), 0u);
    add_to_line_map(map, 2);                         // 8-9
    add_to_line_map(map, 1);                         // 10
    const char* expected[] = {"0:0", "0:1", "0:2", "1:1", "1:1", "1:2", "2:1", "1:3", "0:3", "0:3", "0:4"};
    for (long converted = 0; converted <= 10; ++converted) {
        EXPECT_EQ(where(map, converted), expected[converted]) << converted;
    }
    EXPECT_EQ(map.files.size(), 3u);
}

TEST(LineMap, AFullMapStopsMapping) {
    // Every source line a two-line form: the map fills up, the lines it holds
    // still map, the later ones do not, and nothing grows.
    static line_map map;
    clear_line_map(map, "sub.asm");
    for (std::size_t i = 0; i < line_map::capacity + 10; ++i) add_to_line_map(map, 2);
    EXPECT_EQ(map.count, line_map::capacity);
    long capacity = static_cast<long>(line_map::capacity);
    EXPECT_EQ(where(map, 2 * capacity), "0:" + std::to_string(capacity));
    EXPECT_EQ(where(map, 2 * capacity + 1), "0:" + std::to_string(capacity + 1));  // the first line of the next
    EXPECT_EQ(where(map, 2 * capacity + 2), "unmapped");                          // its second
}

TEST(AssemblerMessages, MentionsNameTheSourceAndItsLine) {
    line_map map = example_map();
    struct row {
        std::string text;
        std::string expected;
    };
    const row rows[] = {
        {"__TMP__.ASM(5) : Error A2102: Symbol not defined : far\n", "sub.asm(3) : Error A2102: Symbol not defined : far\n"},
        {"__TMP__.ASM(6): warning\n__TMP__.ASM(1): x\n", "sub.asm(4): warning\nsub.asm(1): x\n"},
        {"Assembling: __TMP__.ASM\n", "Assembling: __TMP__.ASM\n"},         // no line number
        {"__TMP__.ASM(x)\n", "__TMP__.ASM(x)\n"},
        {"__TMP__.ASM()\n", "__TMP__.ASM()\n"},
        {"my__TMP__.ASM(2)\n", "my__TMP__.ASM(2)\n"},                     // the tail of another name
        {"\"__TMP__.ASM(2)\"", "\"sub.asm(1)\""},
        {"__TMP__.ASM(3", "__TMP__.ASM(3"},                               // cut off at the end
        {"__TMP__.AS", "__TMP__.AS"},
        {"Prompt: ", "Prompt: "},
    };
    for (const row& r : rows) {
        for (std::size_t piece : {1u, 2u, 5u, 11u, 12u, 13u, 100u}) {
            EXPECT_EQ(rewritten(r.text, piece, map), r.expected) << r.text << " in pieces of " << piece;
        }
    }
}

TEST(AssemblerMessages, NothingWaitsThatCannotBeAMention) {
    // A prompt without a line feed goes out as it comes.
    line_map map = example_map();
    message_rewriter& rewriter = fresh_rewriter(map);
    captured out;
    rewrite_messages(rewriter, false, "Source filename [.ASM]: ", {capture, &out});
    EXPECT_EQ(out.streams[0], "Source filename [.ASM]: ");
    rewrite_messages(rewriter, false, "see __TMP_", {capture, &out});
    EXPECT_EQ(out.streams[0], "Source filename [.ASM]: see ");
    release_held_messages(rewriter, {capture, &out});
    EXPECT_EQ(out.streams[0], "Source filename [.ASM]: see __TMP_");
}

TEST(AssemblerMessages, TheConvertersWordsOnAMessage) {
    struct row {
        const char* message;
        const char* converted;
        const char* user;
        const char* expected;
    };
    const row rows[] = {
        // A branch too far, and a zero-page cell that is none.
        // (as JWasm and UASM word them)
        {" : Error A2076: Initializer magnitude too large for specified size",
         "\tdb\t0D0h,(-($-(there))-1+((07Fh-($-(there))) AND NOT 0FFh)", "\tBNE there",
         "the branch target is more than 128 bytes behind or 127 ahead of the branch's next instruction, or a name "
         "of another object (EXTRN), which no branch reaches: use JMP there"},
        {" : Error A2193: Invalid use of external symbol: $",
         "\tdb\t0F0h,-($-(fwd))-1+((07Fh-($-(fwd))) AND NOT 0FFh)", "\tBEQ fwd",
         "a branch reaches no name of another object (EXTRN): use JMP, or put the label in this source"},
        {" : Error A2173: Initializer magnitude too large: ", "\tdb\t0A5h,offset cell", "\tLDA $cell",
         "a $ in front of the operand marks a zero-page cell, and the operand's value is not below 256, or it is a "
         "name of another object (EXTRN), of which the assembler takes no offset in a byte: define the cell with EQU "
         "in this source, or in a file that each source includes"},
        {" : Error A2076: Initializer magnitude too large for specified size", "\tdb\t0B1h,offset cell",
         "\tLDA (cell),Y ; $ not here", "(zp),Y, (zp,X) and (zp) take a zero-page cell, and the operand's value is not "
         "below 256, or it is a name of another object (EXTRN), of which the assembler takes no offset in a byte: "
         "define the cell with EQU in this source, or in a file that each source includes"},
        // A name that MASM reserves, as a label, a name and an operand.
        {" : Error A2047: Syntax error: Unexpected colon", "out:", "out:", "out is a word that MASM reserves for itself, which it "
         "refuses as a name: rename it"},
        {" : Error A2209: Syntax error: ax", "ax equ 5", "ax equ 5", "ax is a word that MASM reserves for itself, "
         "which it refuses as a name: rename it"},
        {" : Error A2209: Syntax error: db", "\tdb\t0ADh\r\n\tdw\tsize+1", "\tLDA dx+1 ; dx",
         "dx is a word that MASM reserves for itself, which it refuses as a name: rename it"},
        // Operators are no names; other messages get no words.
        {" : Error A2209: Syntax error: x", "\tdb\t0A9h,low (x)", "\tLDA #low x", ""},
        {" : Error A2102: Symbol not defined : there", "\tdb\t04Ch", "\tJMP there", ""},
        // The zero-page marker inside the parentheses of an indirect mode.
        {" : Error A2102: Symbol not defined : $pnt", "\tdb\t0B1h,offset $pnt", "\tLDA ($pnt),Y",
         "a $ marks a zero-page cell only in front of the whole operand; (zp),Y and (zp,X) are zero page without it: "
         "write (pnt),Y or (pnt,X)"},
        {" : Error A2102: Symbol not defined : $FF", "\tdb\t0A2h,$FF", "\tLDX #$FF", ""},
        {" : Error A2102: Symbol not defined : $FF", "\tdb\t0A2h,$FF", "\tLDX #$FF ; not ($zp),Y", ""},
        {" : Error A2076: Initializer magnitude too large for specified size", "\tdb\t0B1h,offset cell",
         "x$1: LDA (cell),Y", "(zp),Y, (zp,X) and (zp) take a zero-page cell, and the operand's value is not "
         "below 256, or it is a name of another object (EXTRN), of which the assembler takes no offset in a byte: "
         "define the cell with EQU in this source, or in a file that each source includes"},
        {" : Error A2076: Initializer magnitude too large for specified size", "\tdb\t300", "\tdb 300", ""},
    };
    for (const row& r : rows) EXPECT_EQ(words_on_message(r.message, r.converted, r.user), r.expected) << r.user;
}

}  // namespace
