// SPDX-License-Identifier: MIT
#include "instruction_tables.h"

#include <gtest/gtest.h>

TEST(InstructionTables, LookupIgnoresCaseOfLettersOnly) {
    const mnemonic_group* group_l = find_group('L');
    ASSERT_NE(group_l, nullptr);
    for (const char* text : {"lda", "Lda", "LDA"}) {
        SCOPED_TRACE(text);
        const opcode_entry* entry = find_in_group(*group_l, text);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry, &instruction_table[group_l->first + 1]);  // second entry of group L
    }
    // Only a to z fold: a byte above 7Fh never matches a letter.
    EXPECT_EQ(find_in_group(*group_l, "LD\xC1"), nullptr);
    EXPECT_EQ(find_in_group(*group_l, "LDAX"), nullptr);
}

TEST(InstructionTables, GroupBHoldsOnlyBrkAndBit) {
    const mnemonic_group* group_b = find_group('B');
    ASSERT_NE(group_b, nullptr);
    ASSERT_NE(find_in_group(*group_b, "BRK"), nullptr);
    ASSERT_NE(find_in_group(*group_b, "bit"), nullptr);
    EXPECT_EQ(find_in_group(*group_b, "BNE"), nullptr);
    EXPECT_EQ(find_branch("bne"), 7);
    EXPECT_EQ(branch_opcodes[7], 0xD0);
    EXPECT_EQ(find_branch("BRK"), -1);
}

TEST(InstructionTables, LettersWithoutGroupFindNothing) {
    for (char letter : {'J', 'M', 'X', 'F', 'Z', '1', '$', '\xC1'}) {
        SCOPED_TRACE(letter);
        EXPECT_EQ(find_group(letter), nullptr);
    }
    EXPECT_EQ(find_branch("JMP"), -1);
    EXPECT_EQ(find_branch("JSR"), -1);
}

TEST(InstructionTables, DataSheetFacts) {
    auto entry_of = [](const char* name) {
        return find_in_group(*find_group(name[0]), name);
    };
    // The only accumulator forms, in the implied slot.
    EXPECT_EQ(entry_of("ASL")->opcodes[implied], 0x0A);
    EXPECT_EQ(entry_of("LSR")->opcodes[implied], 0x4A);
    EXPECT_EQ(entry_of("ROL")->opcodes[implied], 0x2A);
    EXPECT_EQ(entry_of("ROR")->opcodes[implied], 0x6A);
    // Zero page,Y only for LDX and STX; zero page,X for LDY and STY.
    EXPECT_EQ(entry_of("LDX")->opcodes[zero_page_y], 0xB6);
    EXPECT_EQ(entry_of("LDX")->opcodes[zero_page_x], no_opcode);
    EXPECT_EQ(entry_of("STX")->opcodes[zero_page_y], 0x96);
    EXPECT_EQ(entry_of("LDY")->opcodes[zero_page_x], 0xB4);
    EXPECT_EQ(entry_of("STY")->opcodes[zero_page_x], 0x94);
    EXPECT_EQ(entry_of("STA")->opcodes[immediate], no_opcode);
    const opcode_entry* bit = entry_of("BIT");
    for (int mode = 0; mode < mode_count; ++mode) {
        std::uint8_t expected = mode == zero_page ? 0x24 : mode == absolute ? 0x2C : no_opcode;
        EXPECT_EQ(bit->opcodes[static_cast<std::size_t>(mode)], expected) << "mode " << mode;
    }
}
