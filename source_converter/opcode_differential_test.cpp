// SPDX-License-Identifier: MIT
// Every opcode that the converter writes, checked against a real 6502
// assembler: each mnemonic and mode is written once in the converter's
// dialect and once in 64tass's standard syntax, and the opcode bytes must
// agree.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "converter_settings.h"
#include "run_program.h"
#include "statement_translation.h"
#include "temporary_folder.h"
#include "translate_line.h"

namespace {

struct instruction_pair {
    std::string ours;      // the converter's dialect
    std::string standard;  // 64tass syntax
};

// The operand of each mode in both notations, indexed by addressing_mode.
struct mode_notation {
    const char* ours;
    const char* standard;
};
constexpr mode_notation notations[mode_count] = {
    {"", ""},
    {"#12h", "#$12"},
    {"$zp", "$12"},
    {"absolute", "$1234"},
    {"$zp,X", "$12,x"},
    {"$zp,Y", "$12,y"},
    {"absolute,X", "$1234,x"},
    {"absolute,Y", "$1234,y"},
    {"(zp,X)", "($12,x)"},
    {"(zp),Y", "($12),y"},
};

std::vector<instruction_pair> every_instruction() {
    std::vector<instruction_pair> pairs;
    for (const opcode_entry& entry : instruction_table) {
        std::string name = entry.mnemonic;
        for (int mode = 0; mode < mode_count; ++mode) {
            if (entry.opcodes[static_cast<std::size_t>(mode)] == no_opcode) continue;
            // The accumulator forms are written "ASL A" in the standard syntax.
            bool accumulator = mode == implied && (name == "ASL" || name == "LSR" || name == "ROL" || name == "ROR");
            instruction_pair pair;
            pair.ours.append("\t").append(name).append("\t").append(notations[mode].ours).append("\n");
            pair.standard.append("\t").append(name).append(" ").append(accumulator ? "a" : notations[mode].standard);
            pairs.push_back(pair);
        }
    }
    for (const auto& name : branch_names) {
        pairs.push_back({"\t" + std::string(name) + "\tlabel\n", "\t" + std::string(name) + " *+2"});
    }
    pairs.push_back({"\tJMP\tstart\n", "\tjmp $1234"});
    pairs.push_back({"\tJMP\t(vector)\n", "\tjmp ($1234)"});
    pairs.push_back({"\tJSR\tsub\n", "\tjsr $1234"});
    return pairs;
}

// The opcode of a translated line: the number after "db\t" or "dbw\t", or -1
// when the line was not translated.
int opcode_written(const std::string& line, bool macro_form, line_end end) {
    reset_converter_settings();
    converter_settings.macro_form = macro_form;
    result_area result;
    std::string text(translate_line(line, result, end));
    // Only the word and jump forms use the macro.
    std::string lead = text.compare(0, 5, "\tdbw\t") == 0 ? "\tdbw\t" : "\tdb\t";
    if (text.compare(0, lead.size(), lead) != 0 || text.size() < lead.size() + 4 || text[lead.size() + 3] != 'h') {
        return -1;
    }
    return static_cast<int>(std::strtol(text.substr(lead.size(), 3).c_str(), nullptr, 16));
}

// Every test here needs 64tass; without it they are skipped, but not in CI.
class OpcodeDifferential : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v 64tass >/dev/null 2>&1") == 0) return;
        if (std::getenv("CI")) FAIL() << "64tass is not installed";
        GTEST_SKIP() << "64tass is not installed (apt-get install 64tass)";
    }
};

TEST_F(OpcodeDifferential, AllOpcodesAgreeWith64tass) {
    std::vector<instruction_pair> pairs = every_instruction();
    ASSERT_EQ(pairs.size(), 151u);

    // Each instruction at its own 4-byte slot, so that a length error of one
    // cannot shift the others.
    temporary_folder folder;
    std::string source = "\t* = $1000\n";
    for (const instruction_pair& pair : pairs) source += pair.standard + "\n\t.align 4, $ff\n";
    write_file(folder / "all.s", source);
    program_run assembly = run_program("/bin/sh", {"-c", "64tass --quiet --nostart -o all.bin all.s"}, folder.path());
    ASSERT_EQ(assembly.exit_status, 0) << assembly.output;
    std::string binary = read_file(folder / "all.bin");
    ASSERT_GE(binary.size(), 4 * (pairs.size() - 1) + 1);

    std::vector<bool> seen(256, false);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(pairs[i].standard);
        int expected = static_cast<unsigned char>(binary[4 * i]);
        EXPECT_FALSE(seen[static_cast<std::size_t>(expected)]) << "opcode twice";
        seen[static_cast<std::size_t>(expected)] = true;
        for (line_end end : {line_end::lf, line_end::cr_lf}) {
            EXPECT_EQ(opcode_written(pairs[i].ours, false, end), expected);
            EXPECT_EQ(opcode_written(pairs[i].ours, true, end), expected);
        }
    }
}

// Each mode in 64tass syntax with its address size forced, so that the
// assembler cannot choose another mode for a form that does not exist.
constexpr const char* forced_notations[mode_count] = {
    "", "#$12", "@b $12", "@w $1234", "@b $12,x", "@b $12,y", "@w $1234,x", "@w $1234,y", "($12,x)", "($12),y",
};

TEST_F(OpcodeDifferential, EveryFormWithoutAnOpcodeIsRefusedBy64tass) {
    // One line for each mnemonic and mode of the table, present or not: the
    // assembler must refuse exactly the lines of the missing ones.
    std::string source = "\t* = $1000\n";
    std::vector<bool> missing;
    for (const opcode_entry& entry : instruction_table) {
        std::string name = entry.mnemonic;
        for (std::size_t mode = 0; mode < mode_count; ++mode) {
            bool accumulator = mode == implied && (name == "ASL" || name == "LSR" || name == "ROL" || name == "ROR");
            source += "\t" + name + " " + (accumulator ? "a" : forced_notations[mode]) + "\n";
            missing.push_back(entry.opcodes[mode] == no_opcode);
        }
    }
    temporary_folder folder;
    write_file(folder / "forms.s", source);
    program_run assembly = run_program("/bin/sh", {"-c", "64tass --quiet --nostart -o forms.bin forms.s 2>&1"},
                                       folder.path());
    // Its errors name their lines: "forms.s:LINE:COLUMN: error: ...".
    std::vector<bool> refused(missing.size(), false);
    std::size_t at = 0;
    while ((at = assembly.output.find("forms.s:", at)) != std::string::npos) {
        at += 8;
        std::size_t line = std::strtoul(assembly.output.c_str() + at, nullptr, 10);
        if (line >= 2 && line - 2 < refused.size()) refused[line - 2] = true;
    }
    std::size_t count = 0;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        SCOPED_TRACE(std::string(instruction_table[i / mode_count].mnemonic) + " mode " + std::to_string(i % mode_count));
        count += missing[i];
        // 64tass takes "brk #n" as BRK followed by a signature byte, a form
        // that the published instruction set does not list.
        if (std::string(instruction_table[i / mode_count].mnemonic) == "BRK" && i % mode_count == immediate) continue;
        EXPECT_EQ(refused[i], missing[i]);
    }
    EXPECT_EQ(count, 46u * mode_count - 140u);
}

}  // namespace
