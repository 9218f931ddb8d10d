// SPDX-License-Identifier: MIT
#include "image_output.h"

#include <cerrno>

#include "files.h"
#include "stop_signals.h"

namespace {

void forget_temporary(output_file& output) {
    if (!output.temporary.empty()) platform::delete_file(output.temporary.c_str());
    platform::remove_on_stop(nullptr, output.slot);
    output.temporary.clear();
}

}  // namespace

int open_output(output_file& output) {
    platform::file_kind kind = platform::kind_of_file(output.name);
    output.direct = kind != platform::file_kind::missing && kind != platform::file_kind::plain;
    if (output.direct) {
        output.file = platform::open_for_writing(output.name);
        return output.file != nullptr ? 0 : -1;
    }
    // Renaming would replace a file that the system does not let this run
    // write: it stays, with the reason that writing it directly would give.
    if (kind == platform::file_kind::plain && platform::check_writable(output.name) != 0) return -1;
    output.file = platform::create_temporary_beside(output.name, ".com2vok-", output.temporary);
    if (output.file == nullptr) {
        output.temporary.clear();
        return -1;
    }
    // A stop signal from here on takes the half-written file with it.
    platform::remove_on_stop(output.temporary.c_str(), output.slot);
    return 0;
}

int close_output(output_file& output) {
    // Closing writes out what is still buffered: a full disk shows here.
    bool failed = std::ferror(output.file) != 0;
    int reason = failed ? EIO : 0;
    if (std::fclose(output.file) != 0) {
        failed = true;
        reason = errno;
    }
    output.file = nullptr;
    if (failed) forget_temporary(output);
    errno = reason;
    return failed ? -1 : 0;
}

int name_output(output_file& output) {
    if (output.direct) return 0;
    int failed = platform::rename_file(output.temporary.c_str(), output.name);
    int reason = errno;
    if (failed != 0) {
        forget_temporary(output);
    } else {
        platform::remove_on_stop(nullptr, output.slot);
        output.temporary.clear();
    }
    errno = reason;
    return failed;
}

void abandon_output(output_file& output) {
    if (output.file != nullptr) std::fclose(output.file);
    output.file = nullptr;
    if (!output.direct) forget_temporary(output);
}
