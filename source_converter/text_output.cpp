// SPDX-License-Identifier: MIT
#include "text_output.h"

#include <cstring>

#include "console.h"
#include "files.h"

namespace {

void write_bytes(text_writer& writer, std::size_t size) {
    if (size == 0 || writer.failed) return;
    if (std::fwrite(writer.buffer.data(), 1, size, writer.file) != size) writer.failed = true;
    writer.written += size;
}

}  // namespace

void open_writer(text_writer& writer, std::FILE* file) {
    writer.file = file;
    writer.used = 0;
    writer.failed = false;
    writer.written = 0;
    writer.in_place = false;
    writer.reads_itself = false;
    // The file that it writes, where that is a plain file.
    platform::file_version version = platform::version_of_open(file);
    writer.identified = version.exists;
    writer.device = version.device;
    writer.index = version.index;
    // The whole buffer is written to the first time, so that the memory of
    // a conversion is the same for every source and does not grow while it
    // runs. The pages stay taken for the next sources.
    if (!writer.buffer_taken) std::memset(writer.buffer.data(), 0, writer.buffer.size());
    writer.buffer_taken = true;
    // Our own buffer does the buffering; a second one in the C library would
    // only copy every byte once more.
    std::setvbuf(file, nullptr, _IONBF, 0);
}

void write_block(text_writer& writer) {
    write_bytes(writer, writer_buffer_size);
    writer.used -= writer_buffer_size;
    std::memcpy(writer.buffer.data(), writer.buffer.data() + writer_buffer_size, writer.used);
}

void write_text(text_writer& writer, std::string_view text) {
    while (!text.empty()) {
        std::string_view piece = text.substr(0, writer_piece);
        text.remove_prefix(piece.size());
        char* to = line_space(writer);
        std::size_t size = 0;
        for (char c : piece) size = platform::append_dos_char(to, size, c);
        commit_line(writer, size);
    }
}

int close_writer(text_writer& writer) {
    write_bytes(writer, writer.used);
    writer.used = 0;
    bool failed = writer.failed || std::ferror(writer.file) != 0;
    if (!failed && writer.in_place && platform::cut_to_length(writer.file, writer.written) != 0) failed = true;
    if (std::fclose(writer.file) != 0) failed = true;
    writer.file = nullptr;
    return failed ? -1 : 0;
}

void abandon_writer(text_writer& writer) {
    std::fclose(writer.file);
    writer.file = nullptr;
    writer.used = 0;
}
