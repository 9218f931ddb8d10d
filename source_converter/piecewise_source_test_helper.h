// SPDX-License-Identifier: MIT
// For the tests: a source whose bytes come from a string, a few at a time,
// as from a slow pipe, so that lines cross the reader's refills.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "text_input.h"

struct piecewise_source {
    std::string_view bytes;
    std::size_t piece;  // the most that one read yields
    std::size_t at = 0;
};

inline long read_piecewise(void* context, char* buffer, std::size_t capacity) {
    auto* source = static_cast<piecewise_source*>(context);
    std::size_t count = std::min({source->bytes.size() - source->at, capacity, source->piece});
    source->bytes.copy(buffer, count, source->at);
    source->at += count;
    return static_cast<long>(count);
}

inline byte_source byte_source_of(piecewise_source& source) { return {read_piecewise, &source}; }
