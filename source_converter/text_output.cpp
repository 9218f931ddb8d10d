#include "text_output.h"

#include <cstring>

namespace {

void flush_buffer(text_writer& writer) {
    if (writer.used != 0 && std::fwrite(writer.buffer.data(), 1, writer.used, writer.file) != writer.used) {
        writer.failed = true;
    }
    writer.used = 0;
}

}  // namespace

void open_writer(text_writer& writer, std::FILE* file) {
    writer.file = file;
    writer.used = 0;
    writer.failed = false;
    // Our own buffer does the buffering; a second one in the C library would
    // only copy every byte once more.
    std::setvbuf(file, nullptr, _IONBF, 0);
}

void write_text(text_writer& writer, std::string_view text) {
    while (!text.empty()) {
        // Copy the run up to the next line feed in one piece, then the CR LF.
        const void* found = std::memchr(text.data(), '\n', text.size());
        std::size_t run = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                                : text.size();
        while (run != 0) {
            if (writer.used == writer.buffer.size()) flush_buffer(writer);
            std::size_t room = writer.buffer.size() - writer.used;
            std::size_t piece = run < room ? run : room;
            std::memcpy(writer.buffer.data() + writer.used, text.data(), piece);
            writer.used += piece;
            text.remove_prefix(piece);
            run -= piece;
        }
        if (found) {
            if (writer.buffer.size() - writer.used < 2) flush_buffer(writer);
            writer.used = append_dos_char(writer.buffer.data(), writer.used, '\n');
            text.remove_prefix(1);
        }
    }
}

int close_writer(text_writer& writer) {
    flush_buffer(writer);
    bool failed = writer.failed || std::ferror(writer.file) != 0;
    if (std::fclose(writer.file) != 0) failed = true;
    writer.file = nullptr;
    return failed ? -1 : 0;
}
