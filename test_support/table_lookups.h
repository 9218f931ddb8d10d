// SPDX-License-Identifier: MIT
// For the tests: the table lookups by the text of a mnemonic, which the
// converter itself makes by its folded key. A text of other than three
// characters is no mnemonic.
#pragma once

#include <string_view>

#include "instruction_tables.h"

inline const opcode_entry* find_in_group(const mnemonic_group& group, std::string_view mnemonic) {
    return mnemonic.size() == 3 ? find_in_group(group, mnemonic_key(mnemonic)) : nullptr;
}

inline int find_branch(std::string_view mnemonic) {
    return mnemonic.size() == 3 ? find_branch(mnemonic_key(mnemonic)) : -1;
}
