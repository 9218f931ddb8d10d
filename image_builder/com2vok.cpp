#include "com2vok.h"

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
    if (platform::same_file(image_name, com_name)) {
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

    write_image(com, image);
    std::fclose(com);
    // Closing writes out what is still buffered: a full disk shows here.
    bool failed = std::ferror(image) != 0;
    if (std::fclose(image) != 0) failed = true;
    return failed ? 1 : 0;
}

}  // namespace

int run_com2vok(int argument_count, const char* const* arguments) {
    platform::prepare_standard_output();
    int status = run(argument_count, arguments);
    std::fflush(stdout);
    return status;
}
