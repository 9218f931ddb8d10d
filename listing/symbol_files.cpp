// SPDX-License-Identifier: MIT
#include "symbol_files.h"

#include <algorithm>
#include <set>

#include "conventions.h"

namespace {

// Puts the program's symbols in order and writes them as VICE labels or as a plain list. Both
// writers keep the order they are given, so sort_symbols has to run first for output sorted by
// value. They share the hexadecimal formatting and end each line explicitly with the system's line
// end, so the file should be open in binary mode.
std::string hex_digits(unsigned long long value, int at_least) {
    std::string digits;
    // The body runs once even for 0, which gives "0" before the padding.
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    while (static_cast<int>(digits.size()) < at_least) digits.insert(digits.begin(), '0');
    return digits;
}

void write_line(std::FILE* file, const std::string& line) { std::fwrite(line.data(), 1, line.size(), file); }

}  // namespace

void sort_symbols(std::vector<program_symbol>& symbols) {
    std::sort(symbols.begin(), symbols.end(), [](const program_symbol& a, const program_symbol& b) {
        return a.value != b.value ? a.value < b.value : a.name < b.name;
    });
    // Sorting by both keys has put equal pairs side by side, which std::unique needs. The label
    // flag is not compared.
    symbols.erase(std::unique(symbols.begin(), symbols.end(),
                              [](const program_symbol& a, const program_symbol& b) {
                                  return a.value == b.value && a.name == b.name;
                              }),
                  symbols.end());
}

std::string vice_name(const std::string& name) {
    std::string result = name;
    for (char& c : result) {
        bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!kept) c = '_';
    }
    return result;
}

void write_vice_labels(std::FILE* file, const std::vector<program_symbol>& symbols) {
    std::set<std::string> taken;
    for (const program_symbol& symbol : symbols) {
        // An address has four digits here; 12345h is left out, not cut.
        if (symbol.value < 0 || symbol.value > 0xFFFF) continue;
        std::string name = vice_name(symbol.name);
        if (taken.count(name) != 0) {
            // The first symbol keeps the plain name. After "_x_y_", a "?x@y$" becomes "_x_y__2";
            // the search goes on while a numbered name is taken too.
            int count = 2;
            while (taken.count(name + "_" + std::to_string(count)) != 0) ++count;
            name += "_" + std::to_string(count);
        }
        taken.insert(name);
        write_line(file, "al C:" + hex_digits(static_cast<unsigned long long>(symbol.value), 4) + " ." + name + platform::native_line_end);
    }
}

void write_symbol_list(std::FILE* file, const std::vector<program_symbol>& symbols) {
    for (const program_symbol& symbol : symbols) {
        std::string value = symbol.value < 0 ? "-$" + hex_digits(static_cast<unsigned long long>(-symbol.value), 2)
                                             : "$" + hex_digits(static_cast<unsigned long long>(symbol.value), 2);
        write_line(file, symbol.name + " = " + value + platform::native_line_end);
    }
}
