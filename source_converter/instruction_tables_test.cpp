// SPDX-License-Identifier: MIT
#include "instruction_tables.h"

#include <gtest/gtest.h>

#include "table_lookups.h"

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
