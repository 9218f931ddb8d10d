// SPDX-License-Identifier: MIT
#include "com2vok.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "com_conversion.h"
#include "console.h"
#include "files.h"
#include "image_output.h"
#include "number_text.h"
#include "stop_signals.h"

namespace {

// The usage text is also the program's only banner.
constexpr std::string_view usage_text =
    "COM to VOK converter  Ver0.10  by pelko\n"
    "usage: com2vok [vok] [com]\n";
constexpr std::string_view cannot_open_message = "Cannot open '%s'\n";

// What com2vok says beyond its messages above, on standard error.
constexpr std::string_view short_com_note =
    "%s: note: it has only %s of the 8 bytes that hold the vectors and the header word; the others count as zero\n";
constexpr std::string_view reset_outside_note =
    "%s: note: the RESET vector is %sh, outside 8000h-FFFFh; a raw image with its 100h bytes in front, or a COM "
    "file from JWlink's \"format dos com\", looks like this\n";
constexpr std::string_view zero_tail_note =
    "%s: note: it is longer than FF00h bytes; the bytes past the 6502 address FFFFh are all zero and are dropped\n";
constexpr std::string_view is_com_file_message = "com2vok: %s: it is the COM file itself\n";
constexpr std::string_view not_an_image_message =
    "com2vok: %s: it exists and is not an image file (an image file begins with 02h 00h); it stays as it is\n";
constexpr std::string_view unreadable_com_message = "com2vok: '%s' could not be read (%s); no image was written\n";
constexpr std::string_view incomplete_image_message = "com2vok: '%s' could not be written completely (%s)\n";
constexpr std::string_view bytes_lost_message =
    "com2vok: '%s' goes on past the 6502 address FFFFh (COM offset FEFFh) with bytes that are not zero, the first "
    "at COM offset %sh, which the image cannot hold; nothing was written\n";
constexpr std::string_view vectors_differ_message =
    "com2vok: '%s' holds the %s vector %sh at the 6502 address %sh (COM offset %sh), but the image takes the "
    "vectors from COM offsets 0-5 (x86 offset 100h), where it is %sh; write them there, as the examples do "
    "(org 100h, then dw for NMI, RESET, IRQ and the header word); nothing was written\n";

constexpr std::string_view version_text = "com2vok 0.10\n";
constexpr std::string_view help_text =
    "usage: com2vok IMAGE-FILE COM-FILE\n"
    "\n"
    "Writes the VOK image file IMAGE-FILE (33078 bytes) from COM-FILE, the COM\n"
    "file linked from the objects of a 6502 program: the 32 KB for the 6502\n"
    "addresses 8000h-FFFFh (COM offsets 7F00h-FEFFh) with the NMI, RESET and\n"
    "IRQ vectors from COM offsets 0-5 in their last six bytes, a start-up record\n"
    "with the reset address, and the header word from COM offsets 6-7.\n"
    "\n"
    "An existing IMAGE-FILE is replaced only when it is empty or an image file.\n"
    "It takes its name only once it is whole. COM-FILE may be a pipe. A COM file\n"
    "with bytes past FFFFh that are not zero, or with vectors at FFFAh-FFFFh\n"
    "other than those at its start, is refused.\n"
    "\n"
    "  --help      this text\n"
    "  --version   the program's name and version\n"
    "\n"
    "The chain: vokasm -e converts and assembles each source, the linker makes\n"
    "the COM file, com2vok makes the image. See the manual page: man com2vok.\n";

// The bytes at the start of every image file: the program chunk's type.
constexpr std::uint8_t image_start[2] = {0x02, 0x00};

// An existing plain file is replaced only when it is empty or begins as
// every image file does: a COM file or a source named by mistake survives
// swapped arguments. A name that leads to no plain file (a new name, a
// device) may always be written.
bool may_replace(const char* image_name) {
    if (platform::kind_of_file(image_name) != platform::file_kind::plain) return true;
    // A plain file that cannot be read cannot be shown to be an image.
    std::FILE* file = platform::open_for_reading(image_name);
    if (file == nullptr) return false;
    std::uint8_t bytes[2];
    std::size_t count = std::fread(bytes, 1, sizeof bytes, file);
    bool readable = std::ferror(file) == 0;
    std::fclose(file);
    return readable && (count == 0 || (count == 2 && std::memcmp(bytes, image_start, 2) == 0));
}

// The hexadecimal digits of a COM offset, at least four.
platform::number_text offset_text(std::uint64_t offset) {
    int width = 4;
    while (width < 16 && (offset >> (4 * width)) != 0) ++width;
    return platform::number_text(offset, width);
}

// The notes on a COM file that will not make the image that its maker
// meant.
void note_findings(std::string_view com_name, const com_findings& findings) {
    const std::uint8_t* head = findings.head.data();
    if (findings.head_size < 8) {
        platform::error_write(short_com_note, {com_name, platform::number_text(static_cast<long long>(findings.head_size)).view()});
    } else {
        unsigned reset = vector_word(head, 1);
        if (reset < 0x8000) platform::error_write(reset_outside_note, {com_name, platform::number_text(reset, 4).view()});
    }
    if (findings.longer_than_image && findings.first_lost_byte == 0) platform::error_write(zero_tail_note, {com_name});
}

// Says why the COM file cannot make its image, if it cannot: bytes past
// FFFFh or vectors at FFFAh-FFFFh that the image would lose. Gives 0 when
// it can, -1 after saying why not.
int check_findings(std::string_view com_name, const com_findings& findings) {
    int vector = differing_vector(findings);
    if (findings.first_lost_byte == 0 && vector < 0) return 0;
    // The notes first: a RESET vector outside the program tells why.
    note_findings(com_name, findings);
    if (findings.first_lost_byte != 0) {
        platform::error_write(bytes_lost_message, {com_name, offset_text(findings.first_lost_byte).view()});
        return -1;
    }
    unsigned offset = static_cast<unsigned>(vector) * 2;
    platform::error_write(vectors_differ_message,
                          {com_name, vector_names[static_cast<std::size_t>(vector)],
                           platform::number_text(vector_word(findings.program_vectors.data(), vector), 4).view(),
                           platform::number_text(vectors_address + offset, 4).view(),
                           platform::number_text(vectors_com_offset + offset, 4).view(),
                           platform::number_text(vector_word(findings.head.data(), vector), 4).view()});
    return -1;
}

// Says why `name` could not be used, with the system's reason.
void say_reason(std::string_view name, int reason) { platform::say_reason("com2vok", name, reason); }

int run(int argument_count, const char* const* arguments) {
    for (int i = 1; i < argument_count && i < 3; ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--help") {
            platform::console_write(help_text);
            return 0;
        }
        if (argument == "--version") {
            platform::console_write(version_text);
            return 0;
        }
    }
    if (argument_count < 3) {
        platform::console_write(usage_text);
        return 1;
    }
    const char* image_name = arguments[1];
    const char* com_name = arguments[2];

    // The COM file first: when it is missing, an existing image file stays
    // as it was.
    errno = 0;
    std::FILE* com = platform::open_for_reading(com_name);
    if (com == nullptr) {
        int reason = errno;
        platform::console_write(cannot_open_message, {com_name});
        say_reason(com_name, reason);
        return 1;
    }
    // Creating the image file would empty the COM file before it is read.
    bool is_com_file = platform::same_file(image_name, com_name);
    if (is_com_file || !may_replace(image_name)) {
        std::fclose(com);
        platform::console_write(cannot_open_message, {image_name});
        platform::error_write(is_com_file ? is_com_file_message : not_an_image_message, {image_name});
        return 1;
    }
    image_output image;
    if (open_image(image_name, image) != 0) {
        int reason = errno;
        std::fclose(com);
        platform::console_write(cannot_open_message, {image_name});
        say_reason(image_name, reason);
        return 1;
    }

    com_findings findings;
    errno = 0;
    int read = write_image(com, image.file, findings);
    int read_reason = errno;
    std::fclose(com);
    if (read != 0) {
        // What was written is no image of the COM file: the earlier image,
        // if any, stays.
        abandon_image(image);
        platform::error_write(unreadable_com_message, {com_name, platform::reason_text(read_reason)});
        return 1;
    }
    if (check_findings(com_name, findings) != 0) {
        abandon_image(image);
        return 1;
    }
    if (finish_image(image_name, image) != 0) {
        platform::error_write(incomplete_image_message, {image_name, platform::reason_text(errno)});
        return 1;
    }
    note_findings(com_name, findings);
    return 0;
}

}  // namespace

int run_com2vok(int argument_count, const char* const* arguments) {
    platform::prepare_standard_output();
    platform::catch_stop_signals();
    int status = run(argument_count, arguments);
    std::fflush(stdout);
    return status;
}
