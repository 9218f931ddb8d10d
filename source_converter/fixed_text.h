// SPDX-License-Identifier: MIT
// A text of fixed greatest length, kept with its terminator so that it can be
// handed to the C library as it stands: the settings' names, which hold at
// most 255 characters each.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

template <std::size_t max_length>
struct fixed_text {
    std::array<char, max_length + 1> text{};
    std::size_t length = 0;

    static constexpr std::size_t capacity = max_length;

    constexpr fixed_text() = default;
    // For the defaults of the settings, which always fit.
    constexpr explicit fixed_text(std::string_view value) { append(value); }

    std::string_view view() const { return {text.data(), length}; }
    const char* c_str() const { return text.data(); }

    // Makes the text `value`. Gives 0, or -1 when it does not fit; the text
    // is then empty.
    constexpr int assign(std::string_view value) {
        length = 0;
        text[0] = '\0';
        return append(value);
    }

    // Adds `value` behind the text. Gives 0, or -1 when it does not fit; the
    // text is then empty.
    constexpr int append(std::string_view value) {
        if (value.size() > max_length - length) {
            length = 0;
            text[0] = '\0';
            return -1;
        }
        for (char c : value) text[length++] = c;
        text[length] = '\0';
        return 0;
    }
};
