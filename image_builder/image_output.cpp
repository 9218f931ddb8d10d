// SPDX-License-Identifier: MIT
#include "image_output.h"

#include <cerrno>

#include "files.h"
#include "stop_signals.h"

int open_image(const char* name, image_output& image) {
    platform::file_kind kind = platform::kind_of_file(name);
    image.direct = kind != platform::file_kind::missing && kind != platform::file_kind::plain;
    if (image.direct) {
        image.file = platform::open_for_writing(name);
        return image.file != nullptr ? 0 : -1;
    }
    image.file = platform::create_temporary_beside(name, ".com2vok-", image.temporary);
    if (image.file == nullptr) {
        image.temporary.clear();
        return -1;
    }
    // A stop signal from here on takes the half-written file with it.
    platform::remove_on_stop(image.temporary.c_str());
    return 0;
}

int finish_image(const char* name, image_output& image) {
    // Closing writes out what is still buffered: a full disk shows here.
    bool failed = std::ferror(image.file) != 0;
    int reason = failed ? EIO : 0;
    if (std::fclose(image.file) != 0) {
        failed = true;
        reason = errno;
    }
    image.file = nullptr;
    if (image.direct) {
        errno = reason;
        return failed ? -1 : 0;
    }
    if (!failed && platform::rename_file(image.temporary.c_str(), name) != 0) {
        failed = true;
        reason = errno;
    }
    if (failed) platform::delete_file(image.temporary.c_str());
    platform::remove_on_stop(nullptr);
    image.temporary.clear();
    errno = reason;
    return failed ? -1 : 0;
}

void abandon_image(image_output& image) {
    if (image.file != nullptr) std::fclose(image.file);
    image.file = nullptr;
    if (!image.direct && !image.temporary.empty()) platform::delete_file(image.temporary.c_str());
    platform::remove_on_stop(nullptr);
    image.temporary.clear();
}
