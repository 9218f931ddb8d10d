// SPDX-License-Identifier: MIT
#include "linker_map.h"

#include <gtest/gtest.h>

namespace {

// The memory map of JWlink, as format raw bin and format dos com write it.
std::vector<std::string> map_lines(const std::string& first, const std::string& second) {
    // A module line stands behind the frame of the statistics as well, and no.obj there must not
    // be read. The second address gets a '*', so that a marked address is covered along with a
    // plain one.
    return {"JWlink Version 2.0",
            "",
            "                        +----------------+",
            "                        |   Memory Map   |",
            "                        +----------------+",
            "",
            "* = unreferenced symbol",
            "+ = symbol only referenced locally",
            "",
            "Address        Symbol",
            "=======        ======",
            "",
            "Module: main.obj(__TMP__.ASM)",
            first + "      pause",
            "Module: lib/sound.obj(sound.mas)",
            second + "*     ?vokseg1A2B3C4D_1",
            "",
            "",
            "                        +-----------------------+",
            "                        |   Linker Statistics   |",
            "                        +-----------------------+",
            "Module: no.obj(no.mas)"};
}

TEST(LinkerMap, ModulesAndTheirSymbols) {
    // The same image in both notations: 0000:800b is 0 * 16 + 800Bh, and 0800:0014 is 8000h + 14h,
    // so one set of expected addresses serves both passes.
    for (auto [first, second] : {std::pair{"0000800b ", "00008014"}, std::pair{"0000:800b", "0800:0014"}}) {
        SCOPED_TRACE(first);
        std::vector<map_module> modules;
        std::string why;
        ASSERT_EQ(parse_linker_map(map_lines(first, second), modules, why), 0) << why;
        ASSERT_EQ(modules.size(), 2u);
        EXPECT_EQ(modules[0].object, "main.obj");
        // The folder stays in the name; the part in brackets goes.
        EXPECT_EQ(modules[1].object, "lib/sound.obj");
        ASSERT_EQ(modules[0].symbols.size(), 1u);
        EXPECT_EQ(modules[0].symbols[0].name, "pause");
        EXPECT_EQ(modules[0].symbols[0].address, 0x800Bu);
        ASSERT_EQ(modules[1].symbols.size(), 1u);
        EXPECT_EQ(modules[1].symbols[0].name, "?vokseg1A2B3C4D_1");
        // Were the '*' left on the address, it would not parse and the symbol would be missing.
        EXPECT_EQ(modules[1].symbols[0].address, 0x8014u);
    }
}

// A module line counts only behind the title of the memory map. Without the title no module is
// found, and the reason says so.
TEST(LinkerMap, NoMemoryMap) {
    std::vector<map_module> modules;
    std::string why;
    EXPECT_EQ(parse_linker_map({"JWlink Version 2.0", "Module: a.obj(a.mas)"}, modules, why), -1);
    EXPECT_EQ(why, "it is no map of JWlink (option map) with a module's public symbols");
}

}  // namespace
