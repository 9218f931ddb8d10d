// SPDX-License-Identifier: MIT
#include "buffer_pages.h"

#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

// Asks Linux to populate the pages for writing, and zeros the bytes instead where that call fails
// or the system is another.
void take_pages(char* start, std::size_t size) {
#if defined(__linux__)
#if !defined(MADV_POPULATE_WRITE)
    constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; an older kernel refuses it
#endif
    static const long page = sysconf(_SC_PAGESIZE);
    if (page > 0) {
        // madvise needs a page-aligned address: with pages of 4096 bytes, 0x1234 is rounded down
        // to 0x1000.
        auto first = reinterpret_cast<std::uintptr_t>(start) & ~(static_cast<std::uintptr_t>(page) - 1);
        std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + size;
        if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0) return;
    }
#endif
    std::memset(start, 0, size);
}
