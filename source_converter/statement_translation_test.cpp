// SPDX-License-Identifier: MIT
#include "statement_translation.h"

#include <gtest/gtest.h>

#include <string>

#include "dos_text.h"
#include "translate_line.h"

namespace {

std::string translate(std::string_view line, bool macro_form, line_end end = line_end::lf,
                      instruction_set set = instruction_set::nmos_6502) {
    result_area result;
    result.fill('#');
    return std::string(translate_line(line, result, {set, macro_form}, end));
}

struct translation_case {
    const char* input;
    const char* result;        // with the two-line word form
    const char* macro_result;  // with the dbw macro, where it differs
};

// A result of nullptr means the line passes unchanged.
const translation_case cases[] = {
    // One per output form and addressing mode, as the manual page's SOURCE
    // DIALECT (vokasm.1) shows them.
    {"\tLDA\t#10\n", "\tdb\t0A9h,10\n", nullptr},
    {"\tlda\t$work\n", "\tdb\t0A5h,offset work\n", nullptr},
    {"\tLDA\ttable\n", "\tdb\t0ADh\n\tdw\ttable\n", "\tdbw\t0ADh,table\n"},
    {"\tLDA\t$ptr,X\n", "\tdb\t0B5h,offset ptr\n", nullptr},
    {"\tLDA\ttable,x\n", "\tdb\t0BDh\n\tdw\ttable\n", "\tdbw\t0BDh,table\n"},
    {"\tLDX\t$ptr,Y\n", "\tdb\t0B6h,offset ptr\n", nullptr},
    {"\tLDA\ttable,Y\n", "\tdb\t0B9h\n\tdw\ttable\n", "\tdbw\t0B9h,table\n"},
    {"\tLDA\t(ptr,X)\n", "\tdb\t0A1h,offset ptr\n", nullptr},
    {"\tLda\t(ptr),y\n", "\tdb\t0B1h,offset ptr\n", nullptr},
    {"\tBNE\tloop\n", "\tdb\t0D0h,-($-(loop))-1+((07Fh-($-(loop))) AND NOT 0FFh)\n", nullptr},
    {"\tJMP\t(vector)\n", "\tdb\t06ch\n\tdw\tvector\n", "\tdbw\t06ch,vector\n"},
    {"\tJMP\tstart\n", "\tdb\t04ch\n\tdw\tstart\n", "\tdbw\t04ch,start\n"},
    {"\tJSR\tsub\n", "\tdb\t020h\n\tdw\tsub\n", "\tdbw\t020h,sub\n"},
    {"\tRTS\n", "\tdb\t060h\n", nullptr},
    {"\tASL\n", "\tdb\t00Ah\n", nullptr},
    {"\tBRK\n", "\tdb\t000h\n", nullptr},
    {"\tBIT\t$flags\n", "\tdb\t024h,offset flags\n", nullptr},
    {"loop:\tDEX\t; count down\n", "loop:\tdb\t0CAh\n", nullptr},
    {"start:\tLDA\t#0\n", "start:\tdb\t0A9h,0\n", nullptr},

    // Labels: a word in the first column is always one, and so is a first
    // word that ends in a colon; a label glued to its mnemonic ends at its
    // colons, as MASM reads it.
    {"LDA #1\n", nullptr, nullptr},
    {"  start: LDA #0\n", "  start: db\t0A9h,0\n", nullptr},
    {"label:LDA #1\n", "label:db\t0A9h,1\n", nullptr},
    {"l1:NOP\n", "l1:db\t0EAh\n", nullptr},
    {"l5::NOP\n", "l5::db\t0EAh\n", nullptr},
    {"  again: CLC\n", "  again: db\t018h\n", nullptr},
    {"\tx:y:CLC\n", nullptr, nullptr},
    {"\tassume\tcs:rom\n", nullptr, nullptr},
    // MASM takes a label without a colon before a data directive only, not
    // before the dbw macro: that line keeps the two-line word form.
    {"here LDA here\n", "here db\t0ADh\n\tdw\there\n", nullptr},
    {"here: LDA here\n", "here: db\t0ADh\n\tdw\there\n", "here: dbw\t0ADh,here\n"},
    {"*\tTAX\n", "*\tdb\t0AAh\n", nullptr},  // any first word but a comment is a label
    // Cut at the last ')', an indirect operand loses the line feed that its
    // unclosed quote took in: one line end, not two.
    {"\tJMP\t('a)\n", "\tdb\t06ch\n\tdw\t'a\n", "\tdbw\t06ch,'a\n"},
    {"\tJMP\t('a)", "\tdb\t06ch\n\tdw\t'a\n", "\tdbw\t06ch,'a\n"},
    {"x  \t  tax\n", "x  \t  db\t0AAh\n", nullptr},
    {"label:\n", nullptr, nullptr},

    // Comments and blanks in operands.
    {"\tLDA\tlabel + 1 ;c\n", "\tdb\t0ADh\n\tdw\tlabel + 1 \n", "\tdbw\t0ADh,label + 1 \n"},
    {"\tBCC\tdone ; c\n", "\tdb\t090h,-($-(done ))-1+((07Fh-($-(done ))) AND NOT 0FFh)\n", nullptr},
    {"\tLDA\t$10,X ; c\n", nullptr, nullptr},
    {"\tLDA\t$10,X; c\n", "\tdb\t0B5h,offset 10\n", nullptr},
    {"\tLDA\t(ptr,X )\n", nullptr, nullptr},
    {"\tLDA\t(ptr, x)\n", "\tdb\t0A1h,offset ptr\n", nullptr},
    // A ';' ends the mnemonic as it ends the statement for the assembler,
    // which would read NOP;wait as the x86 NOP; a comment stays one.
    {"\tRTS;\n", "\tdb\t060h\n", nullptr},
    {"\tNOP;wait\n", "\tdb\t0EAh\n", nullptr},
    {"loop:CLC;c\n", "loop:db\t018h\n", nullptr},
    {"\t;NOP\n", nullptr, nullptr},
    {"  ; LDA #1\n", nullptr, nullptr},
    {"NOP;\n", nullptr, nullptr},
    {"\tRTS,\n", nullptr, nullptr},
    {"\tRTS ;done\n", "\tdb\t060h\n", nullptr},
    {"\tRTS\r\n", "\tdb\t060h\n", nullptr},

    // Accumulator and missing modes: no fallback to another mode.
    {"\tASL\tA\n", "\tdb\t00Eh\n\tdw\tA\n", "\tdbw\t00Eh,A\n"},
    {"\tLDA\t$buf,Y\n", nullptr, nullptr},
    {"\tLDX\t$p,X\n", nullptr, nullptr},
    {"\tSTA\t#1\n", nullptr, nullptr},
    {"\tLDA\n", nullptr, nullptr},
    {"\tBIT\n", nullptr, nullptr},
    {"\tLDA\tp,Z\n", nullptr, nullptr},
    {"\tINC\tcount,X\n", "\tdb\t0FEh\n\tdw\tcount\n", "\tdbw\t0FEh,count\n"},
    {"\tSTX\t$z,y\n", "\tdb\t096h,offset z\n", nullptr},
    {"\tLDX\tt,Y\n", "\tdb\t0BEh\n\tdw\tt\n", "\tdbw\t0BEh,t\n"},
    // (e),X is no mode of any 6502, and (e) is the CMOS sets' zero page
    // indirect: both pass unchanged on the NMOS 6502.
    {"\tLDA\t(ptr),X\n", nullptr, nullptr},
    {"\tLDA\t(ptr)+1,X\n", "\tdb\t0BDh\n\tdw\t(ptr)+1\n", "\tdbw\t0BDh,(ptr)+1\n"},
    {"\tLDA\t(p)\n", nullptr, nullptr},
    {"\tLDA\t(p)+1\n", "\tdb\t0ADh\n\tdw\t(p)+1\n", "\tdbw\t0ADh,(p)+1\n"},

    // Indirect operands keep a '$' inside the parentheses.
    {"\tLDA\t($p),Y\n", "\tdb\t0B1h,offset $p\n", nullptr},
    {"\tJMP\t($vec)\n", "\tdb\t06ch\n\tdw\t$vec\n", "\tdbw\t06ch,$vec\n"},
    {"\tLDA\t(p,Y\n", nullptr, nullptr},
    {"\tLDA\t(p+(1)) ,Y\n", "\tdb\t0B1h,offset p+(1)\n", nullptr},
    {"\tLDX\t(p),Y\n", nullptr, nullptr},

    // Quotes of either kind protect commas and semicolons; an unclosed one
    // takes the line feed. A quoted text of more than one character would
    // be that many bytes: never more than the instruction has.
    {"\tLDA\t#';'\n", "\tdb\t0A9h,';'\n", nullptr},
    {"\tCMP\t#\",\"\n", "\tdb\t0C9h,\",\"\n", nullptr},
    {"\tLDA\t#\";\"\n", "\tdb\t0A9h,\";\"\n", nullptr},
    {"\tLDA\t#\n", "\tdb\t0A9h,\n", nullptr},
    {"\tCMP\t#'a,b'\n", nullptr, nullptr},
    {"\tLDA\t#'ab'\n", nullptr, nullptr},
    {"\tLDA\t#('ab')\n", nullptr, nullptr},
    {"\tLDA\t#'it''s'\n", nullptr, nullptr},
    {"\tLDA\t$\"ab\",X\n", nullptr, nullptr},
    {"\tLDA\t'ab'\n", "\tdb\t0ADh\n\tdw\t'ab'\n", "\tdbw\t0ADh,'ab'\n"},  // a word holds two
    {"\tLDA\t#'a\n", "\tdb\t0A9h,'a\n\n", nullptr},
    {"\tLDA\tt,'x\n", nullptr, nullptr},

    // Commas.
    {"\tLDA\t$10,\n", "\tdb\t0A5h,offset 10\n", nullptr},
    {"\tLDA\t,X\n", "\tdb\t0BDh\n\tdw\t\n", "\tdbw\t0BDh,\n"},
    {"\tLDA\tt,X,Y\n", nullptr, nullptr},

    // Branches and jumps want exactly one operand.
    {"\tBNE\n", nullptr, nullptr},
    {"\tBEQ\ta,b\n", nullptr, nullptr},
    {"\tJSR\ta,b\n", nullptr, nullptr},
    {"\tJMP\t(vec\n", nullptr, nullptr},
    {"\tJSR\t(vec)\n", "\tdb\t020h\n\tdw\t(vec)\n", "\tdbw\t020h,(vec)\n"},
    {"\tJXX\tq\n", nullptr, nullptr},
    {"\tbpl\t*\n", "\tdb\t010h,-($-(*))-1+((07Fh-($-(*))) AND NOT 0FFh)\n", nullptr},
    // A branch operand with a quote is not written twice, whichever quote
    // and wherever it stands.
    {"\tBNE\t'a'\n", "\tdb\t0D0h,'a'-$-1\n", nullptr},
    {"\tBNE\tx+\"a\"\n", "\tdb\t0D0h,x+\"a\"-$-1\n", nullptr},
    {"\tBNE\tabcdefghijklmnopq+'a'\n", "\tdb\t0D0h,abcdefghijklmnopq+'a'-$-1\n", nullptr},
    {"\tBNE\tabcdefghijklmnopq\n",
     "\tdb\t0D0h,-($-(abcdefghijklmnopq))-1+((07Fh-($-(abcdefghijklmnopq))) AND NOT 0FFh)\n", nullptr},
    // A '$' beside a name character stays, in both copies.
    {"\tBNE\ta$b\n", "\tdb\t0D0h,-($-(a$b))-1+((07Fh-($-(a$b))) AND NOT 0FFh)\n", nullptr},

    // MASM's location counter: a '$' that stands alone is the instruction's
    // own address, which a line in front names, since MASM's '$' at the
    // operand byte is past it.
    {"\tJMP\t$\n", "?vokasm\t=\t$\n\tdb\t04ch\n\tdw\t?vokasm\n", "?vokasm\t=\t$\n\tdbw\t04ch,?vokasm\n"},
    {"\tLDA\t#$-start\n", "?vokasm\t=\t$\n\tdb\t0A9h,?vokasm-start\n", nullptr},
    {"\tBNE\t$\n", "?vokasm\t=\t$\n\tdb\t0D0h,-($-(?vokasm))-1+((07Fh-($-(?vokasm))) AND NOT 0FFh)\n", nullptr},
    {"\tJMP\t($)\n", "?vokasm\t=\t$\n\tdb\t06ch\n\tdw\t?vokasm\n", "?vokasm\t=\t$\n\tdbw\t06ch,?vokasm\n"},
    {"\tJSR\t$+3\n", "?vokasm\t=\t$\n\tdb\t020h\n\tdw\t?vokasm+3\n", "?vokasm\t=\t$\n\tdbw\t020h,?vokasm+3\n"},
    {"\tLDA\t#($+$)*2\n", "?vokasm\t=\t$\n\tdb\t0A9h,(?vokasm+?vokasm)*2\n", nullptr},
    {"here:\tLDA\t#high $\n", "?vokasm\t=\t$\nhere:\tdb\t0A9h,high ?vokasm\n", nullptr},

    // The 6502 way to take a byte of an address: the low byte through
    // MASM's LOW, the high byte through HIGH of a name that a line in front
    // gives the expression (MASM's HIGH of an address plus a number is off).
    {"\tLDA\t#<msg+1\n", "\tdb\t0A9h,low (msg+1)\n", nullptr},
    {"msg:\tLDX\t#>msg+1\n", "?vokhigh\t=\tmsg+1\nmsg:\tdb\t0A2h,high ?vokhigh\n", nullptr},
    {"\tLDA\t#>$\n", "?vokasm\t=\t$\n?vokhigh\t=\t?vokasm\n\tdb\t0A9h,high ?vokhigh\n", nullptr},
    {"\tLDA\t#<$+2\n", "?vokasm\t=\t$\n\tdb\t0A9h,low (?vokasm+2)\n", nullptr},
    {"\tLDA\t#a$b\n", "\tdb\t0A9h,a$b\n", nullptr},
    {"\tLDA\t#$$\n", "\tdb\t0A9h,$$\n", nullptr},
    {"\tLDA\t#'$'\n", "\tdb\t0A9h,'$'\n", nullptr},
    {"\tLDA\t#\"$\"\n", "\tdb\t0A9h,\"$\"\n", nullptr},
    {"\tLDA\t#$1\n", "\tdb\t0A9h,$1\n", nullptr},
    {"\tLDA\t$$\n", "\tdb\t0A5h,offset $\n", nullptr},  // the zero-page marker, then a '$' beside it

    // Parentheses that group an expression make no indirect operand.
    {"\tJMP\t(vec)+2\n", "\tdb\t04ch\n\tdw\t(vec)+2\n", "\tdbw\t04ch,(vec)+2\n"},
    {"\tJMP\t(vec+1)*2\n", "\tdb\t04ch\n\tdw\t(vec+1)*2\n", "\tdbw\t04ch,(vec+1)*2\n"},
    {"\tLDA\t(p)+1,Y\n", "\tdb\t0B9h\n\tdw\t(p)+1\n", "\tdbw\t0B9h,(p)+1\n"},
    {"\tLDA\t(p+1)*2,Y\n", "\tdb\t0B9h\n\tdw\t(p+1)*2\n", "\tdbw\t0B9h,(p+1)*2\n"},
    {"\tLDA\t((p)),Y\n", "\tdb\t0B1h,offset (p)\n", nullptr},
    {"\tLDA\t((a),X)\n", "\tdb\t0A1h,offset (a)\n", nullptr},
    {"\tLDA\t(a)+(b,X)\n", nullptr, nullptr},
    {"\tLDA\t(')',X)\n", "\tdb\t0A1h,offset ')'\n", nullptr},  // a quoted ')' is not counted
    {"\tJMP\t(v)+(')')\n", "\tdb\t04ch\n\tdw\t(v)+(')')\n", "\tdbw\t04ch,(v)+(')')\n"},
    // Blanks behind the ')' do not keep it from closing the operand; the
    // rule holds for operands of any length.
    {"\tJMP\t(vec)\t\n", "\tdb\t06ch\n\tdw\tvec\n", "\tdbw\t06ch,vec\n"},
    {"\tJMP\t(vec) +2\n", "\tdb\t04ch\n\tdw\t(vec) +2\n", "\tdbw\t04ch,(vec) +2\n"},
    {"\tLDA\t(p) ,Y\n", "\tdb\t0B1h,offset p\n", nullptr},
    {"\tJMP\t(abcdefghijklmn)\n", "\tdb\t06ch\n\tdw\tabcdefghijklmn\n", "\tdbw\t06ch,abcdefghijklmn\n"},
    {"\tJMP\t(abcdefghijklmno)\n", "\tdb\t06ch\n\tdw\tabcdefghijklmno\n", "\tdbw\t06ch,abcdefghijklmno\n"},
    {"\tJMP\t(abcdefghijklm)+1\n", "\tdb\t04ch\n\tdw\t(abcdefghijklm)+1\n", "\tdbw\t04ch,(abcdefghijklm)+1\n"},
    {"\tJMP\t(abcdefghijklmn)+1\n", "\tdb\t04ch\n\tdw\t(abcdefghijklmn)+1\n", "\tdbw\t04ch,(abcdefghijklmn)+1\n"},
    {"\tJMP\t(abcdefghijklmno)+1\n", "\tdb\t04ch\n\tdw\t(abcdefghijklmno)+1\n", "\tdbw\t04ch,(abcdefghijklmno)+1\n"},
    // Parentheses that do not balance are read as always: cut at the last ')'.
    {"\tLDA\t(p)),Y\n", "\tdb\t0B1h,offset p)\n", nullptr},
    {"\tJMP\t(a)+(b\n", "\tdb\t06ch\n\tdw\ta\n", "\tdbw\t06ch,a\n"},

    // MASM lines and words that are no mnemonics.
    {"\torg\t8000h\n", nullptr, nullptr},
    {"count\tequ\t5\n", nullptr, nullptr},
    {"\tMOV\tax,1\n", nullptr, nullptr},
    {"\tLD\xC1\t#1\n", nullptr, nullptr},
    {"\t1DA\n", nullptr, nullptr},
    {"\n", nullptr, nullptr},
    {"", nullptr, nullptr},
    {" \t \n", nullptr, nullptr},

    // A last line without a line feed gets one when it is translated.
    {"\tTAX", "\tdb\t0AAh\n", nullptr},
    {"\tLDA\t$z", "\tdb\t0A5h,offset z\n", nullptr},  // 11 characters longer
    {"\tLDA", nullptr, nullptr},
};

// Every case in both word forms and with both line ends, each line behind
// `label`, which stays in front of the result: glued to the rows that begin
// with a label of their own, and with a colon before those that begin with
// a blank, so that the dbw macro may follow it. A line that passes comes
// back as it stands; a translation with CR LF line ends is the LF one in DOS
// text, as the conversion writes it.
void check_every_case(const std::string& label) {
    for (const translation_case& row : cases) {
        bool indented = row.input[0] == ' ' || row.input[0] == '\t';
        std::string_view first_word = std::string_view(row.input).substr(indented ? 2 : 0);
        first_word = first_word.substr(0, first_word.find_first_of(" \t\n"));
        // A line holds one label: an indented one gets none in front.
        if (!label.empty() && indented && first_word.find(':') != std::string_view::npos) continue;
        std::string prefix = label.empty() || !indented ? label : label + ":";
        for (bool macro_form : {false, true}) {
            const std::string input = prefix + row.input;
            const char* expected = row.result ? row.result : row.input;
            if (macro_form && row.macro_result) expected = row.macro_result;
            SCOPED_TRACE(testing::Message() << "input " << testing::PrintToString(input) << " macro_form "
                                            << macro_form);
            // The lines that name an address or an expression come first,
            // the label behind them.
            std::string result = expected;
            std::size_t behind = 0;
            while (result.compare(behind, 1, "?") == 0 && row.result) behind = result.find('\n', behind) + 1;
            result.insert(behind, prefix);
            EXPECT_EQ(translate(input, macro_form, line_end::lf), result);
            std::string with_cr_lf = row.result ? dos_text(result) : input;
            EXPECT_EQ(translate(input, macro_form, line_end::cr_lf), with_cr_lf) << "with CR LF";
        }
    }
}

TEST(TranslateLine, CasesInBothWordForms) { check_every_case(""); }

// The CMOS sets' instructions and modes, each with the first set that has
// it, and the set before, on which the line passes unchanged.
struct set_case {
    instruction_set set;
    const char* input;
    const char* result;  // with the two-line word form
};
const set_case set_cases[] = {
    {instruction_set::cmos_65sc02, "\tSTZ\t$flag\n", "\tdb\t064h,offset flag\n"},
    {instruction_set::cmos_65sc02, "\tstz\tport,x\n", "\tdb\t09Eh\n\tdw\tport\n"},
    {instruction_set::cmos_65sc02, "\tBRA\tloop\n", "\tdb\t080h,-($-(loop))-1+((07Fh-($-(loop))) AND NOT 0FFh)\n"},
    {instruction_set::cmos_65sc02, "\tPHX\n", "\tdb\t0DAh\n"},
    {instruction_set::cmos_65sc02, "\tINC\n", "\tdb\t01Ah\n"},
    {instruction_set::cmos_65sc02, "\tDEC\n", "\tdb\t03Ah\n"},
    {instruction_set::cmos_65sc02, "\tBIT\t#80h\n", "\tdb\t089h,80h\n"},
    {instruction_set::cmos_65sc02, "\tLDA\t(p)\n", "\tdb\t0B2h,offset p\n"},
    {instruction_set::cmos_65sc02, "\tSTA\t($p)\n", "\tdb\t092h,offset $p\n"},
    {instruction_set::cmos_65sc02, "\tJMP\t(table,X)\n", "\tdb\t07Ch\n\tdw\ttable\n"},
    {instruction_set::cmos_65c02, "\tRMB3\t$flags\n", "\tdb\t037h,offset flags\n"},
    {instruction_set::cmos_65c02, "x:\tsmb0\t$f\n", "x:\tdb\t087h,offset f\n"},
    {instruction_set::cmos_65c02, "\tBBS7\t$status,wait\n",
     "\tdb\t0FFh,offset status,-($-(wait))-1+((07Fh-($-(wait))) AND NOT 0FFh)\n"},
    {instruction_set::cmos_65c02, "\tBBR0\t$f,$\n",
     "?vokasm\t=\t$\n\tdb\t00Fh,offset f,-($-(?vokasm))-1+((07Fh-($-(?vokasm))) AND NOT 0FFh)\n"},
    {instruction_set::cmos_65c02, "\tBBR0\t$f,'a'\n", "\tdb\t00Fh,offset f,'a'-$-1\n"},
    {instruction_set::wdc_w65c02, "\tWAI\n", "\tdb\t0CBh\n"},
    {instruction_set::wdc_w65c02, "\tSTP\n", "\tdb\t0DBh\n"},
};

TEST(TranslateLine, InstructionsOfTheCmosSets) {
    for (const set_case& row : set_cases) {
        SCOPED_TRACE(row.input);
        for (std::size_t set = static_cast<std::size_t>(row.set); set < instruction_set_count; ++set) {
            EXPECT_EQ(translate(row.input, false, line_end::lf, static_cast<instruction_set>(set)), row.result);
        }
        auto before = static_cast<instruction_set>(static_cast<std::size_t>(row.set) - 1);
        EXPECT_EQ(translate(row.input, false, line_end::lf, before), row.input);
    }
    // Where the set has them, four-character mnemonics are words of their
    // own, in mnemonic position only.
    for (const char* line : {"RMB0\n", "\tRMB0\n", "\tRMB\t0\n", "\tRMB8\t$f\n", "\tBBR0\t$f\n", "\tBBR0\tf,x\n"}) {
        EXPECT_EQ(translate(line, false, line_end::lf, instruction_set::wdc_w65c02), line) << line;
    }
}

TEST(TranslateLine, ALineThatBeginsWithASemicolonPassesWhole) {
    // Commented-out code must not come back to life: ";\tJSR\tsub" once gave
    // ";\tdb\t020h" and a live "\tdw\tsub" line, and a remark whose second
    // word is a mnemonic was translated.
    for (const char* line : {"; TAX\n", ";\tJSR\tCURSUP\n", ";\tLDA\t#1", "; and the assembler\n", ";x\tTAX\n",
                             ";\tLDA\t#1\t; and a comment of its own\n"}) {
        for (bool macro_form : {false, true}) {
            SCOPED_TRACE(testing::PrintToString(line));
            EXPECT_EQ(translate(line, macro_form), line);
        }
    }
}

TEST(TranslateLine, CasesBehindALongLabel) {
    // A label of 40 characters in the first column leaves every case its
    // meaning, and puts the mnemonic beyond the first 32 characters, where
    // the fields are found character by character.
    check_every_case(std::string(40, 'x'));
}

TEST(TranslateLine, FieldsAroundTheThirtySecondCharacter) {
    // The mnemonic and the end of the operand part on either side of the
    // 32nd character of the line.
    for (std::size_t length = 24; length <= 34; ++length) {
        std::string label(length, 'l');
        EXPECT_EQ(translate(label + "\tLDA\t#1\n", false), label + "\tdb\t0A9h,1\n") << length;
        EXPECT_EQ(translate(label + " LDAX\n", false), label + " LDAX\n") << length;
        std::string operand(length, 'o');
        EXPECT_EQ(translate("\tLDA\t" + operand + ",X;c\n", false), "\tdb\t0BDh\n\tdw\t" + operand + "\n") << length;
        EXPECT_EQ(translate("\tLDA\t" + operand + ",X\n", false), "\tdb\t0BDh\n\tdw\t" + operand + "\n") << length;
        EXPECT_EQ(translate("\tLDA\t#" + operand + "';'\n", false), "\tdb\t0A9h," + operand + "';'\n") << length;
        EXPECT_EQ(translate("\tLDA\t" + operand + ", y;c\n", false), "\tdb\t0B9h\n\tdw\t" + operand + "\n") << length;
        // The blank behind the Y belongs to the operand: no mode.
        std::string unchanged = "\tLDA\t" + operand + ", y ; c\n";
        EXPECT_EQ(translate(unchanged, false), unchanged) << length;
    }
}

TEST(TranslateLine, LongestGrowthFitsTheResultArea) {
    // 255 characters: a tab, the mnemonic, a blank and a 250-character
    // zero-page operand, no line feed.
    std::string line = "\tLDA $" + std::string(249, 'z');
    ASSERT_EQ(line.size(), max_input_line);
    std::string result = translate(line, false);
    EXPECT_EQ(result, "\tdb\t0A5h,offset " + std::string(249, 'z') + "\n");
    EXPECT_EQ(result.size(), line.size() + max_growth);

    // The longest of all: a branch whose 250-character operand is every
    // other character a '$' alone, each written as the instruction's address,
    // the operand twice, behind the line that names the address.
    std::string dollars;
    for (int i = 0; i < 125; ++i) dollars += "$+";
    line = "\tBNE " + dollars;
    ASSERT_EQ(line.size(), max_input_line);
    std::string addresses;
    for (int i = 0; i < 125; ++i) addresses += "?vokasm+";
    result = translate(line, false);
    EXPECT_EQ(result, "?vokasm\t=\t$\n\tdb\t0D0h,-($-(" + addresses + "))-1+((07Fh-($-(" + addresses +
                          "))) AND NOT 0FFh)\n");
    EXPECT_LE(result.size() + 1, max_result_length);  // with CR LF
}

TEST(TranslateLine, OperandsLongerThanSixtyThreeCharacters) {
    std::string first(120, 'a');
    std::string second = "X";
    EXPECT_EQ(translate("\tLDA\t" + first + "," + second + "\n", false), "\tdb\t0BDh\n\tdw\t" + first + "\n");
    std::string immediate(200, '1');
    EXPECT_EQ(translate("\tCMP\t#" + immediate + "\n", false), "\tdb\t0C9h," + immediate + "\n");
}

TEST(SplitOperands, Fields) {
    struct split_case {
        const char* part;
        int count;
        const char* first;
        const char* second;
    };
    const split_case rows[] = {
        {"", 0, "", ""},
        {" \t; c", 0, "", ""},
        {"\n", 0, "", ""},
        {" a", 1, "a", ""},
        {" a b \t;c", 1, "a b \t", ""},
        {" a , \t b ,c", 2, "a ", "b ,c"},
        {" a,", 1, "a", ""},
        {" a, ;c", 1, "a", ""},
        {" ,X", 2, "", "X"},
        {" 'a,b;c' ,'x", 2, "'a,b;c' ", "'x"},
        {" 'a\n", 1, "'a\n", ""},
        {" 'a''b',y\r\n", 2, "'a''b'", "y"},
        {" \",\",x", 2, "\",\"", "x"},
        {" \"a'b\";c", 1, "\"a'b\"", ""},
        {" (p,X)", 2, "(p", "X)"},
    };
    for (const split_case& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::string(row.part)));
        operand_fields fields;
        std::string padded = std::string(row.part) + std::string(scan_window, '\0');
        split_operands(padded_text::within(padded.data(), std::string_view(row.part).size()), fields);
        EXPECT_EQ(fields.operand_count, row.count);
        EXPECT_EQ(fields.first_operand.view(), row.first);
        EXPECT_EQ(fields.second_operand.view(), row.second);
    }
}

}  // namespace
