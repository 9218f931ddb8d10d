// SPDX-License-Identifier: MIT
#include "program_listing.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "console.h"
#include "conventions.h"
#include "file_name_extension.h"
#include "line_map_format.h"
#include "symbol_files.h"
#include "text_file.h"

namespace {

// Where the program's parts stand in x86 offsets: the 6502 addresses
// 8000h-FFFFh at the same offsets; the three vectors and the header word at
// 100h, at the COM file's start, from where the image takes them.
constexpr std::uint32_t rom_start = 0x8000;
constexpr std::uint32_t vectors_start = 0xFFFA;
constexpr std::uint32_t com_start = 0x100;
// The ends are exclusive: the vectors take 100h-105h and the header word 106h-107h.
constexpr std::uint32_t com_vectors_end = 0x106;
constexpr std::uint32_t com_head_end = 0x108;
constexpr std::uint32_t address_count = 0x10000;

// JMP (abs): on the NMOS 6502 its pointer's high byte comes from the start
// of the pointer's own page when the pointer stands at xxFFh.
constexpr std::uint8_t jmp_indirect_opcode = 0x6C;
constexpr std::string_view nmos_set = "6502";

// In the order of their addresses FFFAh, FFFCh and FFFEh: vector v stands 2 * v bytes behind the
// first, both there and in the COM file.
constexpr std::string_view vector_names[3] = {"NMI", "RESET", "IRQ"};

// The bytes that a listed line shows in a row.
constexpr std::size_t bytes_a_row = 4;

// Fills the digits from the right, so short numbers get leading zeros and digits beyond `digits`
// are dropped: 1Fh in four digits is 001F, 12345h is 2345.
std::string hex(unsigned long long value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    }
    return text;
}

// An x86 offset as the listing names it: the 6502 address where the ROM
// holds its byte (the vectors at 100h stand at FFFAh-FFFFh).
std::string address_text(std::uint32_t address) {
    if (address >= rom_start) return hex(address, 4) + "h";
    // Offset 102h becomes FFFAh + 2 = FFFCh, the RESET vector.
    if (address >= com_start && address < com_vectors_end) return hex(vectors_start + address - com_start, 4) + "h";
    // Both bytes of the word get the same text, which summary() uses to show a run over the two as
    // one place.
    if (address >= com_vectors_end && address < com_head_end) return "the header word";
    return "x86 offset " + hex(address, 4) + "h";
}

// Folds the ASCII letters to upper case, so PAUSE and pause are one name; other characters must
// match exactly.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

bool is_segment_label(std::string_view name) {
    return name.substr(0, line_map_format::segment_label_prefix.size()) == line_map_format::segment_label_prefix;
}

int read_lines(const std::string& name, const std::string& what, std::vector<std::string>& lines,
               listing_report& report) {
    if (read_text_lines(name.c_str(), lines) == 0) return 0;
    report.errors.push_back("com2vok: " + name + ": " + std::string(platform::reason_text(errno)) + " (" + what +
                            ")\n");
    return -1;
}

// The result is an index into merged.segments, the same that a run's `segment` and the source's
// `bases` go by, or -1 for a name that is not there.
int segment_named(const program_source& source, std::string_view name) {
    for (std::size_t i = 0; i < source.merged.segments.size(); ++i) {
        if (same_name(source.merged.segments[i], name)) return static_cast<int>(i);
    }
    return -1;
}

// A line of the program with its bytes at their final x86 offsets.
struct placed_line {
    std::size_t source = 0;
    std::size_t line = 0;
    struct span {
        // For an absolute or unplaced span this is the offset in its segment, not an x86 offset.
        std::uint32_t start = 0;
        std::uint32_t count = 0;
        bool absolute = false;  // in an AT segment: its offset, no bytes
        bool placed = true;     // false: the linker's map does not tell where
    };
    std::vector<span> spans;
};

// place_lines fills placed_ and owner_; the checks and the summary read them, and write_listing
// walks placed_ in step with the sources. So run() has to come before write_listing and symbols().
class program_check {
public:
    // Keeps references, so the sources, the bytes and the report must outlive this object.
    program_check(const std::vector<program_source>& sources, const program_bytes& bytes, listing_report& report)
        : sources_(sources), bytes_(bytes), report_(report), owner_(address_count, -1) {}

    void run();
    void write_listing(std::FILE* file, const std::string& title) const;
    const std::vector<program_symbol>& symbols() const { return symbols_; }

private:
    // Null for a line without an entry in the line map.
    const map_entry* entry_of(const placed_line& placed) const {
        const listed_line& line = sources_[placed.source].merged.lines[placed.line];
        if (line.entry < 0) return nullptr;
        return &sources_[placed.source].map.entries[static_cast<std::size_t>(line.entry)];
    }
    std::string place(const placed_line& placed) const {
        return place_of(sources_[placed.source].map, sources_[placed.source].merged.lines[placed.line]);
    }
    // Empty when no listed line wrote the byte; note() then starts its message with com2vok. The
    // address must be below address_count, the size of owner_.
    std::string place_of_address(std::uint32_t address) const {
        int owner = owner_[address];
        return owner < 0 ? std::string() : place(placed_[static_cast<std::size_t>(owner)]);
    }
    // The byte at an x86 offset as the program has it: the ROM's where the
    // image holds it, else the COM file's; -1 where neither does.
    int byte_at(std::uint32_t address) const {
        if (address >= rom_start) return bytes_.image[address - rom_start];
        if (address >= com_start && address - com_start < bytes_.com_size) return bytes_.com[address - com_start];
        return -1;
    }
    void note(const std::string& where, const std::string& what) {
        report_.notes.push_back((where.empty() ? std::string("com2vok") : where) + ": note: " + what + "\n");
    }

    void place_lines();
    void check_unlisted_bytes();
    void check_instructions();
    void check_vectors();
    void collect_symbols();
    std::string summary() const;

    const std::vector<program_source>& sources_;
    const program_bytes& bytes_;
    listing_report& report_;
    // In the order of source and line. owner_ and overlaps_ name its elements by index, so it must
    // not be sorted or thinned out later.
    std::vector<placed_line> placed_;
    std::vector<int> owner_;  // by x86 offset: the placed line whose byte it is, -1 for none
    // Bytes of two lines at one offset: the offset and the two lines.
    struct overlap {
        std::uint32_t address;
        // `first` is the line that owned the byte until `second`, placed after it, took it over.
        int first;
        int second;
    };
    std::vector<overlap> overlaps_;
    std::vector<program_symbol> symbols_;
};

void program_check::place_lines() {
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        const program_source& source = sources_[s];
        // One flag for each segment and a last one for bytes outside a segment, so that the note
        // below comes once for each in a source and not once a line.
        std::vector<bool> said(source.merged.segments.size() + 1, false);
        for (std::size_t l = 0; l < source.merged.lines.size(); ++l) {
            const listed_line& line = source.merged.lines[l];
            // A line without bytes gets no placed_line; write_listing then shows it with blank
            // address and byte columns.
            if (line.runs.empty()) continue;
            placed_line placed{s, l, {}};
            for (const byte_run& run : line.runs) {
                placed_line::span span{run.offset, run.count};
                // no_base and absolute_segment are marks and not offsets, so both cases must be
                // sorted out before `base` is added to anything.
                long long base = run.segment >= 0 ? source.bases[static_cast<std::size_t>(run.segment)] : no_base;
                if (base == absolute_segment) {
                    span.absolute = true;
                } else if (base == no_base) {
                    span.placed = false;
                    std::size_t index = run.segment >= 0 ? static_cast<std::size_t>(run.segment) : said.size() - 1;
                    if (!said[index]) {
                        said[index] = true;
                        std::string segment = run.segment >= 0 ? source.merged.segments[index] : "(none)";
                        note(place_of(source.map, line),
                             "the bytes of segment " + segment + " of " + source.object +
                                 " are listed without addresses: the linker's map does not tell where they went (a "
                                 "segment that only a macro's body opens has no label of vokasm -l)");
                    }
                } else {
                    // With a base of 8000h, a run at offset 14h starts at 8014h.
                    span.start = static_cast<std::uint32_t>(base + run.offset);
                }
                placed.spans.push_back(span);
            }
            // The index that this line gets at the push_back below; owner_ stores it beforehand.
            std::size_t index = placed_.size();
            for (const placed_line::span& span : placed.spans) {
                if (span.absolute || !span.placed) continue;
                bool outside = false;
                // Stops at FFFFh, where owner_ ends; a span that reaches beyond is noticed by the
                // test of start + count below.
                for (std::uint32_t a = span.start; a < span.start + span.count && a < address_count; ++a) {
                    // Two spans of one line on the same byte are no overlap. With three lines A, B
                    // and C on a byte, A with B and B with C are recorded, since the later line
                    // becomes the owner.
                    if (owner_[a] >= 0 && owner_[a] != static_cast<int>(index)) {
                        overlaps_.push_back({a, owner_[a], static_cast<int>(index)});
                    }
                    owner_[a] = static_cast<int>(index);
                    // Offsets 0-FFh and 108h-7FFFh are in neither the ROM nor the COM file's head.
                    // One such byte is enough, and the note comes once for the span.
                    outside = outside || (a < rom_start && (a < com_start || a >= com_head_end));
                }
                if (outside || span.start + span.count > address_count) {
                    note(place_of(source.map, line),
                         "its bytes at x86 offset " + hex(span.start, 4) +
                             "h lie outside 8000h-FFFFh and the vectors and header word at 100h: no image holds them");
                }
            }
            placed_.push_back(std::move(placed));
        }
    }
}

// Compares the opcodes of the source's instructions with the finished ROM, and so finds
// instructions that something else was laid over.
void program_check::check_instructions() {
    for (const placed_line& placed : placed_) {
        const program_source& source = sources_[placed.source];
        const listed_line& line = source.merged.lines[placed.line];
        const map_entry* entry = entry_of(placed);
        if (entry == nullptr || !entry->instruction || !entry->marked || line.definition || placed.spans.empty()) {
            continue;
        }
        // The opcode can be compared only where the line has a known x86 offset and the listing
        // shows the size and first byte that the line map tells. Otherwise the bytes at that place
        // need not be those of this instruction, and an error would blame the wrong line.
        const placed_line::span& first = placed.spans.front();
        if (!first.placed || first.absolute || line.listed_count != entry->size ||
            line.first_byte != entry->opcode) {
            continue;
        }
        std::string name = mnemonic_of(entry->text);
        int opcode = byte_at(first.start);
        // Below 8000h nothing is compared: there byte_at gives a byte of the COM file or -1, not
        // one of the ROM.
        if (first.start >= rom_start && opcode != entry->opcode) {
            report_.errors.push_back(place(placed) + ": error: the ROM holds " + hex(static_cast<unsigned>(opcode), 2) +
                                     "h at " + hex(first.start, 4) + "h, where this " + name + "'s opcode " +
                                     hex(entry->opcode, 2) + "h stands: " +
                                     (first.start >= vectors_start ? std::string("the vectors lie over it")
                                                                   : "other bytes of the program lie over it") +
                                     "\n");
            // The opcode is not there, so the bytes behind it must not be taken for its pointer.
            continue;
        }
        // The + 2 keeps both bytes of the pointer at or below FFFFh, the end of the ROM.
        if (entry->opcode == jmp_indirect_opcode && source.map.set == nmos_set && first.start >= rom_start &&
            first.start + 2 < address_count) {
            int low = byte_at(first.start + 1);
            int high = byte_at(first.start + 2);
            // The low byte comes first: 6C FF 02 has the pointer 02FFh, and the NMOS 6502 takes
            // the target's high byte from 0200h and not from 0300h. With another low byte both
            // reads stay in one page.
            if (low == 0xFF) {
                unsigned pointer = static_cast<unsigned>(high << 8 | low);
                // For a pointer of FFFFh, the mask brings pointer + 1 round to 0000h.
                note(place(placed), "JMP (" + hex(pointer, 4) + "h) takes its address from " + hex(pointer, 4) +
                                        "h and " + hex(pointer & 0xFF00, 4) + "h on the NMOS 6502, not from " +
                                        hex(pointer, 4) + "h and " + hex((pointer + 1) & 0xFFFF, 4) +
                                        "h: its pointer stands at the end of a page (or choose a CMOS set with -c)");
            }
        }
    }
}

void program_check::check_vectors() {
    // Three vectors of two bytes each. A shorter file gets no notes here; summary() tells which
    // vectors it lacks.
    if (bytes_.com_size < 6) return;
    for (int v = 0; v < 3; ++v) {
        std::uint32_t at = com_start + static_cast<std::uint32_t>(2 * v);
        // Low byte first: 00 80 gives 8000h. Two bytes give at most FFFFh, so the target can index
        // owner_ below.
        unsigned target = static_cast<unsigned>(bytes_.com[2 * v] | bytes_.com[2 * v + 1] << 8);
        // The line that wrote the vector, not the one that it points at, so the note leads to
        // where the vector is set.
        std::string where = place_of_address(at);
        std::string name(vector_names[v]);
        if (target < rom_start) {
            note(where, "the " + name + " vector is " + hex(target, 4) + "h, outside 8000h-FFFFh");
        } else if (owner_[target] < 0) {
            note(where, "the " + name + " vector points at " + hex(target, 4) + "h, where no source wrote a byte");
        }
    }
}

// Turns offsets in segments into final addresses with the same bases that place_lines uses, so the
// symbols agree with the addresses in the listing.
void program_check::collect_symbols() {
    for (const program_source& source : sources_) {
        for (const listing_symbol& symbol : source.listing.symbols) {
            std::string_view name = symbol.name;
            // These names are left out of symbols_, and so reach neither the symbol files nor the
            // vector lines of the summary.
            if (symbol.external || name.substr(0, 2) == "??" ||
                name.substr(0, line_map_format::own_name_prefix.size()) == line_map_format::own_name_prefix) {
                continue;
            }
            // A symbol with a segment is a label; one without is a plain value, which no base may
            // shift.
            program_symbol found{symbol.name, symbol.value, !symbol.segment.empty()};
            if (found.label) {
                int segment = segment_named(source, symbol.segment);
                long long base = segment >= 0 ? source.bases[static_cast<std::size_t>(segment)] : no_base;
                // Dropped, as its bare offset in the segment would pass for a final address.
                if (base == no_base) continue;
                if (base != absolute_segment) found.value += base;
            }
            symbols_.push_back(std::move(found));
        }
    }
    // The order also decides which of several labels at one address the summary shows for a
    // vector: the first.
    sort_symbols(symbols_);
}

// Bytes of the ROM that no listed line wrote: an object that vokasm -l did
// not convert (data assembled on its own, or converted without -l) is in
// neither the listing nor its summary, which then must say so.
void program_check::check_unlisted_bytes() {
    std::size_t count = 0;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    for (std::uint32_t a = rom_start; a < vectors_start; ++a) {
        // Zero bytes are not counted, so room filled with zeros raises no note; zeros that an
        // unlisted object holds are missing from the count as well.
        if (owner_[a] >= 0 || bytes_.image[a - rom_start] == 0) continue;
        if (count == 0) first = a;
        last = a;
        ++count;
    }
    if (count == 0) return;
    // `first` and `last` are the outer bounds. Listed bytes and zeros may lie between them, so the
    // count can be smaller than the range.
    note("", "the ROM holds " + std::to_string(count) + " bytes other than zero at " + hex(first, 4) + "h-" +
                 hex(last, 4) + "h that no listed line wrote (an object that vokasm -l did not convert): the "
                 "listing and its summary leave them out");
}

void program_check::run() {
    // This has to come first, as the steps behind it read placed_ and owner_.
    place_lines();
    check_unlisted_bytes();
    check_instructions();
    check_vectors();
    collect_symbols();
    for (const overlap& both : overlaps_) {
        // At most 20 bytes get a note of their own; the summary covers the whole list, joined into
        // runs.
        if (&both - overlaps_.data() >= 20) break;
        note(place(placed_[static_cast<std::size_t>(both.second)]),
             "its byte at " + address_text(both.address) + " lies over one of " +
                 place(placed_[static_cast<std::size_t>(both.first)]));
    }
}

std::string program_check::summary() const {
    const char* end = platform::native_line_end;
    std::size_t used = 0;
    for (std::uint32_t a = rom_start; a < vectors_start; ++a) used += owner_[a] >= 0 ? 1u : 0u;
    std::string text = std::string(";") + end;
    // The range holds 7FFAh = 32762 bytes, so 762 used ones leave 32000 free.
    text += "; 8000h-FFF9h: " + std::to_string(used) + " bytes used, " + std::to_string(vectors_start - rom_start - used) +
            " free" + end;
    for (int v = 0; v < 3; ++v) {
        std::string name(vector_names[v]);
        name.resize(5, ' ');
        text += "; " + name + " " + hex(vectors_start + static_cast<unsigned>(2 * v), 4) + "h: ";
        // Tested for each vector by itself: a COM file of 4 bytes still has NMI and RESET, and IRQ
        // alone is shown as none.
        if (bytes_.com_size < static_cast<std::size_t>(2 * v + 2)) {
            text += std::string("none (the COM file is too short)") + end;
            continue;
        }
        unsigned target = static_cast<unsigned>(bytes_.com[2 * v] | bytes_.com[2 * v + 1] << 8);
        text += hex(target, 4) + "h";
        for (const program_symbol& symbol : symbols_) {
            // Constants are passed over, since one may happen to equal the target without naming a
            // place.
            if (symbol.label && symbol.value == target) {
                text += " " + symbol.name;
                break;
            }
        }
        if (target < rom_start) {
            text += ", outside 8000h-FFFFh";
        } else if (owner_[target] < 0) {
            text += ", where no source wrote a byte";
        } else {
            text += " (" + place_of_address(target) + ")";
        }
        text += end;
    }
    // Runs of offsets where the same two lines overlap, and program bytes
    // under the vectors, which the image replaces by the vectors.
    bool any = false;
    // place_lines adds a line's overlaps with rising offsets within a span, so the bytes of a run
    // are neighbours in the list: the same two lines at 9000h, 9001h and 9002h give one row for
    // 9000h-9002h.
    for (std::size_t i = 0; i < overlaps_.size();) {
        std::size_t j = i + 1;
        // A run is cut at 106h and 108h, where address_text changes its way of naming: 104h-107h
        // is shown as FFFEh-FFFFh and then as the header word.
        while (j < overlaps_.size() && overlaps_[j].first == overlaps_[i].first &&
               overlaps_[j].second == overlaps_[i].second && overlaps_[j].address == overlaps_[j - 1].address + 1 &&
               overlaps_[j].address != com_vectors_end && overlaps_[j].address != com_head_end) {
            ++j;
        }
        std::string first = address_text(overlaps_[i].address);
        std::string last = address_text(overlaps_[j - 1].address);
        text += "; overlap at " + (first == last ? first : first + "-" + last) + ": " +
                place(placed_[static_cast<std::size_t>(overlaps_[i].first)]) + " and " +
                place(placed_[static_cast<std::size_t>(overlaps_[i].second)]) + end;
        any = true;
        i = j;
    }
    // This looks at lines whose bytes were placed at FFFAh-FFFFh itself. Lines that wrote the
    // vectors at 100h own other offsets and do not appear here.
    for (std::uint32_t a = vectors_start; a < address_count;) {
        if (owner_[a] < 0) {
            ++a;
            continue;
        }
        std::uint32_t b = a;
        while (b + 1 < address_count && owner_[b + 1] == owner_[a]) ++b;
        text += "; program bytes under the vectors at " + hex(a, 4) + "h-" + hex(b, 4) + "h: " +
                place_of_address(a) + end;
        any = true;
        a = b + 1;
    }
    if (!any) text += std::string("; no overlaps") + end;
    return text;
}

void program_check::write_listing(std::FILE* file, const std::string& title) const {
    const char* end = platform::native_line_end;
    // A pass ahead of the output finds the longest place, so that the texts of the sources start
    // in one column.
    std::size_t width = 0;
    for (const program_source& source : sources_) {
        for (const listed_line& line : source.merged.lines) width = std::max(width, place_of(source.map, line).size());
    }
    std::string text = "; " + title + ":";
    for (const program_source& source : sources_) text += " " + source.map.files[0];
    text += end;
    // The rows of each line, from its placed bytes.
    std::size_t next_placed = 0;
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        const program_source& source = sources_[s];
        text += std::string(";") + end + "; " + source.map.files[0] + end;
        for (std::size_t l = 0; l < source.merged.lines.size(); ++l) {
            const listed_line& line = source.merged.lines[l];
            const placed_line* placed = nullptr;
            // placed_ has the order of these two loops, less the lines without bytes, so one
            // counter is enough. It moves on when both source and line match; in another order the
            // rest of the lines would lose their bytes.
            if (next_placed < placed_.size() && placed_[next_placed].source == s && placed_[next_placed].line == l) {
                placed = &placed_[next_placed++];
            }
            std::string place = place_of(source.map, line);
            place.resize(width, ' ');
            // C goes before the level. Levels 1 to 9 show as their digit and higher ones as '+',
            // which keeps the column one character wide.
            char kind = line.included ? 'C' : line.level == 0 ? ' ' : line.level < 10 ? static_cast<char>('0' + line.level) : '+';
            // The line as the user wrote it where the line map has it, else the merged line's own
            // text.
            std::string body = line.entry >= 0 ? source.map.entries[static_cast<std::size_t>(line.entry)].text : line.text;
            // The first row carries the text; further rows, the further bytes.
            std::vector<std::string> rows;
            if (placed != nullptr) {
                for (const placed_line::span& span : placed->spans) {
                    std::uint32_t step = 0;
                    // A span without bytes still gets a row, to show its address: the second
                    // condition lets it in once, and the break at the end of the body stops it.
                    for (std::uint32_t done = 0; done < span.count || (span.count == 0 && done == 0); done += step) {
                        std::uint32_t a = span.start + done;
                        // A row ends where the part of the program that it
                        // shows ends: the vectors, the header word.
                        step = static_cast<std::uint32_t>(bytes_a_row);
                        for (std::uint32_t boundary : {com_vectors_end, com_head_end, rom_start}) {
                            // At 104h a full row would reach 108h, past the end of the vectors at
                            // 106h, so the step becomes 2. The next row starts at 106h and is cut
                            // to 2 again, for the header word.
                            if (span.placed && !span.absolute && a < boundary && a + step > boundary) step = boundary - a;
                        }
                        std::string address;
                        // Unplaced and absolute spans come first, because their start is an offset
                        // in a segment and the range tests below would take it for an x86 offset.
                        if (!span.placed) {
                            address = "????";
                        } else if (span.absolute || (a >= rom_start && a < address_count)) {
                            address = hex(a & 0xFFFF, 4);
                        } else if (a >= com_start && a < com_vectors_end) {
                            address = hex(vectors_start + a - com_start, 4);
                        } else {
                            // The header word ends up here, as do offsets that no image holds:
                            // they have no 6502 address.
                            address = "----";
                        }
                        std::string shown;
                        for (std::uint32_t k = done; k < span.count && k < done + step && !span.absolute; ++k) {
                            // The value comes from the finished program and not from the
                            // assembler's listing, so a row under an overlap shows the bytes that
                            // are really there.
                            int value = span.placed ? byte_at(span.start + k) : -1;
                            if (!shown.empty()) shown += ' ';
                            shown += value < 0 ? ".." : hex(static_cast<unsigned>(value), 2);
                        }
                        shown.resize(3 * bytes_a_row - 1, ' ');
                        rows.push_back(address + "  " + shown);
                        if (span.count == 0) break;
                    }
                }
            }
            // 4 + 2 + 11 = 17 blanks, the width of the address, the gap and four bytes, keep a
            // line without bytes in the same columns.
            if (rows.empty()) rows.push_back(std::string(4 + 2 + 3 * bytes_a_row - 1, ' '));
            text += rows[0] + "  " + kind + " " + place + "  " + body + end;
            for (std::size_t r = 1; r < rows.size(); ++r) {
                std::string row = rows[r];
                while (!row.empty() && row.back() == ' ') row.pop_back();
                text += row + end;
            }
        }
    }
    text += summary();
    std::fwrite(text.data(), 1, text.size(), file);
}

}  // namespace

// Builds a source from its object's name: the line map, the listing, the two merged, and those
// bases that the listing alone settles. place_linked or place_alone fills in the others, which
// finish_program needs.
int load_source(const std::string& named, program_source& source, listing_report& report) {
    source.object = named;
    if (replace_extension(named, line_map_format::extension, source.line_map_name) != 0 ||
        replace_extension(named, line_map_format::listing_extension, source.listing_name) != 0) {
        report.errors.push_back("com2vok: " + named + ": its name is too long\n");
        return -1;
    }
    std::vector<std::string> lines;
    std::string why;
    if (read_lines(source.line_map_name, "the line map of " + named + ", which vokasm -l writes beside its source",
                   lines, report) != 0) {
        return -1;
    }
    // The line map is read before the listing because its stamp is what the listing's labels are
    // tested against.
    if (parse_line_map(lines, source.map, why) != 0) {
        report.errors.push_back("com2vok: " + source.line_map_name + ": " + why + "\n");
        return -1;
    }
    if (read_lines(source.listing_name,
                   "the assembler's listing of " + named + ", which vokasm -l -e keeps, or the assembler's -Fl writes",
                   lines, report) != 0) {
        return -1;
    }
    if (parse_assembler_listing(lines, source.listing, why) != 0) {
        report.errors.push_back("com2vok: " + source.listing_name + ": " + why + "\n");
        return -1;
    }
    // The segments' labels carry the stamp of the conversion that the line
    // map is of: a listing of another conversion has others.
    std::string own_labels = std::string(line_map_format::segment_label_prefix) + source.map.stamp + "_";
    for (const listing_symbol& symbol : source.listing.symbols) {
        // The label is cut to the length of prefix, stamp and underscore, so what follows may
        // differ. A listing without such labels passes this test.
        if (is_segment_label(symbol.name) && !same_name(symbol.name.substr(0, own_labels.size()), own_labels)) {
            report.errors.push_back("com2vok: " + source.listing_name + ": it is the listing of another conversion "
                                    "than the one that wrote " + source.line_map_name +
                                    ": assemble the converted text that vokasm wrote with that line map\n");
            return -1;
        }
    }
    if (merge_source(source.map, source.listing, source.listing_name, source.merged, report) != 0) return -1;
    // no_base stands for not yet known. It stays for a segment that no label places, and
    // place_lines then writes its note.
    source.bases.assign(source.merged.segments.size(), no_base);
    for (const listing_segment& segment : source.listing.segments) {
        int index = segment_named(source, segment.name);
        // An absolute segment is settled here from the listing. One that the merged lines do not
        // use has no index and is passed over.
        if (index >= 0 && segment.absolute) source.bases[static_cast<std::size_t>(index)] = absolute_segment;
    }
    return 0;
}

// The modules come in the linker's order, which so becomes the order of the sources in the
// listing. One labelled module that fails to load ends the whole with -1.
int place_linked(std::vector<program_source>& sources, const std::vector<map_module>& modules,
                 listing_report& report) {
    sources.clear();
    for (const map_module& module : modules) {
        bool labelled = std::any_of(module.symbols.begin(), module.symbols.end(),
                                    [](const map_symbol& symbol) { return is_segment_label(symbol.name); });
        // Passed over before its line map and listing are looked for, so an object that vokasm did
        // not convert needs neither.
        if (!labelled) {
            report.notes.push_back("com2vok: note: " + module.object +
                                   " holds no label of vokasm -l: its lines are not listed\n");
            continue;
        }
        program_source source;
        if (load_source(module.object, source, report) != 0) return -1;
        for (const listing_symbol& symbol : source.listing.symbols) {
            if (!is_segment_label(symbol.name)) continue;
            int segment = segment_named(source, symbol.segment);
            auto found = std::find_if(module.symbols.begin(), module.symbols.end(),
                                      [&](const map_symbol& linked) { return same_name(linked.name, symbol.name); });
            // A label that the linker's map lacks tells nothing, but another label of the same
            // segment may still give the base.
            if (segment < 0 || found == module.symbols.end()) continue;
            // The label's final address less its offset in the segment: 8014h - 14h = 8000h, which
            // then holds for the segment's other bytes too.
            long long base = static_cast<long long>(found->address) - symbol.value;
            long long& known = source.bases[static_cast<std::size_t>(segment)];
            // The first label sets the base and later ones in the segment must give the same:
            // offsets 14h and 20h at 8014h and 8020h both give 8000h.
            if (known != no_base && known != base) {
                report.errors.push_back("com2vok: " + source.listing_name + ": the labels of vokasm -l in segment " +
                                        symbol.segment + " disagree with the linker's map on where it went\n");
                return -1;
            }
            if (known != absolute_segment) known = base;
        }
        sources.push_back(std::move(source));
    }
    if (sources.empty()) {
        report.errors.push_back("com2vok: the linker's map names no object of vokasm -l\n");
        return -1;
    }
    return 0;
}

// For a program without a linker's map: bytes may stand in one segment, whose offsets then serve
// as x86 offsets. load_source must have filled `bases` before.
int place_alone(program_source& source, listing_report& report) {
    int with_bytes = -1;
    for (const listed_line& line : source.merged.lines) {
        for (const byte_run& run : line.runs) {
            // Bytes in an absolute segment, or in none, do not count as a second segment.
            if (run.segment < 0 || source.bases[static_cast<std::size_t>(run.segment)] == absolute_segment) continue;
            if (with_bytes >= 0 && with_bytes != run.segment) {
                report.errors.push_back("com2vok: " + source.listing_name + ": the program has bytes in segments " +
                                        source.merged.segments[static_cast<std::size_t>(with_bytes)] + " and " +
                                        source.merged.segments[static_cast<std::size_t>(run.segment)] +
                                        ", which -bin lays out one behind the other: link it, and give com2vok "
                                        "the linker's map (--map=)\n");
                return -1;
            }
            with_bytes = run.segment;
        }
    }
    for (long long& base : source.bases) {
        // Left at no_base, the segment's bytes would be listed without addresses. The mark of an
        // absolute segment stays.
        if (base == no_base) base = 0;
    }
    return 0;
}

void finish_program(const std::vector<program_source>& sources, const program_bytes& bytes,
                    const listing_files& files, const std::string& title, listing_report& report) {
    program_check check(sources, bytes, report);
    // Has to run before the writers, which use its placed lines and sorted symbols. The checks and
    // their notes come even when no output file is given.
    check.run();
    if (files.list != nullptr) check.write_listing(files.list, title);
    if (files.labels != nullptr) write_vice_labels(files.labels, check.symbols());
    if (files.symbols != nullptr) write_symbol_list(files.symbols, check.symbols());
}
