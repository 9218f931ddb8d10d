// SPDX-License-Identifier: MIT
// The instruction mnemonics of the 8086 to 80386 integer instruction set that
// are no 6502 ones: MASM turns such a word into x86 bytes, which in a 6502
// program are never what was meant.
#pragma once

#include <string_view>

// True when `word` is one of them, in any case.
bool is_x86_mnemonic(std::string_view word);
