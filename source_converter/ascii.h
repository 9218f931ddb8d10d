// SPDX-License-Identifier: MIT
// Letter case the DOS way: only the ASCII letters a to z are folded; every
// other byte, those above 7Fh included, stays as it is.
#pragma once

constexpr char to_upper_ascii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
