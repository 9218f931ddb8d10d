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
    clear_line_map(map);
    for (long line_ends : {2, 1, 2, 1}) add_to_line_map(map, line_ends);
    return map;
}

// The one rewriter of a test, from its start: __TMP__.ASM is sub.asm's
// converted file. (It is large, so it is kept off the stack.)
message_rewriter& fresh_rewriter(const line_map& map) {
    static message_rewriter rewriter;
    rewriter = message_rewriter{};
    rewriter.converted_name = "__TMP__.ASM";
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

TEST(LineMap, ConvertedLinesToSourceLines) {
    line_map map = example_map();
    const long expected[] = {0, 1, 1, 2, 3, 3, 4, 5};  // converted lines 0-7
    for (long converted = 0; converted < 8; ++converted) {
        EXPECT_EQ(source_line_of(map, converted), expected[converted]) << converted;
    }
}

TEST(LineMap, AFullMapStopsMapping) {
    // Every source line a two-line form: the map fills up, the lines it holds
    // still map, the later ones do not, and nothing grows.
    static line_map map;
    clear_line_map(map);
    for (std::size_t i = 0; i < line_map::capacity + 10; ++i) add_to_line_map(map, 2);
    EXPECT_EQ(map.count, line_map::capacity);
    long capacity = static_cast<long>(line_map::capacity);
    EXPECT_EQ(source_line_of(map, 2 * capacity), capacity);
    EXPECT_EQ(source_line_of(map, 2 * capacity + 1), capacity + 1);  // the first line of the next
    EXPECT_EQ(source_line_of(map, 2 * capacity + 2), 0);             // its second: not in the map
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

}  // namespace
