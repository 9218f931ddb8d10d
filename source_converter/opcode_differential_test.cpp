// SPDX-License-Identifier: MIT
// Every opcode that the converter writes, checked against a real 6502
// assembler for each instruction set: each mnemonic and mode is written once
// in the converter's dialect and once in 64tass's syntax, assembled by 64tass
// with the set's processor, and the opcode bytes must agree; and 64tass must
// refuse every form that the set leaves without an opcode.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "files.h"
#include "run_program.h"
#include "statement_translation.h"
#include "temporary_folder.h"
#include "translate_line.h"

namespace {

// 64tass's processor for each set: its 65c02 is the 65SC02, without the bit
// instructions, which its Rockwell 65c02 has.
constexpr const char* processor_options[instruction_set_count] = {"", "--m65c02", "--mr65c02", "--mw65c02"};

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
    {"(zp)", "($12)"},
    {"(absolute)", "($1234)"},
    {"(absolute,X)", "($1234,x)"},
    {"label", "*+2"},
    {"$zp,label", "$12,*+3"},
};

// The mnemonic as 64tass writes it: the bit instructions take their bit as
// an operand (RMB3 $12 is rmb 3,$12).
std::string standard_name(std::string_view name) {
    std::string lower;
    for (char c : name.substr(0, 3)) lower += static_cast<char>(c - 'A' + 'a');
    if (name.size() == 4) lower += std::string(" ") + name[3] + ",";
    return lower;
}

bool is_accumulator_form(std::string_view name, std::size_t mode) {
    return mode == implied &&
           (name == "ASL" || name == "LSR" || name == "ROL" || name == "ROR" || name == "INC" || name == "DEC");
}

std::vector<instruction_pair> every_instruction(instruction_set set) {
    std::vector<instruction_pair> pairs;
    for (std::size_t i = 0; i < mnemonic_count; ++i) {
        mnemonic_code code = static_cast<mnemonic_code>(i);
        std::string_view name = name_of(code);
        for (std::size_t mode = 0; mode < mode_count; ++mode) {
            if (opcode_in(set, code, static_cast<addressing_mode>(mode)) == no_opcode) continue;
            instruction_pair pair;
            pair.ours = "\t" + std::string(name) + "\t" + notations[mode].ours + "\n";
            std::string operand = is_accumulator_form(name, mode) ? "a" : notations[mode].standard;
            std::string head = standard_name(name);
            pair.standard = "\t" + head + (head.back() == ',' ? "" : " ") + operand;
            pairs.push_back(pair);
        }
    }
    return pairs;
}

// The opcode of a translated line: the number after "db\t" or "dbw\t", or -1
// when the line was not translated.
int opcode_written(const std::string& line, instruction_set set, bool macro_form, line_end end) {
    result_area result;
    std::string text(translate_line(line, result, {set, macro_form}, end));
    // Only the word forms use the macro.
    std::string lead = text.compare(0, 5, "\tdbw\t") == 0 ? "\tdbw\t" : "\tdb\t";
    if (text.compare(0, lead.size(), lead) != 0 || text.size() < lead.size() + 4 || text[lead.size() + 3] != 'h') {
        return -1;
    }
    return static_cast<int>(std::strtol(text.substr(lead.size(), 3).c_str(), nullptr, 16));
}

// Every test here needs 64tass; without it they are skipped, but not in CI.
class OpcodeDifferential : public testing::TestWithParam<instruction_set> {
protected:
    void SetUp() override {
        if (std::system("command -v 64tass >/dev/null 2>&1") == 0) return;
        if (std::getenv("CI")) FAIL() << "64tass is not installed";
        GTEST_SKIP() << "64tass is not installed (apt-get install 64tass)";
    }

    // Assembles `source` with the set's processor; gives its status, its
    // messages in `messages` and its bytes in `binary`.
    int assemble(const std::string& source, std::string& binary, std::string& messages) {
        temporary_folder folder;
        write_file(folder / "all.s", source);
        std::string command = std::string("64tass --quiet --nostart ") + processor_options[static_cast<int>(GetParam())] +
                              " -o all.bin all.s 2>&1";
        program_run assembly = run_program("/bin/sh", {"-c", command}, folder.path());
        messages = assembly.output;
        binary = file_exists(folder / "all.bin") ? read_file(folder / "all.bin") : "";
        return assembly.exit_status;
    }
};

TEST_P(OpcodeDifferential, AllOpcodesAgreeWith64tass) {
    instruction_set set = GetParam();
    std::vector<instruction_pair> pairs = every_instruction(set);
    ASSERT_EQ(pairs.size(), opcode_count(set));

    // Each instruction at its own 4-byte slot, so that a length error of one
    // cannot shift the others.
    std::string source = "\t* = $1000\n";
    for (const instruction_pair& pair : pairs) source += pair.standard + "\n\t.align 4, $ff\n";
    std::string binary;
    std::string messages;
    ASSERT_EQ(assemble(source, binary, messages), 0) << messages;
    ASSERT_GE(binary.size(), 4 * (pairs.size() - 1) + 1);

    std::vector<bool> seen(256, false);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(pairs[i].standard);
        int expected = static_cast<unsigned char>(binary[4 * i]);
        EXPECT_FALSE(seen[static_cast<std::size_t>(expected)]) << "opcode twice";
        seen[static_cast<std::size_t>(expected)] = true;
        for (line_end end : {line_end::lf, line_end::cr_lf}) {
            EXPECT_EQ(opcode_written(pairs[i].ours, set, false, end), expected);
            EXPECT_EQ(opcode_written(pairs[i].ours, set, true, end), expected);
        }
    }
}

// The modes of the ordinary notation and of JMP in 64tass syntax with their
// address size forced, so that the assembler cannot choose another mode for
// a form that does not exist.
constexpr const char* forced_notations[] = {
    "", "#$12", "@b $12", "@w $1234", "@b $12,x", "@b $12,y", "@w $1234,x", "@w $1234,y", "($12,x)", "($12),y",
    "($12)", "($1234)", "($1234,x)",
};
constexpr std::size_t forced_count = std::size(forced_notations);

TEST_P(OpcodeDifferential, EveryFormWithoutAnOpcodeIsRefusedBy64tass) {
    instruction_set set = GetParam();
    // One line for each mnemonic of the set with operands of the ordinary
    // notation and each such mode, present or not: the assembler must refuse
    // exactly the lines of the missing ones.
    std::string source = "\t* = $1000\n";
    struct form {
        std::string_view name;
        std::size_t mode;
        bool missing;
    };
    std::vector<form> forms;
    for (std::size_t i = 0; i < mnemonic_count; ++i) {
        mnemonic_code code = static_cast<mnemonic_code>(i);
        operand_kind kind = operand_kind_of(code);
        if (first_set_with(code) > set || kind == operand_kind::branch || kind == operand_kind::bit_branch) continue;
        if (name_of(code).size() != 3) continue;  // RMB and SMB: a syntax of their own
        for (std::size_t mode = 0; mode < forced_count; ++mode) {
            // The indirect modes of JMP and those of the others share their
            // notation: each is asked only of its own kind.
            bool jump_mode = mode == absolute_indirect || mode == absolute_indirect_x;
            if (jump_mode != (kind == operand_kind::jump_or_indirect) && mode >= zero_page_indirect) continue;
            // 64tass reads JMP ($12,x) as JMP ($0012,x), the CMOS sets' form.
            if (kind == operand_kind::jump_or_indirect && mode == indirect_x) continue;
            std::string_view name = name_of(code);
            source += "\t" + standard_name(name) + " " +
                      (is_accumulator_form(name, mode) ? "a" : forced_notations[mode]) + "\n";
            forms.push_back({name, mode, opcode_in(set, code, static_cast<addressing_mode>(mode)) == no_opcode});
        }
    }
    std::string binary;
    std::string messages;
    assemble(source, binary, messages);
    // Its errors name their lines: "all.s:LINE:COLUMN: error: ...".
    std::vector<bool> refused(forms.size(), false);
    std::size_t at = 0;
    while ((at = messages.find("all.s:", at)) != std::string::npos) {
        at += 6;
        std::size_t line = std::strtoul(messages.c_str() + at, nullptr, 10);
        if (line >= 2 && line - 2 < refused.size()) refused[line - 2] = true;
    }
    for (std::size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(std::string(forms[i].name) + " " + forced_notations[forms[i].mode]);
        // 64tass takes "brk #n" as BRK followed by a signature byte, a form
        // that the published instruction sets do not list.
        if (forms[i].name == "BRK" && forms[i].mode == immediate) continue;
        // 64tass's Rockwell and WDC processors take NOP with an operand: the
        // reserved opcodes that those chips run as NOPs of two or three
        // bytes, which their published instruction sets do not list.
        if (forms[i].name == "NOP" && forms[i].mode != implied && set >= instruction_set::cmos_65c02) continue;
        EXPECT_EQ(refused[i], forms[i].missing);
    }
}

// The size of an instruction in each mode: the opcode and its operand.
constexpr std::size_t instruction_sizes[mode_count] = {1, 2, 2, 3, 2, 2, 3, 3, 2, 2, 2, 3, 3, 2, 3};

// The operands of the assembler's test: absolute values of its own, and
// branches to the next instruction, through the location counter.
constexpr const char* assembled_notations[mode_count] = {
    "", "#12h", "$zp", "absolute", "$zp,X", "$zp,Y", "absolute,X", "absolute,Y", "(zp,X)", "(zp),Y", "(zp)",
    "(absolute)", "(absolute,X)", "$+2", "$zp,$+3",
};

// The real assemblers of the chain, from $ASSEMBLER and $UASM, or else as
// jwasm and uasm on PATH, as the chain's scripts find them.
std::vector<std::string> masm_assemblers() {
    std::vector<std::string> found;
    for (auto [variable, name] : {std::pair{"ASSEMBLER", "jwasm"}, std::pair{"UASM", "uasm"}}) {
        const char* program = std::getenv(variable);
        // A bare name: the command interpreter finds it on PATH.
        std::string chosen = program != nullptr && *program != '\0' ? std::string(program)
                             : platform::program_found(name)     ? std::string(name)
                                                                 : std::string();
        if (!chosen.empty()) found.push_back(chosen);
    }
    return found;
}

// Every instruction of the set in both word forms through the converter and
// a MASM-compatible assembler, against 64tass's bytes: the opcode and the
// operand bytes alike, a branch to the next instruction among them.
TEST_P(OpcodeDifferential, EveryInstructionThroughTheAssemblerAgreesWith64tass) {
    std::vector<std::string> assemblers = masm_assemblers();
    if (assemblers.empty()) {
        if (std::getenv("CHAIN_TOOLS_REQUIRED")) FAIL() << "ASSEMBLER is not set";
        GTEST_SKIP() << "no MASM-compatible assembler: neither jwasm nor uasm on PATH, and ASSEMBLER and UASM unset";
    }
    instruction_set set = GetParam();
    std::string reference = "\t* = $1000\n";
    struct slot {
        std::string ours;
        std::size_t size;
    };
    std::vector<slot> slots;
    for (std::size_t i = 0; i < mnemonic_count; ++i) {
        mnemonic_code code = static_cast<mnemonic_code>(i);
        std::string_view name = name_of(code);
        for (std::size_t mode = 0; mode < mode_count; ++mode) {
            if (opcode_in(set, code, static_cast<addressing_mode>(mode)) == no_opcode) continue;
            std::string head = standard_name(name);
            std::string operand = is_accumulator_form(name, mode) ? "a" : notations[mode].standard;
            reference += "\t" + head + (head.back() == ',' ? "" : " ") + operand + "\n\t.align 4, $ff\n";
            slots.push_back({"\t" + std::string(name) + "\t" + assembled_notations[mode] + "\n", instruction_sizes[mode]});
        }
    }
    std::string expected;
    std::string messages;
    ASSERT_EQ(assemble(reference, expected, messages), 0) << messages;

    for (bool macro_form : {false, true}) {
        temporary_folder folder;
        std::string source = "zp\tequ\t12h\nabsolute\tequ\t1234h\n";
        if (macro_form) source += "dbw\tmacro\top, word\n\tdb\top\n\tdw\tword\n\tendm\n";
        source += "rom\tsegment\tbyte public 'CODE'\n\tassume\tcs:rom\n";
        for (std::size_t i = 0; i < slots.size(); ++i) {
            result_area result;
            source += "\torg\t" + std::to_string(0x1000 + 4 * i) + "\n";
            source += std::string(translate_line(slots[i].ours, result, {set, macro_form}));
        }
        source += "rom\tends\n\tend\n";
        write_file(folder / "all.mas", source);
        for (const std::string& assembler : assemblers) {
            SCOPED_TRACE(assembler + (macro_form ? " -m" : ""));
            std::string command = "'" + assembler + "' -q -Zm -bin -Foall.bin all.mas 2>&1";
            program_run assembly = run_program("/bin/sh", {"-c", command}, folder.path());
            ASSERT_EQ(assembly.exit_status, 0) << assembly.output;
            std::string binary = read_file(folder / "all.bin");
            ASSERT_GE(binary.size(), 4 * (slots.size() - 1) + 1);
            for (std::size_t i = 0; i < slots.size(); ++i) {
                EXPECT_EQ(binary.substr(4 * i, slots[i].size), expected.substr(4 * i, slots[i].size))
                    << slots[i].ours;
            }
        }
    }
}

std::string set_name(const testing::TestParamInfo<instruction_set>& info) {
    return "set_" + std::string(instruction_set_names[static_cast<std::size_t>(info.param)]);
}

INSTANTIATE_TEST_SUITE_P(EverySet, OpcodeDifferential,
                         testing::Values(instruction_set::nmos_6502, instruction_set::cmos_65sc02,
                                         instruction_set::cmos_65c02, instruction_set::wdc_w65c02),
                         set_name);

}  // namespace
