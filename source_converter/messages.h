// SPDX-License-Identifier: MIT
// The texts that the converter prints, exactly as the user sees them (before
// line feeds become CR LF): its messages, its notes and the texts of its
// assembler run and lock.
#pragma once

#include <string_view>

// Holds the texts as constants, many of them formats whose places the caller must fill in the
// order in which they stand. Line numbers and counts go into %s as text too; only
// read_error_message takes its line as %d. A text that ends in a line feed is a whole line or the
// end of one, as the notes are behind note_head. Those without one, such as the hints and the
// words on the assembler's messages, are pieces that are joined to other text.
inline constexpr std::string_view banner_text = "6502 ASM source converter  Ver0.10   by pelko\n";

inline constexpr std::string_view usage_text =
    "usage: vokasm [[options]] [source]\n"
    "options:  -o[file]     ... output filename\n"
    "          -e[exe]      ... execute assembler\n";

// The version stands in banner_text as well; the two have to change together.
inline constexpr std::string_view version_text = "vokasm 0.10\n";

// What --help prints: every option and argument, the configuration files,
// the chain in three lines and where the manual is; the system's own lines
// where the systems differ.
inline constexpr std::string_view help_text_head =
    "usage: vokasm [options] [source...]\n"
    "\n"
    "Rewrites every 6502 instruction of each MASM-syntax source into MASM data\n"
    "directives (db, dw or the macro dbw) that assemble to exactly its bytes;\n"
    "every other line passes unchanged. Each source is converted in turn into\n"
    "one converted file, which the assembler can read.\n"
    "\n"
    "  -o[file]   keep the converted file, under the name file (default\n"
    "             __TMP__.ASM); no assembler run after it\n"
    "  -e[exe]    run the assembler on each converted source with the command\n"
    "             \"exe file;\" (default masm) and name its object file after\n"
    "             the source, with .obj\n"
    "  -e-        run no assembler\n"
    "  -m         write the 16-bit operands through the macro dbw (dbw.inc)\n"
    "  -cSET      the instruction set: 6502 (the default), 65sc02, 65c02 or\n"
    "             w65c02\n"
    "  -bFOLDER   put the converted file and the objects into FOLDER, and run\n"
    "             the assembler there (src/main.asm gives FOLDER/main.obj);\n"
    "             -b alone: beside the sources\n"
    "  -d         write a make dependency file beside each object (main.d):\n"
    "             the object, its source and every file that this includes\n"
    "  -l         write each source's line map beside its object, as\n"
    "             SOURCE.vlm, and with -e keep the assembler's listing (-Fl)\n"
    "             as SOURCE.als: com2vok --list= makes the program's listing\n"
    "  --help     this text\n"
    "  --version  the program's name and version\n";
// The part of the help that differs from Windows: here only - begins an option, and the assembler
// is called without a batch file. A change to the chain belongs in both texts. The help is plain
// text and no format: printf would take the %A of %APPDATA% for a conversion.
inline constexpr std::string_view help_text_posix =
    "Options may stand anywhere, in either case; a later one wins.\n"
    "\n"
    "Options are read first from the program's own name with .ini beside it,\n"
    "then from $XDG_CONFIG_HOME/vokasm/vokasm.ini (~/.config/vokasm/vokasm.ini),\n"
    "one a line, then from the command line.\n"
    "\n"
    "The chain, with JWasm and JWlink:\n"
    "  vokasm -e\"jwasm -q -Zm -Fo__TMP__.obj\" game.asm            -> game.obj\n"
    "  jwlink option quiet disable 1014 format raw bin file game.obj name game.bin\n"
    "  com2vok --input=raw --rom=game.rom game.vok game.bin        -> game.vok\n"
    "\n"
    "See the manual page: man vokasm.\n";
// cmd.exe hands the assembler the ';' behind the file name, which JWasm
// would take as part of it: the shipped batch file drops it.
inline constexpr std::string_view help_text_windows =
    "Options may stand anywhere, in either case, with / as well as -; a later\n"
    "one wins.\n"
    "\n"
    "Options are read first from the program's own name with .ini beside it,\n"
    "then from %APPDATA%\\vokasm\\vokasm.ini, one a line, then from the\n"
    "command line.\n"
    "\n"
    "The chain, with JWasm and JWlink:\n"
    "  vokasm -e\"jwasm_vokasm.bat -q -Zm -Fo__TMP__.obj\" game.asm   -> game.obj\n"
    "  jwlink option quiet disable 1014 format raw bin file game.obj name game.bin\n"
    "  com2vok --input=raw --rom=game.rom game.vok game.bin        -> game.vok\n";

// Names the file and not the reason, for which file_reason_message has a second place.
inline constexpr std::string_view cannot_open_source_message = "Cannot open '%s'\n";
inline constexpr std::string_view cannot_open_output_message = "Cannot open '%s' file\n";
inline constexpr std::string_view cannot_write_output_message = "Cannot write '%s' file\n";

// "Read error" in Japanese, in Shift-JIS (code page 932) bytes.
inline constexpr std::string_view read_error_message =
    "\x93\xC7\x82\xDD\x8E\xE6\x82\xE8\x83\x47\x83\x89\x81\x5B line:%d\n";

// What the converter says beyond its messages above: on standard error, one
// line each, so that standard output stays as it is.
inline constexpr std::string_view file_reason_message = "vokasm: %s: %s\n";
inline constexpr std::string_view read_error_reason_message = "vokasm: %s: read error after line %s: %s\n";
// Without a reason, and so with two arguments where read_error_reason_message takes three.
inline constexpr std::string_view read_error_message_in_english = "vokasm: %s: read error after line %s\n";
inline constexpr std::string_view standard_output_failed_message = "vokasm: standard output could not be written\n";
// Matters only when the assembler is run: in a name such as a&b.asm the interpreter would end the
// command at the &.
inline constexpr std::string_view unsafe_output_name_message =
    "vokasm: '%s' holds a character that the command interpreter would take apart; give -o a plain name to "
    "assemble it\n";
// Without -o and -e a run leaves neither a converted file nor an object, which looks like a
// success without a result.
inline constexpr std::string_view nothing_kept_message =
    "vokasm: nothing is kept: each conversion was deleted again; -o keeps it, -e assembles it\n";
// The places are the file, the instruction and its line. To the assembler the instruction is a
// valid one, so it would report nothing; the refusal is what keeps the wrong bytes from passing
// unseen.
inline constexpr std::string_view x86_refused_message =
    "vokasm: %s: %s at line %s is an x86 instruction, which would put x86 bytes into the 6502 program; the source "
    "is not assembled, and the run fails\n";
// An extension does not help: NUL.asm is the device as much as NUL is.
inline constexpr std::string_view device_source_message =
    "vokasm: '%s' is a name that Windows keeps for a device (NUL, CON, AUX, PRN, COM1-COM9, LPT1-LPT9, with any "
    "extension), which opens the device and not a file; give the source another name\n";
// A look-alike is another name: an A with a bar above it may arrive as a plain A, and the
// assembler would look for a file that is not there.
inline constexpr std::string_view ascii_output_name_message =
    "vokasm: '%s' holds characters outside ASCII, which the assembler would get as look-alikes (Windows hands a "
    "program its command line in the ANSI code page); give -o an ASCII name to assemble it\n";
// The converted file's name fills the third and the fourth place. Such an include would have the
// conversion read the file that it is writing.
inline constexpr std::string_view include_is_output_message =
    "vokasm: %s:%s includes '%s', which is the converted file; nothing is converted, and '%s' is left as it was\n";
// For an include found only after writing has begun. The fourth place is a count of bytes here,
// not the name as in include_is_output_message.
inline constexpr std::string_view include_is_output_overwritten_message =
    "vokasm: %s:%s includes '%s', which is the converted file; the conversion stops there, but its first %s bytes "
    "have already been overwritten with converted text\n";
// An object takes its source's name with .obj: given game.asm and game.obj as sources, assembling
// the first would destroy the second.
inline constexpr std::string_view object_is_source_message =
    "vokasm: '%s' is named as a source, and the assembler would write its object file over it\n";
// With -d, main.asm gives main.d, which must be neither a source nor the name given with -o.
inline constexpr std::string_view dependency_file_is_taken_message =
    "vokasm: '%s', the dependency file of '%s', is named as a source or is the converted file\n";
// The extension is dropped, so main.asm and main.inc both give main.obj. With -b the folder is
// dropped too, and a/main.asm and b/main.asm meet in one object; the later would replace the
// earlier.
inline constexpr std::string_view one_object_for_two_sources_message =
    "vokasm: '%s' and '%s' would have one object file, '%s'; assemble them in runs of their own or rename one\n";
// This happens with -o game.obj for game.asm: clearing the object's name before the run would
// delete the very text that the assembler is to read.
inline constexpr std::string_view object_is_converted_file_message =
    "vokasm: '%s' would be both the converted file and the object file '%s', whose name is cleared before the "
    "assembler runs; give -o another name\n";

// The notes on a source's lines, behind "FILE:LINE: note: ", and their count.
inline constexpr std::string_view note_head = "%s:%s: note: ";
// The limit is on the statement's end and not on the line's, so a long comment behind a short
// statement does no harm. The number is part of the text and has to follow the converter's limit.
inline constexpr std::string_view long_statement_note =
    "%s passes unchanged: its statement does not end within the first 255 characters of its line\n";
inline constexpr std::string_view operand_missing_note = "%s passes unchanged: it needs an operand\n";
inline constexpr std::string_view one_operand_only_note = "%s passes unchanged: it takes one operand\n";
// The blank between the index and a comment counts as well: in $10,X ; c it is the one behind X.
inline constexpr std::string_view index_with_blank_note =
    "%s passes unchanged: a blank or tab stands beside its index register (write $10,X; c rather than $10,X ; c)\n";
inline constexpr std::string_view no_index_note = "%s passes unchanged: its second operand is neither X nor Y\n";
// The last place stands right behind "form", so a hint brings its own leading blank, and an empty
// one leaves no gap.
inline constexpr std::string_view no_such_mode_note = "%s passes unchanged: it has no %s form%s\n";
// STX shows the case: it has a zero-page form with Y but no absolute one, so STX cell,Y is refused
// where STX $cell,Y would do.
inline constexpr std::string_view absolute_form_hint = " (without the $ the operand is absolute)";
inline constexpr std::string_view parenthesis_open_note = "%s passes unchanged: its '(' has no ')'\n";
// The line still passes as a label, so without the note an instruction meant there would be
// missing from the program unseen.
inline constexpr std::string_view label_column_note =
    "%s in the first column is taken as a label; indent it to make it an instruction\n";
// CLC is such a word, known to both processors: the x86 byte is F8h, the 6502's 18h.
inline constexpr std::string_view x86_in_first_column_note =
    "%s alone in the first column is the x86 instruction to the assembler; indent it to make it the 6502's\n";
inline constexpr std::string_view x86_instruction_note =
    "%s is an x86 instruction: the assembler would put x86 bytes into the 6502 program\n";
// The word fills the first and the last place, what holds it the second. Macros and text are
// expanded by the assembler, after the conversion is over, so the word cannot be translated where
// it ends up.
inline constexpr std::string_view x86_in_arguments_note =
    "%s in %s stays as it is: where it comes to stand in mnemonic position the assembler writes the x86 "
    "instruction %s, as vokasm translates only the 6502 instructions that stand on lines of their own\n";
// For LDA#1 the places are the whole word, then LDA, then the #.
inline constexpr std::string_view punctuation_note =
    "%s is no mnemonic: put a blank between %s and the '%s' that follows it\n";
// Has a head of its own, as it belongs to the file and to no line: the places are the file's name
// and the count of the notes left out.
inline constexpr std::string_view more_notes_note = "%s: note: %s more notes like these\n";
// The second place needs its article, as in "a 65C02"; the third is the option to give, such as
// -c65c02.
inline constexpr std::string_view not_in_set_note = "%s is %s instruction: choose it with %s\n";
// Unlike no_such_mode_note, this is for a form that exists in a larger set: LDA ($10), without an
// index, is the 65C02's and not the 6502's.
inline constexpr std::string_view mode_of_later_set_note =
    "%s passes unchanged: its %s form is %s one: choose it with %s\n";
// Meant for instructions such as BBR0 cell,target, which test a bit of the cell and branch on it.
inline constexpr std::string_view two_operands_needed_note =
    "%s passes unchanged: it takes a zero-page cell and a branch target\n";
// The 6502 has an index behind the parentheses only with Y, as in ($10),Y; with X it stands inside
// them.
inline constexpr std::string_view indexed_parentheses_note =
    "%s passes unchanged: no 6502 mode is written (e),X; write (e,X) for indexed indirect, or e,X\n";
// #'A' is one byte, #'AB' would need two.
inline constexpr std::string_view quoted_text_note =
    "%s passes unchanged: a quoted text of more than one character does not fit its byte\n";
inline constexpr std::string_view reserved_name_note =
    "%s is a word that MASM reserves for itself, which it refuses as a name: rename it\n";
// For ASL A the first and the last place are ASL: written with the A, the instruction shifts a
// memory cell of that name, and written alone, the accumulator.
inline constexpr std::string_view accumulator_named_note =
    "%s A is %s of the address A, a symbol: the accumulator's form is written without an operand (%s)\n";
// (The end is empty, or for an immediate operand ", or write #>(e) as an
// operand of its own".)
inline constexpr std::string_view high_of_sum_note =
    "HIGH %s may be wrong: JWasm and UASM compute HIGH of an address plus or minus a number wrongly; name the "
    "sum first (sum = %s) and write HIGH sum%s\n";
// Takes the same digits five times. In the default radix $10 is cell 10, that is 0Ah, and not 10h.
// The 0 in front is needed because MASM takes a number that begins with a letter, such as FFh, for
// a name.
inline constexpr std::string_view dollar_byte_note =
    "$%s is no hexadecimal number: a $ in front of an operand marks a zero-page cell, and MASM reads %s in its "
    "own radix; write 0%sh, and $0%sh for the zero-page cell 0%sh\n";
// For numbers too large for a zero-page cell, so no $0...h form is offered, and the digits are
// needed three times: $8000 is to become 08000h.
inline constexpr std::string_view dollar_word_note =
    "$%s is no hexadecimal number: a $ in front of an operand marks a zero-page cell, and MASM reads %s in its "
    "own radix; write 0%sh\n";
// An absolute instruction becomes a db for its opcode and a dw for its operand. At 8000h a $ in
// that dw is 8001h, not the 8000h of the instruction; a label on the line keeps the right address.
inline constexpr std::string_view dollar_in_text_macro_note =
    "%s holds a lone $, which the assembler puts where the text macro is used: in a 6502 instruction it stands "
    "in vokasm's data directives and is the address of an operand byte, one or two past the instruction's own; "
    "put a label on the instruction's line instead (here: JMP here), or write $ in the instruction itself\n";
// The macro's name fills both places, the second time as the start of the line to write instead.
inline constexpr std::string_view dollar_in_macro_call_note =
    "%s is handed a lone $, which the assembler puts where the macro uses its argument: in a 6502 instruction it "
    "stands in vokasm's data directives and is the address of an operand byte, one or two past the "
    "instruction's own; put a label on the line and hand that (here: %s here), or write $ in the instruction "
    "itself\n";
inline constexpr std::string_view include_in_body_note =
    "include %s passes unchanged: in a macro's body or a repeat only the assembler can follow it, and its "
    "instructions stay as they are\n";
// No blank stands in front of the place: the text that fills it brings its own, or is empty when
// nothing follows the include.
inline constexpr std::string_view include_computed_note =
    "include%s passes unchanged: only the assembler can tell the file's name, and its instructions stay as they "
    "are\n";
inline constexpr std::string_view include_unreadable_note = "include %s passes unchanged: the file cannot be read\n";
// Following such an include would never come to an end.
inline constexpr std::string_view include_itself_note = "include %s passes unchanged: it would include itself\n";
// The depth is written into the text and is no argument, so a change of the limit has to be made
// here as well.
inline constexpr std::string_view include_too_deep_note =
    "include %s passes unchanged: files are included more than 8 deep\n";

// The converter's words on the assembler's messages.
inline constexpr std::string_view branch_distance_words =
    "the branch target is more than 128 bytes behind or 127 ahead of the branch's next instruction, or a name "
    "of another object (EXTRN), which no branch reaches: use JMP there";
// The shorter words leave the distance out, which plays no part when the target lies in another
// object.
inline constexpr std::string_view branch_to_external_words =
    "a branch reaches no name of another object (EXTRN): use JMP, or put the label in this source";
// (The name is the one that the message gives.)
inline constexpr std::string_view dollar_in_parentheses_words =
    "a $ marks a zero-page cell only in front of the whole operand; (zp),Y and (zp,X) are zero page without it: "
    "write (%s),Y or (%s,X)";
// Cells run from 0 to 255, so 256 is already too large. An external name fails for another reason:
// its value is known only when the objects are linked.
inline constexpr std::string_view zero_page_range_words =
    "a $ in front of the operand marks a zero-page cell, and the operand's value is not below 256, or it is a "
    "name of another object (EXTRN), of which the assembler takes no offset in a byte: define the cell with EQU "
    "in this source, or in a file that each source includes";
// The causes of zero_page_range_words for the forms that are zero page without a $, so that the
// text does not speak of a $ that the line lacks.
inline constexpr std::string_view zero_page_indirect_range_words =
    "(zp),Y, (zp,X) and (zp) take a zero-page cell, and the operand's value is not below 256, or it is a name of "
    "another object (EXTRN), of which the assembler takes no offset in a byte: define the cell with EQU in this "
    "source, or in a file that each source includes";
// Both ways out avoid a split address in the object: with -bin the assembler fixes the addresses
// itself, and dw leaves the linker a whole word to fill.
inline constexpr std::string_view linked_byte_words =
    "the low or high byte of a label's address, in an object for the linker: JWlink refuses it or writes a wrong "
    "high byte; build a program of one source with jwasm -bin, or keep the address in a word table (dw label) and "
    "load its bytes from there";
// Begins with a blank because the name goes in front of it. The wording is reserved_name_note's
// and should change with it.
inline constexpr std::string_view reserved_name_words =
    " is a word that MASM reserves for itself, which it refuses as a name: rename it";
// Past the limit a message's line can no longer be led back to the source, so the number given
// counts in the converted file.
inline constexpr std::string_view unmapped_lines_message =
    "vokasm: %s: the lines of more than %s added lines are not mapped; %s is a line of the converted file\n";
// The counterpart of absolute_form_hint: JMP $cell asks for a zero-page form, and JMP has none.
inline constexpr std::string_view zero_page_form_hint = " (with a $ in front the operand is a zero-page cell)";

// The lock of the converted file.
inline constexpr std::string_view in_use_by_parent_message =
    "vokasm: '%s' is the converted file of the vokasm run that started this one; give this run another with -o\n";
// Only says why the run stands still. A run started by the lock's holder gets
// in_use_by_parent_message instead, as waiting there could last forever: the parent may itself be
// waiting for its child.
inline constexpr std::string_view waiting_message = "vokasm: waiting for another vokasm run that uses '%s'\n";
inline constexpr std::string_view no_lock_folder_message =
    "vokasm: no folder of the user's own for the lock of '%s' (%s); set XDG_RUNTIME_DIR or HOME to a folder that "
    "belongs to the user and that no one else may write into\n";
// Here the converted file comes last, behind the lock's own file and the reason; in
// lock_failed_message it comes first.
inline constexpr std::string_view no_lock_file_message = "vokasm: %s: %s; no lock for '%s'\n";
inline constexpr std::string_view lock_failed_message = "vokasm: the lock of '%s' cannot be taken: %s\n";
inline constexpr std::string_view leftover_not_deleted_message =
    "vokasm: '%s', which a run that was ended outright left, could not be deleted: %s\n";

// Options that are refused.
inline constexpr std::string_view unknown_option_message = "vokasm: %s: no such option (%s)\n";
inline constexpr std::string_view too_long_option_message = "vokasm: %s: its name has more than 255 characters (%s)\n";

// The line map of -l.
inline constexpr std::string_view line_map_value_message =
    "vokasm: %s: -l takes no value; each source's line map is named after it, with .vlm (%s)\n";
// With -l, game.asm gives game.vlm and game.als, so neither name may be a source or the converted
// file.
inline constexpr std::string_view line_map_is_source_message =
    "vokasm: '%s' is a source or the converted file, and -l would write a line map or a listing over it\n";
// Without a program name or a line feed: the reason within another message, whose one place is the
// listing's name.
inline constexpr std::string_view no_listing_message =
    "it left no listing '%s'; with -l the assembler is to write one: add -Fl to its command";

// The instruction set.
inline constexpr std::string_view unknown_set_message =
    "vokasm: %s: no such instruction set (%s); the sets are 6502, 65sc02, 65c02 and w65c02\n";
