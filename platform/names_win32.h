// SPDX-License-Identifier: MIT
// What the Windows files of the door share: names between UTF-8, as the
// programs hold them, and UTF-16, as the system's wide calls take them, and
// the system's error codes as errno values, for the messages. Only the
// *_win32.cpp files include this.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <windows.h>

namespace platform {

// `text` in UTF-16 into `wide`, which it replaces. Gives 0, or -1 with errno
// EILSEQ when `text` is no UTF-8. The three-byte forms of lone surrogates
// are taken as those surrogates, as utf8_from_wide writes them.
int wide_from_utf8(std::string_view text, std::wstring& wide);

// The same into `buffer` of `capacity` characters, with a terminating zero,
// for a caller that must not allocate; gives -1 also when it does not fit.
int wide_from_utf8(std::string_view text, wchar_t* buffer, std::size_t capacity);

// UTF-16 text from the system as UTF-8. A lone surrogate, which Windows
// allows in a file name, becomes its own three bytes, so that the name
// reaches the system again as it was.
std::string utf8_from_wide(std::wstring_view wide);

// The errno value for the system's error code `error`.
int errno_of(DWORD error);

// Sets errno from the error of the system call that failed last.
inline void set_errno_from_last_error() { errno = errno_of(GetLastError()); }

}  // namespace platform
