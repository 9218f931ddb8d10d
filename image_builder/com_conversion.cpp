// SPDX-License-Identifier: MIT
#include "com_conversion.h"

#include <algorithm>
#include <cstring>

namespace {

// Where the parts of the program come from in the COM file, whose byte at
// offset X is loaded at x86 offset 100h + X: the vectors and the header word
// in its first eight bytes, the program image from 7F00h on.
constexpr std::size_t com_head_size = 8;
constexpr std::size_t header_word_com_offset = 6;
constexpr std::size_t program_image_com_offset = 0x8000 - 0x100;
static_assert(program_image_com_offset + program_image_size == com_offset_past_image);
static_assert(com_offset_past_image - vector_block_size == vectors_com_offset);
static_assert(0x10000 - vector_block_size == vectors_address);

using block_bytes = std::array<std::uint8_t, block_size>;

// Reads up to `size` bytes; whatever the file does not hold stays zero.
// Gives the count read, or -1 when the read failed.
long read_block(std::FILE* com, std::uint8_t* buffer, std::size_t size) {
    std::memset(buffer, 0, size);
    std::size_t count = std::fread(buffer, 1, size, com);
    if (count < size && std::ferror(com)) return -1;
    return static_cast<long>(count);
}

// Adds what a read gave from COM offset `offset` on to the copy, if any.
void copy_read(com_copy* copy, std::size_t offset, const std::uint8_t* bytes, long count) {
    if (copy == nullptr || count <= 0 || offset >= copy->bytes.size()) return;
    std::size_t size = std::min(static_cast<std::size_t>(count), copy->bytes.size() - offset);
    std::copy_n(bytes, size, copy->bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    copy->size = std::max(copy->size, offset + size);
}

template <std::size_t size>
void write_record(std::FILE* image, const std::array<std::uint8_t, size>& record) {
    std::fwrite(record.data(), 1, record.size(), image);
}

// Block `index` of the program image, with the vectors over the last six
// bytes of the last one, to the image file and the ROM outputs.
void write_program_block(std::FILE* image, const rom_outputs& rom, std::size_t index, block_bytes& block,
                         const vector_block& vectors) {
    if (index == block_count - 1) std::copy(vectors.begin(), vectors.end(), block.begin() + vector_offset_in_last_block);
    std::fwrite(block.data(), 1, block.size(), image);
    write_rom_block(rom, index, block);
}

// Reads what the COM file holds past FEFFh, up to its end or its first byte
// that is not zero, whose offset goes into `findings`. Gives 0, or -1 when a
// read failed.
int look_past_image(std::FILE* com, block_bytes& block, com_findings& findings) {
    std::uint64_t offset = com_offset_past_image;
    for (;;) {
        long count = read_block(com, block.data(), block.size());
        if (count < 0) return -1;
        if (count == 0) return 0;
        findings.longer_than_image = true;
        auto end = block.begin() + count;
        auto lost = std::find_if(block.begin(), end, [](std::uint8_t b) { return b != 0; });
        if (lost != end) {
            findings.first_lost_byte = offset + static_cast<std::uint64_t>(lost - block.begin());
            return 0;
        }
        offset += static_cast<std::uint64_t>(count);
        if (static_cast<std::size_t>(count) < block.size()) return 0;
    }
}

}  // namespace

int write_image(std::FILE* com, std::FILE* image, com_findings& findings, const rom_outputs& rom, com_copy* copy) {
    std::array<std::uint8_t, com_head_size> head;
    long head_count = read_block(com, head.data(), head.size());
    if (head_count < 0) return -1;
    copy_read(copy, 0, head.data(), head_count);
    findings.head_size = static_cast<std::size_t>(head_count);
    findings.head = head;
    vector_block vectors;
    std::copy_n(head.begin(), vectors.size(), vectors.begin());

    write_record(image, make_program_record());

    // Pass over the COM bytes up to the program image.
    block_bytes block;
    bool at_end = static_cast<std::size_t>(head_count) < head.size();
    for (std::size_t offset = com_head_size; !at_end && offset < program_image_com_offset;) {
        std::size_t size = std::min(block.size(), program_image_com_offset - offset);
        long count = read_block(com, block.data(), size);
        if (count < 0) return -1;
        copy_read(copy, offset, block.data(), count);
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
        copy_read(copy, program_image_com_offset + n * block_size, block.data(), count);
        at_end = static_cast<std::size_t>(count) < block.size();
        if (n == block_count - 1) {
            std::copy_n(block.begin() + vector_offset_in_last_block, vector_block_size, findings.program_vectors.begin());
        }
        write_program_block(image, rom, n, block, vectors);
    }
    if (!at_end && n == block_count && look_past_image(com, block, findings) != 0) return -1;

    // Fill phase: zero blocks up to the end of the image, the vectors in the
    // last one.
    for (; n < block_count; ++n) {
        block.fill(0);
        write_program_block(image, rom, n, block, vectors);
    }
    finish_rom(rom);

    write_record(image, make_startup_record(vectors));

    header_word_record header = make_header_word_record();
    std::copy_n(head.begin() + header_word_com_offset, 2, header.begin() + header_word_offset);
    write_record(image, header);

    write_record(image, make_end_record());
    return 0;
}

int differing_vector(const com_findings& findings) {
    for (int v = 0; v < static_cast<int>(vector_names.size()); ++v) {
        unsigned own = vector_word(findings.program_vectors.data(), v);
        if (own != 0 && own != vector_word(findings.head.data(), v)) return v;
    }
    return -1;
}
