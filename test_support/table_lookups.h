// SPDX-License-Identifier: MIT
// For the tests: the code of a mnemonic by its text, which the converter
// itself looks up by its folded key. A text of other than three characters
// is no mnemonic.
#pragma once

#include <cstdint>
#include <string_view>

#include "instruction_tables.h"

inline std::uint8_t mnemonic_code(std::string_view mnemonic) {
    return mnemonic.size() == 3 ? mnemonic_code(mnemonic_key(mnemonic)) : no_mnemonic_code;
}
