// SPDX-License-Identifier: MIT
#include "com_conversion.h"

#include <algorithm>
#include <cstring>

#include "image_format.h"

namespace {

// Where the parts of the program come from in the COM file, whose byte at
// offset X is loaded at x86 offset 100h + X: the vectors and the header word
// in its first eight bytes, the program image from 7F00h on.
constexpr std::size_t com_head_size = 8;
constexpr std::size_t header_word_com_offset = 6;
constexpr std::size_t program_image_com_offset = 0x8000 - 0x100;

// Reads up to `size` bytes; whatever the file does not hold stays zero.
// Gives the count read, or -1 when the read failed.
long read_block(std::FILE* com, std::uint8_t* buffer, std::size_t size) {
    std::memset(buffer, 0, size);
    std::size_t count = std::fread(buffer, 1, size, com);
    if (count < size && std::ferror(com)) return -1;
    return static_cast<long>(count);
}

template <std::size_t size>
void write_record(std::FILE* image, const std::array<std::uint8_t, size>& record) {
    std::fwrite(record.data(), 1, record.size(), image);
}

}  // namespace

int write_image(std::FILE* com, std::FILE* image, com_findings& findings) {
    std::array<std::uint8_t, com_head_size> head;
    long head_count = read_block(com, head.data(), head.size());
    if (head_count < 0) return -1;
    findings.head_size = static_cast<std::size_t>(head_count);
    findings.head = head;
    vector_block vectors;
    std::copy_n(head.begin(), vectors.size(), vectors.begin());

    write_record(image, make_program_record());

    // Pass over the COM bytes up to the program image.
    std::array<std::uint8_t, block_size> block;
    bool at_end = static_cast<std::size_t>(head_count) < head.size();
    for (std::size_t offset = com_head_size; !at_end && offset < program_image_com_offset;) {
        std::size_t size = std::min(block.size(), program_image_com_offset - offset);
        long count = read_block(com, block.data(), size);
        if (count < 0) return -1;
        at_end = static_cast<std::size_t>(count) < size;
        offset += size;
    }

    // Copy phase: blocks as long as the COM file yields bytes; a short block
    // is padded with zero bytes.
    std::size_t n = 0;
    for (; !at_end && n < block_count; ++n) {
        long count = read_block(com, block.data(), block.size());
        if (count < 0) return -1;
        if (count == 0) break;
        at_end = static_cast<std::size_t>(count) < block.size();
        if (n == block_count - 1) {
            auto hidden = block.begin() + vector_offset_in_last_block;
            findings.vectors_hide_bytes = std::any_of(hidden, block.end(), [](std::uint8_t b) { return b != 0; });
            std::copy(vectors.begin(), vectors.end(), hidden);
            // One byte more tells whether the COM file goes on past the
            // image; it is not used.
            std::uint8_t beyond = 0;
            findings.longer_than_image = !at_end && read_block(com, &beyond, 1) == 1;
        }
        std::fwrite(block.data(), 1, block.size(), image);
    }
    // Fill phase: zero blocks up to the end of the image, the vectors in the
    // last one.
    block.fill(0);
    for (; n < block_count; ++n) {
        if (n == block_count - 1) std::copy(vectors.begin(), vectors.end(), block.begin() + vector_offset_in_last_block);
        std::fwrite(block.data(), 1, block.size(), image);
    }

    write_record(image, make_startup_record(vectors));

    header_word_record header = make_header_word_record();
    std::copy_n(head.begin() + header_word_com_offset, 2, header.begin() + header_word_offset);
    write_record(image, header);

    write_record(image, make_end_record());
    return 0;
}
