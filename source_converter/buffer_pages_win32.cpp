// SPDX-License-Identifier: MIT
#include "buffer_pages.h"

#include <cstring>

// Touches the pages by writing zeros over the whole range.
void take_pages(char* start, std::size_t size) { std::memset(start, 0, size); }
