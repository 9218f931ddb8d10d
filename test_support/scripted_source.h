// SPDX-License-Identifier: MIT
// For the tests and the fuzz targets: a source whose bytes come from memory,
// at most `piece` at a time, as from a slow pipe (lines then cross the
// reader's refills), and whose reads fail once `fail_at` bytes have been
// given. It notes whether it has been closed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "text_input.h"

struct scripted_source {
    std::string_view bytes;
    std::size_t piece = bytes.size() + 1;
    std::size_t fail_at = std::string_view::npos;
    std::size_t at = 0;
    bool closed = false;
};

inline long read_scripted(void* context, char* buffer, std::size_t capacity) {
    auto* source = static_cast<scripted_source*>(context);
    if (source->at >= source->fail_at) return -1;
    std::size_t count = std::min({source->bytes.size() - source->at, capacity, source->piece});
    source->bytes.copy(buffer, count, source->at);
    source->at += count;
    return static_cast<long>(count);
}

inline void close_scripted(void* context) { static_cast<scripted_source*>(context)->closed = true; }

inline byte_source byte_source_of(scripted_source& source) { return {read_scripted, &source, close_scripted}; }
