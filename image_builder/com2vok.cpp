// SPDX-License-Identifier: MIT
#include "com2vok.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "com_conversion.h"
#include "console.h"
#include "platform.h"

namespace {

// The usage text is also the program's only banner.
constexpr std::string_view usage_text =
    "COM to VOK converter  Ver0.10  by pelko\n"
    "usage: com2vok [vok] [com]\n";
constexpr std::string_view cannot_open_message = "Cannot open '%s'\n";
// Failures that have no message of their own on standard output: one line
// on standard error each.
constexpr std::string_view read_failed_message = "com2vok: '%s' could not be read; no image was written\n";
constexpr std::string_view write_failed_message = "com2vok: '%s' could not be written completely\n";

// An existing plain file is replaced only when it is empty or begins as
// every image file does, with the program chunk's type (02h 00h): a COM
// file or a source named by mistake survives swapped arguments. A name that
// leads to no plain file (a new name, a device) may always be written.
bool may_replace(const char* image_name) {
    std::uint8_t bytes[2];
    platform::file_start start = platform::read_start_of_file(image_name, bytes, sizeof bytes);
    if (!start.is_plain_file) return true;
    // A plain file that cannot be read cannot be shown to be an image.
    if (!start.readable) return false;
    return start.count == 0 || (start.count == 2 && bytes[0] == 0x02 && bytes[1] == 0x00);
}

int run(int argument_count, const char* const* arguments) {
    if (argument_count < 3) {
        console_write(usage_text);
        return 1;
    }
    const char* image_name = arguments[1];
    const char* com_name = arguments[2];

    // The COM file first: when it is missing, an existing image file stays
    // as it was.
    std::FILE* com = platform::open_for_reading(com_name);
    if (com == nullptr) {
        console_write_with_text(cannot_open_message, com_name);
        return 1;
    }
    // Creating the image file would empty the COM file before it is read.
    if (platform::same_file(image_name, com_name) || !may_replace(image_name)) {
        std::fclose(com);
        console_write_with_text(cannot_open_message, image_name);
        return 1;
    }
    std::FILE* image = platform::open_for_writing(image_name);
    if (image == nullptr) {
        std::fclose(com);
        console_write_with_text(cannot_open_message, image_name);
        return 1;
    }

    image_status status = write_image(com, image);
    std::fclose(com);
    // Closing writes out what is still buffered: a full disk shows here.
    bool failed = std::ferror(image) != 0;
    if (std::fclose(image) != 0) failed = true;
    if (status == image_status::read_failed) {
        // What was written is no image of the COM file: it must not be
        // taken for one.
        platform::delete_plain_file(image_name);
        error_write_with_text(read_failed_message, com_name);
        return 1;
    }
    if (failed) {
        error_write_with_text(write_failed_message, image_name);
        return 1;
    }
    return 0;
}

}  // namespace

int run_com2vok(int argument_count, const char* const* arguments) {
    platform::prepare_standard_output();
    int status = run(argument_count, arguments);
    std::fflush(stdout);
    return status;
}
