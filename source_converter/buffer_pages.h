// SPDX-License-Identifier: MIT
// The pages of the reader's and the writer's buffers, which are taken whole
// when the first conversion starts, so that memory does not grow while it
// runs.
#pragma once

#include <cstddef>

// Gives the program every page of the `size` bytes at `start`, memory it has
// not used before, as writing to each page would: in one call to the system
// where it has one, which costs a short run less (docs/performance.md);
// elsewhere by writing zeros to every byte.
void take_pages(char* start, std::size_t size);
