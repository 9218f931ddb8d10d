// SPDX-License-Identifier: MIT
#include "com2vok.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <string>
#include <system_error>
#include <vector>

#include "com_conversion.h"
#include "console.h"
#include "conventions.h"
#include "files.h"
#include "image_output.h"
#include "linker_map.h"
#include "number_text.h"
#include "program_listing.h"
#include "rom_output.h"
#include "stop_signals.h"
#include "text_file.h"

namespace {

// The usage text is also the program's only banner.
constexpr std::string_view usage_text =
    "COM to VOK converter  Ver0.10  by pelko\n"
    "usage: com2vok [vok] [com]\n";
constexpr std::string_view cannot_open_message = "Cannot open '%s'\n";

// What com2vok says beyond its messages above, on standard error.
constexpr std::string_view short_com_note =
    "%s: note: it has only %s of the 8 bytes that hold the vectors and the header word; the others count as zero\n";
constexpr std::string_view reset_outside_note =
    "%s: note: the RESET vector is %sh, outside 8000h-FFFFh; a raw image with its 100h bytes in front, or a COM "
    "file from JWlink's \"format dos com\", looks like this\n";
constexpr std::string_view rom_window_note =
    "com2vok: note: %s: %s %sh-FFFFh, and the %s vector points below it, at %sh\n";
constexpr std::string_view zero_tail_note =
    "%s: note: it is longer than FF00h bytes; the bytes past the 6502 address FFFFh are all zero and are dropped\n";
constexpr std::string_view ignored_option_note =
    "com2vok: note: %s after the image file's and the COM file's names is ignored; options come before them\n";
constexpr std::string_view is_com_file_message = "com2vok: %s: it is the COM file itself\n";
constexpr std::string_view not_an_image_message =
    "com2vok: %s: it exists and is not an image file (an image file begins with 02h 00h); it stays as it is\n";
constexpr std::string_view named_twice_message =
    "com2vok: %s: it is named for two of the files to be written (the image, the ROM, the HEX file)\n";
constexpr std::string_view unreadable_com_message = "com2vok: '%s' could not be read (%s); no image was written\n";
constexpr std::string_view incomplete_file_message = "com2vok: '%s' could not be written completely (%s)\n";
constexpr std::string_view bytes_lost_message =
    "com2vok: '%s' goes on past the 6502 address FFFFh (COM offset FEFFh) with bytes that are not zero, the first "
    "at COM offset %sh, which the image cannot hold; nothing was written\n";
constexpr std::string_view vectors_differ_message =
    "com2vok: '%s' holds the %s vector %sh at the 6502 address %sh (COM offset %sh), but the image takes the "
    "vectors from COM offsets 0-5 (x86 offset 100h), where it is %sh; write them there, as the examples do "
    "(org 100h, then dw for NMI, RESET, IRQ and the header word); nothing was written\n";
constexpr std::string_view unknown_option_message =
    "com2vok: %s: there is no such option (--rom=FILE, --hex=FILE, --rom-size=8, 16 or 32, --input=com or raw, "
    "--list=FILE, --labels=FILE, --symbols=FILE, --map=FILE, --source=FILE); an image file of that name is given "
    "as ./%s\n";
constexpr std::string_view wrong_input_message = "com2vok: %s: the input is com (the default) or raw\n";
constexpr std::string_view not_raw_message =
    "com2vok: '%s' is no raw image from x86 offset 0 (JWlink's format raw bin): its first 100h bytes %s; "
    "nothing was written\n";
constexpr std::string_view no_file_name_message = "com2vok: %s: the option needs a file name\n";
constexpr std::string_view wrong_rom_size_message = "com2vok: %s: a ROM is 8, 16 or 32 (KB)\n";
constexpr std::string_view rom_size_alone_message =
    "com2vok: %s: it sets the size of what --rom= and --hex= write, and neither is given\n";
constexpr std::string_view listing_without_program_message =
    "com2vok: %s: the listing and the symbols are made from the line maps and listings of the program's sources: "
    "give the linker's map (--map=FILE) or the one source that the assembler wrote as the COM file (--source=FILE)\n";
constexpr std::string_view map_and_source_message =
    "com2vok: %s: a program is either linked (--map=) or one source that the assembler wrote as the COM file "
    "(--source=), not both\n";
constexpr std::string_view is_listing_input_message =
    "com2vok: %s: it is one of the files that the program's listing is made from\n";
constexpr std::string_view listing_errors_message =
    "com2vok: %s found in the program's listing; nothing was written\n";

constexpr std::string_view version_text = "com2vok 0.10\n";
constexpr std::string_view help_text =
    "usage: com2vok [OPTION...] IMAGE-FILE COM-FILE\n"
    "\n"
    "Writes the VOK image file IMAGE-FILE (33078 bytes) from COM-FILE, the COM\n"
    "file linked from the objects of a 6502 program: the 32 KB for the 6502\n"
    "addresses 8000h-FFFFh (COM offsets 7F00h-FEFFh) with the NMI, RESET and\n"
    "IRQ vectors from COM offsets 0-5 in their last six bytes, a start-up record\n"
    "with the reset address, and the header word from COM offsets 6-7.\n"
    "\n"
    "An existing IMAGE-FILE is replaced only when it is empty or an image file.\n"
    "It takes its name only once it is whole. COM-FILE may be a pipe. A COM file\n"
    "with bytes past FFFFh that are not zero, or with vectors at FFFAh-FFFFh\n"
    "other than those at its start, is refused.\n"
    "\n"
    "Options, before the two names (there, an argument that begins with -- and\n"
    "holds = is always an option: name such an image file ./--x=y):\n"
    "  --rom=FILE      also write the ROM: the program's bytes as the image\n"
    "                  holds them, vectors included\n"
    "  --hex=FILE      also write the ROM as Intel HEX: records of 16 bytes from\n"
    "                  offset 0000h, every one written, an end record, CR LF\n"
    "  --rom-size=N    8, 16 or 32 (the default): the ROM is the top N KB, from\n"
    "                  E000h, C000h or 8000h to FFFFh, for a smaller part\n"
    "  --input=raw     COM-FILE is the linker's raw image from x86 offset 0\n"
    "                  (JWlink's format raw bin), whose bytes from 100h on are\n"
    "                  the COM file; its first 100h bytes must be zero\n"
    "  --map=FILE      the linker's map (JWlink's option map) of a program linked\n"
    "                  from sources that vokasm -l converted: each object's line\n"
    "                  map and listing, NAME.vlm and NAME.als, are found beside it\n"
    "  --source=FILE   the one source that the assembler wrote as the COM file\n"
    "                  (-bin), with its line map and listing beside it\n"
    "  --list=FILE     with --map= or --source=: the program's listing, every line\n"
    "                  of the sources with its final address and bytes, and a\n"
    "                  summary of the ROM and its vectors\n"
    "  --labels=FILE   ... the labels and equates as a VICE label file\n"
    "  --symbols=FILE  ... the same as NAME = $VALUE lines, sorted by value\n"
    "  --help          this text\n"
    "  --version       the program's name and version\n"
    "\n"
    "  com2vok --rom=game.rom --hex=game.hex game.vok game.com\n"
    "  com2vok --input=raw --rom=game.rom game.vok game.bin\n"
    "  com2vok --input=raw --map=game.map --list=game.lst --labels=game.lbl \\\n"
    "          --symbols=game.sym game.vok game.bin\n"
    "\n"
    "A line of each: the HEX file, a listing row (address, bytes, the source's\n"
    "file and line, the line as written), a label and a symbol:\n"
    "  :1000000078D8A2FF9AA90A8510A5108D0020201883\n"
    "  8002  A2 FF          game.asm:36          LDX     #0FFh\n"
    "  al C:8000 .reset\n"
    "  reset = $8000\n"
    "\n"
    "With --map= or --source=, every instruction that vokasm translated is proved\n"
    "against the assembler's listing: an opcode or a size other than vokasm's is an\n"
    "error, and then nothing is written.\n"
    "\n"
    "The chain: vokasm -e converts and assembles each source, the linker makes\n"
    "the COM file, com2vok makes the image. See the manual page: man com2vok.\n";

// The bytes at the start of every image file: the program chunk's type.
constexpr std::uint8_t image_start[2] = {0x02, 0x00};

// The files that a run writes, in the order in which they are opened; each
// has its own slot among the names that a stop signal deletes.
enum output_role {
    image_output_role,
    rom_output_role,
    hex_output_role,
    list_output_role,
    labels_output_role,
    symbols_output_role,
    output_role_count
};
static_assert(output_role_count <= platform::removal_slots);

struct com2vok_settings {
    std::array<const char*, output_role_count> names{};  // nullptr: not written
    std::size_t rom_size = program_image_size;
    const char* rom_size_option = nullptr;  // the --rom-size= argument, if one was given
    bool raw_input = false;                  // the input starts at x86 offset 0, 100h before the COM file
    const char* map_name = nullptr;         // --map=: the linker's map
    const char* source_name = nullptr;      // --source=: the program's one source
    const char* listing_option = nullptr;   // the first of --list=, --labels=, --symbols=
};

// The options, by the text in front of their value: the files that a run
// writes, by their roles, and the others.
enum class option_kind { output, rom_size, input, map, source };
struct option_row {
    std::string_view prefix;
    option_kind kind;
    output_role role = image_output_role;
};
constexpr std::array<option_row, 9> option_rows = {{
    {"--rom=", option_kind::output, rom_output_role},
    {"--hex=", option_kind::output, hex_output_role},
    {"--rom-size=", option_kind::rom_size},
    {"--input=", option_kind::input},
    {"--list=", option_kind::output, list_output_role},
    {"--labels=", option_kind::output, labels_output_role},
    {"--symbols=", option_kind::output, symbols_output_role},
    {"--map=", option_kind::map},
    {"--source=", option_kind::source},
}};

// Before the two names, an argument that begins with "--" and holds "=" is
// an option, never an image file's name.
bool is_option(std::string_view argument) {
    return argument.substr(0, 2) == "--" && argument.find('=') != std::string_view::npos;
}

// Reads one option into `settings`. Gives 0, or -1 after saying why it is
// wrong.
int read_option(const char* argument, com2vok_settings& settings) {
    std::string_view text = argument;
    for (const option_row& row : option_rows) {
        if (text.substr(0, row.prefix.size()) != row.prefix) continue;
        std::string_view value = text.substr(row.prefix.size());
        const char* value_name = argument + row.prefix.size();
        if (row.kind == option_kind::rom_size) {
            for (const rom_size_row& size : rom_sizes) {
                if (value != size.kilobytes) continue;
                settings.rom_size = size.bytes;
                settings.rom_size_option = argument;
                return 0;
            }
            platform::error_write(wrong_rom_size_message, {text});
            return -1;
        }
        if (row.kind == option_kind::input) {
            if (value != "com" && value != "raw") {
                platform::error_write(wrong_input_message, {text});
                return -1;
            }
            settings.raw_input = value == "raw";
            return 0;
        }
        if (value.empty()) {
            platform::error_write(no_file_name_message, {text});
            return -1;
        }
        if (row.kind == option_kind::map) {
            settings.map_name = value_name;
        } else if (row.kind == option_kind::source) {
            settings.source_name = value_name;
        } else {
            settings.names[row.role] = value_name;
            if (row.role >= list_output_role && settings.listing_option == nullptr) settings.listing_option = argument;
        }
        return 0;
    }
    platform::error_write(unknown_option_message, {text, text});
    return -1;
}

// An existing plain file is replaced only when it is empty or begins as
// every image file does: a COM file or a source named by mistake survives
// swapped arguments. A name that leads to no plain file (a new name, a
// device) may always be written.
bool may_replace(const char* image_name) {
    if (platform::kind_of_file(image_name) != platform::file_kind::plain) return true;
    // A plain file that cannot be read cannot be shown to be an image.
    std::FILE* file = platform::open_for_reading(image_name);
    if (file == nullptr) return false;
    std::uint8_t bytes[2];
    std::size_t count = std::fread(bytes, 1, sizeof bytes, file);
    bool readable = std::ferror(file) == 0;
    std::fclose(file);
    return readable && (count == 0 || (count == 2 && std::memcmp(bytes, image_start, 2) == 0));
}

// The folder part of `name`, with its separator ("." for none), and the
// name within it.
void split_name(const char* name, std::string& folder, std::string_view& leaf) {
    std::string_view text = name;
    std::size_t at = text.size();
    while (at > 0 && !platform::is_path_separator(text[at - 1])) --at;
    folder = at == 0 ? std::string(".") : std::string(text.substr(0, at));
    leaf = text.substr(at);
}

// True when two names would give one file: an existing plain file under
// both, or one new name spelled two ways ("game.rom" and "./game.rom": one
// folder, and the same name in it). A device may take several outputs.
bool same_target(const char* first, const char* second) {
    platform::file_kind kind = platform::kind_of_file(first);
    if (kind == platform::file_kind::plain) return platform::same_file(first, second);
    if (kind != platform::file_kind::missing || platform::file_exists(second)) return false;
    std::string first_folder;
    std::string second_folder;
    std::string_view first_leaf;
    std::string_view second_leaf;
    split_name(first, first_folder, first_leaf);
    split_name(second, second_folder, second_leaf);
    bool same_leaf = first_leaf.size() == second_leaf.size();
    for (std::size_t i = 0; same_leaf && i < first_leaf.size(); ++i) {
        // Windows takes names without regard to the case of ASCII letters.
        auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        same_leaf = platform::windows ? upper(first_leaf[i]) == upper(second_leaf[i]) : first_leaf[i] == second_leaf[i];
    }
    return same_leaf && platform::same_file(first_folder.c_str(), second_folder.c_str());
}

// The hexadecimal digits of a COM offset, at least four.
platform::number_text offset_text(std::uint64_t offset) {
    int width = 4;
    while (width < 16 && (offset >> (4 * width)) != 0) ++width;
    return platform::number_text(offset, width);
}

// The notes on a COM file that will not make the image that its maker
// meant. Without `reset_guess` the RESET vector outside the program is not
// noted: where the message names the vectors at FFFAh, which the image
// would lose, the note would guess at another cause.
void note_findings(std::string_view com_name, const com_findings& findings, bool reset_guess = true) {
    const std::uint8_t* head = findings.head.data();
    if (findings.head_size < 8) {
        platform::error_write(short_com_note, {com_name, platform::number_text(static_cast<long long>(findings.head_size)).view()});
    }
    // Four bytes hold the RESET vector whole.
    if (reset_guess && findings.head_size >= 4) {
        unsigned reset = vector_word(head, 1);
        if (reset < 0x8000) platform::error_write(reset_outside_note, {com_name, platform::number_text(reset, 4).view()});
    }
    if (findings.longer_than_image && findings.first_lost_byte == 0) platform::error_write(zero_tail_note, {com_name});
}

// A ROM of the top of the program that a vector leads out of: the chip
// would start or be interrupted where it holds nothing of the program.
void note_rom_window(const char* option, std::size_t rom_size, bool rom, bool hex, const com_findings& findings) {
    std::string_view written = rom && hex ? "the ROM and the HEX file hold" : rom ? "the ROM holds" : "the HEX file holds";
    unsigned window = static_cast<unsigned>(0x10000 - rom_size);
    for (int vector = 0; vector < 3; ++vector) {
        if (findings.head_size < static_cast<std::size_t>(2 * vector + 2)) break;
        unsigned target = vector_word(findings.head.data(), vector);
        if (target < 0x8000 || target >= window) continue;
        platform::error_write(rom_window_note,
                              {option, written, platform::number_text(window, 4).view(),
                               vector_names[static_cast<std::size_t>(vector)], platform::number_text(target, 4).view()});
        return;
    }
}

// Says why the COM file cannot make its image, if it cannot: bytes past
// FFFFh or vectors at FFFAh-FFFFh that the image would lose. Gives 0 when
// it can, -1 after saying why not.
int check_findings(std::string_view com_name, const com_findings& findings) {
    int vector = differing_vector(findings);
    if (findings.first_lost_byte == 0 && vector < 0) return 0;
    // The notes first: a RESET vector outside the program tells why bytes
    // are lost.
    note_findings(com_name, findings, findings.first_lost_byte != 0);
    if (findings.first_lost_byte != 0) {
        platform::error_write(bytes_lost_message, {com_name, offset_text(findings.first_lost_byte).view()});
        return -1;
    }
    unsigned offset = static_cast<unsigned>(vector) * 2;
    platform::error_write(vectors_differ_message,
                          {com_name, vector_names[static_cast<std::size_t>(vector)],
                           platform::number_text(vector_word(findings.program_vectors.data(), vector), 4).view(),
                           platform::number_text(vectors_address + offset, 4).view(),
                           platform::number_text(vectors_com_offset + offset, 4).view(),
                           platform::number_text(vector_word(findings.head.data(), vector), 4).view()});
    return -1;
}

constexpr std::string_view raw_head_unreadable = "could not be read";

// Reads the 100h bytes in front of the COM file in a raw image. Gives an
// empty text when they are there and all zero, else what is wrong with them.
std::string_view skip_raw_head(std::FILE* input) {
    std::array<std::uint8_t, 0x100> head;
    std::size_t count = std::fread(head.data(), 1, head.size(), input);
    if (std::ferror(input) != 0) return raw_head_unreadable;
    if (count < head.size()) return "are not all there";
    for (std::uint8_t byte : head) {
        if (byte != 0) return "are not all zero";
    }
    return {};
}

// Says why `name` could not be used, with the system's reason.
void say_reason(std::string_view name, int reason) { platform::say_reason("com2vok", name, reason); }

void abandon_outputs(std::array<output_file, output_role_count>& outputs) {
    for (output_file& output : outputs) {
        if (output.name != nullptr) abandon_output(output);
    }
}

// Whether `name` is one of the files that the listing is made from, or one
// of the program's own files: its sources and their include files, as the
// line maps name them.
bool is_listing_input(const char* name, const com2vok_settings& settings, const std::vector<program_source>& sources) {
    if (settings.map_name != nullptr && platform::same_file(name, settings.map_name)) return true;
    if (settings.source_name != nullptr && platform::same_file(name, settings.source_name)) return true;
    for (const program_source& source : sources) {
        if (platform::same_file(name, source.line_map_name.c_str()) || platform::same_file(name, source.listing_name.c_str())) {
            return true;
        }
        for (const std::string& file : source.map.files) {
            if (platform::same_file(name, file.c_str())) return true;
            // A name relative to the folder where vokasm ran, which may be
            // another than com2vok's.
            std::string in_folder = source.map.folder + "/" + file;
            if (!source.map.folder.empty() && platform::same_file(name, in_folder.c_str())) return true;
        }
    }
    return false;
}

// Refuses, before anything is opened for writing, an output that would
// destroy the COM file or a file that the listing is made from, an image
// file named in place of something else, and two outputs under one name.
// Gives 0, or -1 after saying why.
int check_outputs(const com2vok_settings& settings, const char* com_name, const std::vector<program_source>& sources) {
    for (int role = 0; role < output_role_count; ++role) {
        const char* name = settings.names[static_cast<std::size_t>(role)];
        if (name == nullptr) continue;
        std::string_view refusal;
        // Creating the image file would empty the COM file before it is
        // read; replacing it by another output would lose it.
        if (platform::same_file(name, com_name)) {
            refusal = is_com_file_message;
        } else if (is_listing_input(name, settings, sources)) {
            refusal = is_listing_input_message;
        } else if (role == image_output_role && !may_replace(name)) {
            refusal = not_an_image_message;
        } else {
            for (int earlier = 0; earlier < role && refusal.empty(); ++earlier) {
                const char* other = settings.names[static_cast<std::size_t>(earlier)];
                if (other != nullptr && same_target(other, name)) refusal = named_twice_message;
            }
        }
        if (refusal.empty()) continue;
        platform::console_write(cannot_open_message, {name});
        platform::error_write(refusal, {name});
        return -1;
    }
    return 0;
}

// Checks the program against its bytes and writes its listing and symbols
// where the options ask for them. Gives 0, or -1 when the report holds an
// error.
int list_program(const std::vector<program_source>& sources, const com_copy& copy, const com_findings& findings,
                 const char* image_name, const std::array<output_file, output_role_count>& outputs,
                 listing_report& report) {
    // The program image as the image file holds it: the COM bytes from
    // 7F00h on, the vectors over its last six bytes.
    static std::array<std::uint8_t, program_image_size> image;
    constexpr std::size_t image_com_offset = 0x7F00;
    std::copy_n(copy.bytes.begin() + image_com_offset, image.size(), image.begin());
    std::copy_n(findings.head.begin(), vector_block_size, image.end() - vector_block_size);
    program_bytes bytes{copy.bytes.data(), copy.size, image.data()};
    listing_files files{outputs[list_output_role].file, outputs[labels_output_role].file,
                        outputs[symbols_output_role].file};
    finish_program(sources, bytes, files, image_name, report);
    return report.errors.empty() ? 0 : -1;
}

// Says what the report of the program's listing holds: its notes, then its
// errors, and gives their count.
std::size_t say_report(const listing_report& report) {
    for (const std::string& note : report.notes) platform::error_write("%s", {note});
    for (const std::string& error : report.errors) platform::error_write("%s", {error});
    return report.errors.size();
}

int refuse_listing(const listing_report& report) {
    std::size_t errors = say_report(report);
    std::string count = std::to_string(errors) + (errors == 1 ? " error" : " errors");
    platform::error_write(listing_errors_message, {count});
    return 1;
}

// Reads and merges the sources of the program, as the linker's map or the
// one source names them. Gives 0, or -1 when an error keeps them from being
// listed, which `report` holds.
int load_program(const com2vok_settings& settings, std::vector<program_source>& sources, listing_report& report) {
    if (settings.source_name != nullptr) {
        sources.resize(1);
        if (load_source(settings.source_name, sources[0], report) != 0) return -1;
        return place_alone(sources[0], report);
    }
    std::vector<std::string> lines;
    if (read_text_lines(settings.map_name, lines) != 0) {
        report.errors.push_back("com2vok: " + std::string(settings.map_name) + ": " +
                                std::string(platform::reason_text(errno)) + " (the linker's map)\n");
        return -1;
    }
    std::vector<map_module> modules;
    std::string why;
    if (parse_linker_map(lines, modules, why) != 0) {
        report.errors.push_back("com2vok: " + std::string(settings.map_name) + ": " + why + "\n");
        return -1;
    }
    return place_linked(sources, modules, report);
}

int run(int argument_count, const char* const* arguments) {
    com2vok_settings settings;
    int first_name = 1;
    for (; first_name < argument_count && is_option(arguments[first_name]); ++first_name) {
        if (read_option(arguments[first_name], settings) != 0) {
            platform::console_write(usage_text);
            return 1;
        }
    }
    for (int i = first_name; i < argument_count && i < first_name + 2; ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--help") {
            platform::console_write(help_text);
            return 0;
        }
        if (argument == "--version") {
            platform::console_write(version_text);
            return 0;
        }
    }
    if (argument_count - first_name < 2) {
        platform::console_write(usage_text);
        return 1;
    }
    if (settings.rom_size_option != nullptr && settings.names[rom_output_role] == nullptr &&
        settings.names[hex_output_role] == nullptr) {
        platform::error_write(rom_size_alone_message, {settings.rom_size_option});
        platform::console_write(usage_text);
        return 1;
    }
    bool listed = settings.map_name != nullptr || settings.source_name != nullptr;
    if (settings.listing_option != nullptr && !listed) {
        platform::error_write(listing_without_program_message, {settings.listing_option});
        platform::console_write(usage_text);
        return 1;
    }
    if (settings.map_name != nullptr && settings.source_name != nullptr) {
        platform::error_write(map_and_source_message, {settings.source_name});
        platform::console_write(usage_text);
        return 1;
    }
    for (int i = first_name + 2; i < argument_count; ++i) {
        if (is_option(arguments[i])) platform::error_write(ignored_option_note, {arguments[i]});
    }
    const char* com_name = arguments[first_name + 1];
    settings.names[image_output_role] = arguments[first_name];

    // The program's sources before anything is written: an instruction that
    // is not what vokasm wrote, or a file of theirs that is missing, leaves
    // every earlier file as it was.
    listing_report report;
    std::vector<program_source> sources;
    if (listed && load_program(settings, sources, report) != 0) return refuse_listing(report);

    // The COM file first: when it is missing, an existing image file stays
    // as it was.
    errno = 0;
    std::FILE* com = platform::open_for_reading(com_name);
    if (com == nullptr) {
        int reason = errno;
        platform::console_write(cannot_open_message, {com_name});
        say_reason(com_name, reason);
        return 1;
    }
    if (check_outputs(settings, com_name, sources) != 0) {
        std::fclose(com);
        return 1;
    }
    std::array<output_file, output_role_count> outputs;
    for (int role = 0; role < output_role_count; ++role) {
        output_file& output = outputs[static_cast<std::size_t>(role)];
        output.name = settings.names[static_cast<std::size_t>(role)];
        output.slot = role;
        if (output.name == nullptr || open_output(output) == 0) continue;
        int reason = errno;
        const char* name = output.name;
        output.name = nullptr;  // nothing of it to abandon
        abandon_outputs(outputs);
        std::fclose(com);
        platform::console_write(cannot_open_message, {name});
        say_reason(name, reason);
        return 1;
    }

    errno = 0;
    if (settings.raw_input) {
        // The linker's raw image holds the 100h bytes of the x86 segment in
        // front of the COM file, which a 6502 program leaves empty.
        std::string_view fault = skip_raw_head(com);
        if (!fault.empty()) {
            int reason = errno;
            abandon_outputs(outputs);
            std::fclose(com);
            if (reason != 0 && fault == raw_head_unreadable) {
                platform::error_write(unreadable_com_message, {com_name, platform::reason_text(reason)});
            } else {
                platform::error_write(not_raw_message, {com_name, fault});
            }
            return 1;
        }
    }
    com_findings findings;
    rom_outputs rom{outputs[rom_output_role].file, outputs[hex_output_role].file, settings.rom_size};
    // Static: 64 KB that only the listing needs.
    static com_copy copy;
    int read = write_image(com, outputs[image_output_role].file, findings, rom, listed ? &copy : nullptr);
    int read_reason = errno;
    std::fclose(com);
    if (read != 0) {
        // What was written is no image of the COM file: the earlier files,
        // if any, stay.
        abandon_outputs(outputs);
        platform::error_write(unreadable_com_message, {com_name, platform::reason_text(read_reason)});
        return 1;
    }
    if (check_findings(com_name, findings) != 0) {
        abandon_outputs(outputs);
        return 1;
    }
    if (settings.rom_size_option != nullptr) {
        note_rom_window(settings.rom_size_option, settings.rom_size, settings.names[rom_output_role] != nullptr,
                        settings.names[hex_output_role] != nullptr, findings);
    }
    if (listed && list_program(sources, copy, findings, settings.names[image_output_role], outputs, report) != 0) {
        abandon_outputs(outputs);
        return refuse_listing(report);
    }
    // Every file whole before any takes its name: a full disk leaves all
    // the earlier ones as they were.
    for (output_file& output : outputs) {
        if (output.name == nullptr || close_output(output) == 0) continue;
        int reason = errno;
        const char* name = output.name;
        output.name = nullptr;
        abandon_outputs(outputs);
        platform::error_write(incomplete_file_message, {name, platform::reason_text(reason)});
        return 1;
    }
    // The image last: while it has not taken its name, make and the chain's
    // scripts take the run for one still to be done.
    for (auto output = outputs.rbegin(); output != outputs.rend(); ++output) {
        if (output->name == nullptr || name_output(*output) == 0) continue;
        int reason = errno;
        const char* name = output->name;
        output->name = nullptr;
        abandon_outputs(outputs);
        platform::error_write(incomplete_file_message, {name, platform::reason_text(reason)});
        return 1;
    }
    note_findings(com_name, findings);
    if (listed) say_report(report);
    return 0;
}

}  // namespace

int run_com2vok(int argument_count, const char* const* arguments) {
    platform::prepare_standard_output();
    platform::catch_stop_signals();
    int status = run(argument_count, arguments);
    std::fflush(stdout);
    return status;
}
