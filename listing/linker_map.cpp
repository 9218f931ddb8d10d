// SPDX-License-Identifier: MIT
#include "linker_map.h"

#include <charconv>
#include <string_view>

namespace {

constexpr std::string_view module_lead = "Module: ";

bool parse_hex(std::string_view digits, std::uint32_t& value) {
    auto [after, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // The digits must reach the end of the word: from_chars stops at the first other character
    // without an error, so the word Address would otherwise count as ADDh.
    return error == std::errc{} && after == digits.data() + digits.size() && !digits.empty();
}

// "0000800b" or "0000:800b", with '*' or '+' behind it for a symbol that is
// not referenced, or only where it is defined.
bool parse_address(std::string_view word, std::uint32_t& address) {
    while (!word.empty() && (word.back() == '*' || word.back() == '+')) word.remove_suffix(1);
    std::size_t colon = word.find(':');
    if (colon == std::string_view::npos) return parse_hex(word, address);
    std::uint32_t segment = 0;
    std::uint32_t offset = 0;
    if (!parse_hex(word.substr(0, colon), segment) || !parse_hex(word.substr(colon + 1), offset)) return false;
    // A segment counts sixteen bytes: 0800:0014 gives 8000h + 14h = 8014h, the same as the flat
    // form 00008014.
    address = segment * 16 + offset;
    return true;
}

}  // namespace

// Lines before the memory map's title are passed over, and so are those between the title and the
// first module. After that, a symbol belongs to the module read last.
int parse_linker_map(const std::vector<std::string>& lines, std::vector<map_module>& modules, std::string& why) {
    modules.clear();
    bool in_memory_map = false;
    for (const std::string& text : lines) {
        std::string_view line = text;
        if (line.find("|   Memory Map   |") != std::string_view::npos) {
            in_memory_map = true;
            continue;
        }
        if (!in_memory_map) continue;
        // The lower border of the title comes before a module and is skipped. A border after a
        // module opens the next section, so the reading ends there.
        if (line.find("+---") != std::string_view::npos || line.find("|   ") != std::string_view::npos) {
            if (!modules.empty()) break;  // the next section
            continue;
        }
        if (line.substr(0, module_lead.size()) == module_lead) {
            std::string_view object = line.substr(module_lead.size());
            // The last '(' counts, so main.obj(__TMP__.ASM) becomes main.obj and a '(' earlier in
            // the path stays.
            std::size_t open = object.rfind('(');
            if (open != std::string_view::npos && object.back() == ')') object = object.substr(0, open);
            modules.push_back({std::string(object), {}});
            continue;
        }
        if (modules.empty() || line.empty()) continue;
        std::size_t end = line.find_first_of(" \t");
        if (end == std::string_view::npos) continue;
        map_symbol symbol;
        // A line that does not start with an address is passed over, not refused.
        if (!parse_address(line.substr(0, end), symbol.address)) continue;
        std::size_t name_at = line.find_first_not_of(" \t", end);
        if (name_at == std::string_view::npos) continue;
        symbol.name = std::string(line.substr(name_at));
        while (!symbol.name.empty() && symbol.name.back() == ' ') symbol.name.pop_back();
        modules.back().symbols.push_back(std::move(symbol));
    }
    if (modules.empty()) {
        why = "it is no map of JWlink (option map) with a module's public symbols";
        return -1;
    }
    return 0;
}
