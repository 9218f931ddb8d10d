// SPDX-License-Identifier: MIT
#include "line_map.h"

#include <algorithm>

void clear_line_map(line_map& map) {
    map.count = 0;
    map.lines = 0;
    map.mapped_below = 0;
}

void add_to_line_map(line_map& map, long line_ends) {
    // The first line end closes the source line's own line; each further
    // one closes a line that the source does not have.
    for (long extra = 1; extra < line_ends; ++extra) {
        long added = map.lines + extra + 1;
        if (map.mapped_below != 0) break;
        if (map.count == map.added.size() || static_cast<unsigned long long>(added) > 0xFFFFFFFFULL) {
            map.mapped_below = added;
            break;
        }
        map.added[map.count++] = static_cast<std::uint32_t>(added);
    }
    map.lines += line_ends;
}

long source_line_of(const line_map& map, long converted) {
    if (converted <= 0 || (map.mapped_below != 0 && converted >= map.mapped_below)) return 0;
    const std::uint32_t* first = map.added.data();
    const std::uint32_t* before = std::upper_bound(first, first + map.count, static_cast<std::uint32_t>(converted));
    return converted - static_cast<long>(before - first);
}
