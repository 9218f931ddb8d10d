// SPDX-License-Identifier: MIT
// A constant list of folded keys (ascii.h) made into a table in which a key
// finds its place in the list by a hash of the key: a look at one or two
// slots, where a binary search over a list of hundreds takes nine steps,
// each a branch that no processor can guess. The notes look up a word or two
// of every line that passes unchanged, and the label of every translated
// line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

template <std::size_t slot_bits>
struct key_table {
    static constexpr std::size_t slots = std::size_t{1} << slot_bits;
    std::array<std::uint64_t, slots> keys{};  // 0 in an empty slot: no key is 0
    std::array<std::uint16_t, slots> places{};
    bool fits = true;  // every key is not 0, and the table is at most half full
};

// The slot where the search for `key` begins: the top bits of the key
// multiplied by an odd number with its bits spread, which mixes every
// character of the key into them.
constexpr std::size_t first_slot(std::uint64_t key, std::size_t slot_bits) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - slot_bits));
}

// Each key goes into its first slot, or into the next empty one after it.
template <std::size_t slot_bits, std::size_t count>
constexpr key_table<slot_bits> make_key_table(const std::array<std::uint64_t, count>& keys) {
    key_table<slot_bits> table{};
    table.keys.fill(0);
    table.places.fill(0);
    if (2 * count > table.slots || count > 0xFFFF) {
        table.fits = false;
        return table;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (keys[i] == 0) {
            table.fits = false;
            continue;
        }
        std::size_t slot = first_slot(keys[i], slot_bits);
        while (table.keys[slot] != 0) slot = (slot + 1) % table.slots;
        table.keys[slot] = keys[i];
        table.places[slot] = static_cast<std::uint16_t>(i);
    }
    return table;
}

// The place of `key` in the list, or -1 when the list does not hold it. The
// key 0, of an empty or a longer word, finds none.
template <std::size_t slot_bits>
constexpr int place_of(const key_table<slot_bits>& table, std::uint64_t key) {
    for (std::size_t slot = first_slot(key, slot_bits); table.keys[slot] != 0; slot = (slot + 1) % table.slots) {
        if (table.keys[slot] == key) return table.places[slot];
    }
    return -1;
}

// Each key of the list finds its own place: the keys are distinct and the
// table holds them all.
template <std::size_t slot_bits, std::size_t count>
constexpr bool finds_every_key(const key_table<slot_bits>& table, const std::array<std::uint64_t, count>& keys) {
    if (!table.fits) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (place_of(table, keys[i]) != static_cast<int>(i)) return false;
    }
    return place_of(table, 0) == -1;
}
