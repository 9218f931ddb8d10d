// SPDX-License-Identifier: MIT
// A number in decimal digits, for a message.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Writes the digits from the end of its own buffer towards the front, so the view it gives is
// valid only while the object lives.
class decimal_text {
public:
    explicit decimal_text(long number) {
        // Negating in unsigned arithmetic also holds for the lowest long, whose magnitude no long
        // can hold.
        unsigned long magnitude =
            number < 0 ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
        do {
            digits_[--start_] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (number < 0) digits_[--start_] = '-';
    }
    std::string_view view() const { return {digits_.data() + start_, digits_.size() - start_}; }

private:
    std::array<char, 24> digits_{};
    std::size_t start_ = digits_.size();
};
