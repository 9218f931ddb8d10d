// SPDX-License-Identifier: MIT
#include "instruction_tables.h"

#include <gtest/gtest.h>

#include "table_lookups.h"

TEST(InstructionTables, LookupIgnoresCaseOfLettersOnly) {
    for (const char* text : {"lda", "Lda", "LDA", "lDa"}) {
        SCOPED_TRACE(text);
        std::uint8_t code = mnemonic_code(text);
        ASSERT_LT(code, instruction_count);
        EXPECT_EQ(std::string_view(instruction_table[code].mnemonic), "LDA");
    }
    // Only a to z fold: a byte that differs from a letter in any bit but
    // bit 5 never matches one.
    for (const char* text : {"LD\xC1", "LD\xE1", "LDAX", "LD", "LD\x01", "L\x04" "A", "\x0C" "DA"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(mnemonic_code(text), no_mnemonic_code);
    }
}

TEST(InstructionTables, EveryMnemonicHasItsCodeAndNoOtherWordHasOne) {
    for (std::size_t i = 0; i < instruction_count; ++i) {
        EXPECT_EQ(mnemonic_code(instruction_table[i].mnemonic), i) << instruction_table[i].mnemonic;
    }
    for (std::size_t i = 0; i < branch_count; ++i) {
        EXPECT_EQ(mnemonic_code(branch_names[i]), first_branch_code + i) << branch_names[i];
    }
    EXPECT_EQ(mnemonic_code("bne"), first_branch_code + 7);
    EXPECT_EQ(mnemonic_code("jmp"), jmp_code);
    EXPECT_EQ(mnemonic_code("JSR"), jsr_code);
    // Every other three letters, and the words that sources hold besides.
    int found = 0;
    for (char a = 'A'; a <= 'Z'; ++a) {
        for (char b = 'A'; b <= 'Z'; ++b) {
            for (char c = 'A'; c <= 'Z'; ++c) found += mnemonic_code(std::string{a, b, c}) != no_mnemonic_code;
        }
    }
    EXPECT_EQ(found, 56);
    for (const char* text : {"EQU", "ORG", "db ", "MOV", "RET", "123", "$10", "   "}) {
        EXPECT_EQ(mnemonic_code(text), no_mnemonic_code) << text;
    }
}
