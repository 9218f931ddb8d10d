#include "com_conversion.h"

#include <algorithm>
#include <cstring>

#include "image_format.h"

namespace {

// Where the parts of the program come from in the COM file, whose byte at
// offset X is loaded at x86 offset 100h + X.
constexpr long vector_block_com_offset = 0;
constexpr long header_word_com_offset = 6;
constexpr long program_image_com_offset = 0x8000 - 0x100;

// Reads up to `size` bytes from `offset` on; whatever the file does not hold
// stays zero. Gives the count read.
std::size_t read_at(std::FILE* com, long offset, std::uint8_t* buffer, std::size_t size) {
    std::memset(buffer, 0, size);
    std::fseek(com, offset, SEEK_SET);
    return std::fread(buffer, 1, size, com);
}

template <std::size_t size>
void write_record(std::FILE* image, const std::array<std::uint8_t, size>& record) {
    std::fwrite(record.data(), 1, record.size(), image);
}

}  // namespace

void write_image(std::FILE* com, std::FILE* image) {
    vector_block vectors{};
    read_at(com, vector_block_com_offset, vectors.data(), vectors.size());

    write_record(image, make_program_record());

    // Copy phase: blocks as long as the COM file yields bytes; a short block
    // is padded with zero bytes.
    std::array<std::uint8_t, block_size> block;
    std::size_t n = 0;
    std::fseek(com, program_image_com_offset, SEEK_SET);
    for (; n < block_count; ++n) {
        std::size_t count = std::fread(block.data(), 1, block.size(), com);
        if (count == 0) break;
        std::fill(block.begin() + static_cast<long>(count), block.end(), std::uint8_t{0});
        if (n == block_count - 1) std::copy(vectors.begin(), vectors.end(), block.begin() + vector_offset_in_last_block);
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
    read_at(com, header_word_com_offset, header.data() + header_word_offset, 2);
    write_record(image, header);

    write_record(image, make_end_record());
}
