// SPDX-License-Identifier: MIT
#include "image_format.h"

namespace {

// Every record starts all zero; only its non-zero fields are set.
template <std::size_t size>
std::array<std::uint8_t, size> make_chunk(std::uint16_t type) {
    std::array<std::uint8_t, size> record{};
    put_le16(record.data(), 0, type);
    return record;
}

}  // namespace

program_record make_program_record() {
    auto record = make_chunk<program_record_size>(program_chunk_type);
    // The size also counts the image that follows the record: 269 + 32768 = 33037 (810Dh), though
    // only 269 bytes are built here.
    put_le32(record.data(), 2, static_cast<std::uint32_t>(program_chunk_size));
    put_le16(record.data(), 6, 0x0001);
    put_le16(record.data(), 8, 0x0000);
    put_le16(record.data(), 10, 0xFFFF);
    return record;
}

startup_record make_startup_record(const vector_block& vectors) {
    auto record = make_chunk<startup_record_size>(startup_chunk_type);
    put_le32(record.data(), 2, startup_record_size);
    record[10] = 0xFF;
    // Vectors 11 22 34 82 55 66 put 34h at offset 11 and 82h at offset 12, still low byte first.
    record[11] = vectors[2];  // the RESET vector, low byte first
    record[12] = vectors[3];
    // Together with the next call this sets offsets 17-20; 13-16 and 21-26 keep their zeros.
    put_le16(record.data(), 17, 0xFFFF);
    put_le16(record.data(), 19, 0xFFFF);
    return record;
}

header_word_record make_header_word_record() {
    auto record = make_chunk<header_word_record_size>(header_word_chunk_type);
    put_le32(record.data(), 2, header_word_record_size);
    return record;
}

end_record make_end_record() {
    auto record = make_chunk<end_record_size>(end_chunk_type);
    // The head is the whole chunk, so a walk by sizes steps from 8130h to 8136h, the length of the
    // file.
    put_le32(record.data(), 2, end_record_size);
    return record;
}
