// SPDX-License-Identifier: MIT
#include "symbol_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "conventions.h"
#include "temporary_folder.h"

namespace {

template <typename write_function>
std::string written(write_function write, const std::vector<program_symbol>& symbols) {
    temporary_folder folder;
    std::string name = (folder / "out").string();
    std::FILE* file = std::fopen(name.c_str(), "wb");
    write(file, symbols);
    std::fclose(file);
    std::string text = read_file(name);
    // The system's own line ends, as its native tools write them.
    std::string lf;
    for (char c : text) {
        if (c != '\r') lf += c;
    }
    EXPECT_EQ(text.find('\r') != std::string::npos, platform::windows);
    return lf;
}

TEST(SymbolFiles, SortedByValueOnceEach) {
    std::vector<program_symbol> symbols = {
        {"spin", 0x801A, true}, {"port", 0x2000, false}, {"spin", 0x8100, true}, {"port", 0x2000, false},
        {"again", 0x8005, true}, {"counter", 0x10, false}, {"below", -2, false}, {"big", 0x12345, false},
    };
    sort_symbols(symbols);
    EXPECT_EQ(written(write_symbol_list, symbols),
              "below = -$02\ncounter = $10\nport = $2000\nagain = $8005\nspin = $801A\nspin = $8100\nbig = $12345\n");
    // VICE takes 16-bit addresses, and one name once: a second one gets a
    // number; a name that VICE would not accept is written so that it does.
    symbols.push_back({"?x@y$", 0x9000, true});
    symbols.push_back({"_x_y_", 0x9001, true});
    sort_symbols(symbols);
    EXPECT_EQ(written(write_vice_labels, symbols),
              "al C:0010 .counter\nal C:2000 .port\nal C:8005 .again\nal C:801A .spin\nal C:8100 .spin_2\n"
              "al C:9000 ._x_y_\nal C:9001 ._x_y__2\n");
}

TEST(SymbolFiles, NamesThatVICETakes) {
    EXPECT_EQ(vice_name("reset"), "reset");
    EXPECT_EQ(vice_name("Main_Loop2"), "Main_Loop2");
    EXPECT_EQ(vice_name("@@loop"), "__loop");
    EXPECT_EQ(vice_name("?x$"), "_x_");
}

}  // namespace
