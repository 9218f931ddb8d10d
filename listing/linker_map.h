// SPDX-License-Identifier: MIT
// Reading the map that JWlink writes (option map): the modules in the order
// in which it linked them, each with its public symbols and their addresses,
// as a flat image from 0 ("0000800b") or as segment and offset
// ("0000:800b", from format dos com).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct map_symbol {
    std::string name;
    std::uint32_t address = 0;  // from the start of the image, where x86 offset 0 is
};

struct map_module {
    std::string object;  // the object file, as the linker was given it
    std::vector<map_symbol> symbols;
};

// Reads the lines of a map. Gives 0, or -1 with the reason in `why`.
int parse_linker_map(const std::vector<std::string>& lines, std::vector<map_module>& modules, std::string& why);
