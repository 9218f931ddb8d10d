// SPDX-License-Identifier: MIT
// Numbers as text, for messages: in decimal digits, or in a fixed count of
// upper-case hexadecimal digits.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>

namespace platform {

class number_text {
public:
    explicit number_text(long long number) {
        end_ = std::to_chars(digits_.data(), digits_.data() + digits_.size(), number).ptr;
    }
    // `width` hexadecimal digits, with leading zeros.
    number_text(unsigned long long number, int width) {
        char* at = digits_.data();
        for (int shift = 4 * (width - 1); shift >= 0; shift -= 4) *at++ = "0123456789ABCDEF"[(number >> shift) & 0xF];
        end_ = at;
    }
    std::string_view view() const { return {digits_.data(), static_cast<std::size_t>(end_ - digits_.data())}; }

private:
    std::array<char, 24> digits_{};
    char* end_ = digits_.data();
};

}  // namespace platform
