// SPDX-License-Identifier: MIT
// The listing of the whole program (com2vok --list=), from the sources'
// parts: where the linker put each segment of each source, the final 6502
// address of every line, the bytes at it as the ROM holds them, and what
// only final addresses can tell: the use of 8000h-FFF9h, the vectors and
// where they point, bytes of two lines at one address, JMP (X) with X at
// the end of a page on the NMOS 6502, and that the ROM holds each
// instruction's opcode where the instruction stands.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assembler_listing.h"
#include "line_map_reader.h"
#include "linker_map.h"
#include "source_listing.h"

struct program_source {
    std::string object;          // the object file that the linker's map names, or the source of --source=
    std::string line_map_name;   // its line map, SOURCE.vlm
    std::string listing_name;    // the assembler's listing of it, SOURCE.als
    source_line_map map;
    assembler_listing listing;
    source_listing merged;
    // By segment: the x86 offset at which its offset 0 lies in the program,
    // no_base where the linker's map does not tell, absolute_segment for an
    // AT segment, whose bytes reach no program.
    std::vector<long long> bases;
};
inline constexpr long long no_base = -1;
inline constexpr long long absolute_segment = -2;

// Reads and merges the source whose object file or source file is `named`,
// from its line map and listing beside it. Gives 0, or -1 with the reason
// among the report's errors.
int load_source(const std::string& named, program_source& source, listing_report& report);

// Places the sources of a linked program by the linker's map: the labels at
// the openings of their segments (line_map_format.h) give where each part
// went. The sources come in the map's order of modules. Gives 0, or -1 with
// the reason among the errors.
int place_linked(std::vector<program_source>& sources, const std::vector<map_module>& modules,
                 listing_report& report);

// Places a program of one source that the assembler wrote as the COM file
// itself (-bin): its segment's offsets are the final ones.
int place_alone(program_source& source, listing_report& report);

// What com2vok read of the COM file: its bytes from x86 offset 100h on (at
// most FF00h of them), and the 32 KB of the program image as the image
// holds them, the vectors in its last six bytes.
struct program_bytes {
    const std::uint8_t* com = nullptr;
    std::size_t com_size = 0;
    const std::uint8_t* image = nullptr;
};

struct listing_files {
    std::FILE* list = nullptr;  // nullptr: not written
    std::FILE* labels = nullptr;
    std::FILE* symbols = nullptr;
};

// Checks the placed program against its bytes and writes the files asked
// for: the listing of every source in turn with its summary, and the
// symbols. What it finds goes into the report; the files are worth keeping
// only when it holds no error. `title` names the program in the listing.
void finish_program(const std::vector<program_source>& sources, const program_bytes& bytes,
                    const listing_files& files, const std::string& title, listing_report& report);
