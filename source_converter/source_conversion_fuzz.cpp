// SPDX-License-Identifier: MIT
// Fuzz target: a whole conversion of arbitrary bytes (NUL, Ctrl-Z, CR, bytes
// above 7Fh, long lines, open quotes). The first byte sets the word form,
// how many bytes each read of the source yields, so that lines cross the
// reader's refills in every way, and with its top bit the line map of -l.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "line_conversion.h"
#include "output_forms.h"
#include "scripted_source.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    translation_options options{static_cast<instruction_set>((data[0] >> 1) % instruction_set_count),
                                (data[0] & 1) != 0, (data[0] & 0x80) != 0};
    std::size_t pieces[] = {1, 7, 255, 256, 4096, reader_buffer_size};
    scripted_source source{{reinterpret_cast<const char*>(data + 1), size - 1}, pieces[(data[0] >> 1) % 6]};

    // A real file: the writer makes its stream unbuffered, which a memory
    // stream does not allow.
    std::FILE* stream = std::tmpfile();
    check(stream != nullptr);
    int descriptor = dup(fileno(stream));
    static source_line_reader reader;
    static text_writer writer;
    static source_notes notes;
    static line_map_file map;
    bool listed = (data[0] & 0x80) != 0;
    if (listed) open_line_map(map, std::tmpfile(), options.set, 0x1A2B3C4D);
    begin_notes(notes, "conversion.asm");
    open_source_lines(reader, byte_source_of(source));
    open_writer(writer, stream);
    check(convert_lines(reader, writer, notes, options, nullptr, listed ? &map : nullptr) == outcome::done);
    check(close_writer(writer) == 0);
    if (listed) check(close_line_map(map) == 0);
    static char output[2 * 1024 * 1024];
    std::size_t output_size = static_cast<std::size_t>(pread(descriptor, output, sizeof output, 0));
    close(descriptor);

    // The text that counts: everything before the first Ctrl-Z, without CRs.
    std::string_view input = source.bytes;
    input = input.substr(0, input.find('\x1A'));
    // A UTF-8 byte-order mark in front of the first line is no text of it.
    if (input.starts_with("\xEF\xBB\xBF")) input.remove_prefix(3);
    std::size_t characters = 0;
    std::size_t lines = 0;
    std::size_t line_feeds = 0;
    std::size_t in_line = 0;
    for (char c : input) {
        if (c == '\r') continue;
        ++characters;
        ++in_line;
        if (c == '\n') {
            ++lines;
            ++line_feeds;
            in_line = 0;
        }
    }
    lines += in_line != 0;

    std::string_view text(output, output_size);
    // DOS text: every line feed comes with its carriage return, and nothing
    // else produces one; no NUL and no Ctrl-Z get through.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') check(i > 0 && text[i - 1] == '\r');
        if (text[i] == '\r') check(i + 1 < text.size() && text[i + 1] == '\n');
        check(text[i] != '\0' && text[i] != '\x1A');
    }
    // No source line grows beyond the longest translation, then line feeds
    // double.
    check(text.size() <= 2 * (characters + max_result_length * lines));
    // Every source line is one line of the output or more: none vanishes
    // (into a comment after a NUL), and a long one is not cut in pieces that
    // could turn into code. A translated line holds few line ends.
    std::size_t line_ends = 0;
    for (char c : text) line_ends += c == '\n';
    check(line_ends >= line_feeds);
    // With -l a line may take the location line in front of it or the two
    // lines of a segment's label behind it; and every line read is an entry.
    check(line_ends <= (max_result_line_feeds + (listed ? 2 : 0)) * lines);
    if (listed) check(map.entries >= lines);
    return 0;
}
