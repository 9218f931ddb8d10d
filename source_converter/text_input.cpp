#include "text_input.h"

namespace {

constexpr char carriage_return = '\r';
constexpr char end_of_file_mark = '\x1A';  // Ctrl-Z

long read_from_file(void* context, char* buffer, std::size_t capacity) {
    auto* file = static_cast<std::FILE*>(context);
    std::size_t count = std::fread(buffer, 1, capacity, file);
    if (count == 0 && std::ferror(file)) return -1;
    return static_cast<long>(count);
}

// Refills the buffer. Gives false at the end of the data or after a failure
// (`failed` says which).
bool refill(text_reader& reader, bool& failed) {
    reader.position = 0;
    reader.end = 0;
    long count = reader.source.read(reader.source.context, reader.buffer.data(), reader.buffer.size());
    if (count <= 0) {
        reader.finished = true;
        failed = count < 0;
        return false;
    }
    reader.end = static_cast<std::size_t>(count);
    return true;
}

}  // namespace

byte_source file_byte_source(std::FILE* file) { return {read_from_file, file}; }

void open_reader(text_reader& reader, byte_source source) {
    reader.source = source;
    reader.position = 0;
    reader.end = 0;
    reader.finished = false;
}

read_result read_input_line(text_reader& reader, input_line& line) {
    line.length = 0;
    bool failed = false;
    while (!reader.finished && line.length < max_input_line) {
        if (reader.position == reader.end && !refill(reader, failed)) break;
        char c = reader.buffer[reader.position++];
        if (c == carriage_return) continue;
        if (c == end_of_file_mark) {
            reader.finished = true;
            break;
        }
        line.text[line.length++] = c;
        if (c == '\n') break;
    }
    line.text[line.length] = '\0';
    if (failed) {
        line.length = 0;
        return read_result::failure;
    }
    return line.length == 0 ? read_result::end_of_text : read_result::line;
}
