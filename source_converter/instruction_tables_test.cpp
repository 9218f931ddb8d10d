// SPDX-License-Identifier: MIT
#include "instruction_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InstructionTables, LookupIgnoresCaseOfLettersOnly) {
    for (const char* text : {"lda", "Lda", "LDA", "lDa"}) {
        SCOPED_TRACE(text);
        mnemonic_code code = code_of_mnemonic(text);
        ASSERT_NE(code, no_mnemonic);
        EXPECT_EQ(name_of(code), "LDA");
    }
    EXPECT_EQ(name_of(code_of_mnemonic("rmb3")), "RMB3");
    // Only a to z fold: a byte that differs from a letter, or from a bit's
    // digit, in any bit never matches one.
    for (const char* text : {"LD\xC1", "LD\xE1", "LDAX", "LD", "LD\x01", "L\x04" "A", "\x0C" "DA", "RMB\x10", "RMB8",
                             "rmb 0"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(code_of_mnemonic(text), no_mnemonic);
    }
}

TEST(InstructionTables, NoOtherWordHasACode) {
    // Every three letters, and the words that sources hold besides:
    // the NMOS 6502's 56 and the CMOS sets' ten of three letters.
    int found = 0;
    for (char a = 'A'; a <= 'Z'; ++a) {
        for (char b = 'A'; b <= 'Z'; ++b) {
            for (char c = 'A'; c <= 'Z'; ++c) found += code_of_mnemonic(std::string{a, b, c}) != no_mnemonic;
        }
    }
    EXPECT_EQ(found, 66);
    for (const char* text : {"EQU", "ORG", "db ", "MOV", "RET", "123", "$10", "   "}) {
        EXPECT_EQ(code_of_mnemonic(text), no_mnemonic) << text;
    }
}

// The table as the program holds it when it runs, not only as the compiler
// checked it: each set has its published count of opcodes, all different.
TEST(InstructionTables, EachSetHoldsItsOpcodesAtRunTime) {
    EXPECT_EQ(opcode_count(instruction_set::nmos_6502), 151u);
    EXPECT_EQ(opcode_count(instruction_set::cmos_65sc02), 178u);
    EXPECT_EQ(opcode_count(instruction_set::cmos_65c02), 210u);
    EXPECT_EQ(opcode_count(instruction_set::wdc_w65c02), 212u);
    mnemonic_code lda = code_of_mnemonic("LDA");
    EXPECT_EQ(opcode_in(instruction_set::nmos_6502, lda, zero_page_y), no_opcode);
    EXPECT_EQ(opcode_in(instruction_set::nmos_6502, lda, zero_page_indirect), no_opcode);
    EXPECT_EQ(opcode_in(instruction_set::cmos_65sc02, lda, zero_page_indirect), 0xB2);
    EXPECT_EQ(opcode_in(instruction_set::wdc_w65c02, code_of_mnemonic("BBS7"), zero_page_relative), 0xFF);
    EXPECT_EQ(first_set_with(code_of_mnemonic("STZ")), instruction_set::cmos_65sc02);
    EXPECT_EQ(first_set_with(code_of_mnemonic("SMB0")), instruction_set::cmos_65c02);
    EXPECT_EQ(first_set_with(code_of_mnemonic("STP")), instruction_set::wdc_w65c02);
}

}  // namespace
