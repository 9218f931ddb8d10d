// SPDX-License-Identifier: MIT
#include "names_win32.h"

#include <cerrno>

namespace platform {

namespace {

// Converts names between UTF-8 and UTF-16 and turns Windows error codes into errno values. Both
// forms of wide_from_utf8 run one strict decoding loop and differ in the callback that stores each
// unit, whose nonzero result stops the loop. utf8_from_wide goes the other way and rejects
// nothing: a surrogate without its partner becomes three bytes, which the decoder takes back. No
// state is kept between calls.
bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point that begins `text` at `at`, with its length in bytes; -1
// for a byte sequence that is no UTF-8 (an overlong form, a code point past
// 10FFFFh, a sequence cut short).
long next_code_point(std::string_view text, std::size_t at, std::size_t& length) {
    // Unsigned, since a plain char may be negative and would then pass for ASCII below.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    unsigned char first = byte(0);
    if (first < 0x80) {
        length = 1;
        return first;
    }
    // The caller keeps `at` inside the text. Each branch tests `left` before it reads a further
    // byte, so a cut sequence is never read past its end.
    std::size_t left = text.size() - at;
    // C0h and C1h could only begin overlong forms of ASCII, so two-byte sequences start at C2h.
    if (first >= 0xC2 && first <= 0xDF && left >= 2 && is_continuation(byte(1))) {
        length = 2;
        return static_cast<long>(first & 0x1Fu) << 6 | (byte(1) & 0x3F);
    }
    if (first >= 0xE0 && first <= 0xEF && left >= 3 && is_continuation(byte(1)) && is_continuation(byte(2))) {
        long code = static_cast<long>(first & 0x0Fu) << 12 | static_cast<long>(byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3F);
        // E0h 80h 80h, for one, is overlong. Surrogates, D800h to DFFFh, pass on purpose.
        if (code < 0x800) return -1;
        length = 3;
        return code;
    }
    if (first >= 0xF0 && first <= 0xF4 && left >= 4 && is_continuation(byte(1)) && is_continuation(byte(2)) &&
        is_continuation(byte(3))) {
        long code = static_cast<long>(first & 0x07u) << 18 | static_cast<long>(byte(1) & 0x3Fu) << 12 | static_cast<long>(byte(2) & 0x3Fu) << 6 |
                    (byte(3) & 0x3F);
        // The lead byte alone does not settle the range: F4h 90h 80h 80h would give 110000h.
        if (code < 0x10000 || code > 0x10FFFF) return -1;
        length = 4;
        return code;
    }
    return -1;
}

// Converts `text`, handing each UTF-16 unit to `put`; gives 0, or -1 with
// errno EILSEQ.
template <typename put_unit>
int convert_to_wide(std::string_view text, put_unit put) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        long code = next_code_point(text, at, length);
        if (code < 0) {
            errno = EILSEQ;
            return -1;
        }
        if (code >= 0x10000) {
            // 1F600h leaves F600h: its upper ten bits give D83Dh, its lower ten DE00h, which the
            // shared call below puts.
            code -= 0x10000;
            if (put(static_cast<wchar_t>(0xD800 + (code >> 10))) != 0) return -1;
            code = 0xDC00 + (code & 0x3FF);
        }
        if (put(static_cast<wchar_t>(code)) != 0) return -1;
        at += length;
    }
    return 0;
}

}  // namespace

int wide_from_utf8(std::string_view text, std::wstring& wide) {
    wide.clear();
    // Never more UTF-16 units than UTF-8 bytes.
    wide.reserve(text.size());
    // This callback never refuses, so -1 means bad UTF-8; `wide` then holds the units before it.
    return convert_to_wide(text, [&](wchar_t unit) {
        wide.push_back(unit);
        return 0;
    });
}

int wide_from_utf8(std::string_view text, wchar_t* buffer, std::size_t capacity) {
    std::size_t used = 0;
    int converted = convert_to_wide(text, [&](wchar_t unit) {
        // Keeps one place for the terminating zero: a capacity of 4 takes three units.
        if (used + 1 >= capacity) return -1;
        buffer[used++] = unit;
        return 0;
    });
    // Done after a failure too, so the buffer then ends behind the units already stored.
    if (capacity > 0) buffer[used] = L'\0';
    return converted;
}

std::string utf8_from_wide(std::wstring_view wide) {
    std::string text;
    // Three bytes a unit is the most: a surrogate pair takes four for its two.
    text.reserve(wide.size() * 3);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        unsigned long code = static_cast<unsigned short>(wide[i]);
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < wide.size()) {
            unsigned long low = static_cast<unsigned short>(wide[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83Dh DE00h gives 10000h + F400h + 200h = 1F600h.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        auto put = [&](unsigned long byte) { text.push_back(static_cast<char>(byte)); };
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | code >> 6);
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // A lone D800h comes here and becomes EDh A0h 80h.
            put(0xE0 | code >> 12);
            put(0x80 | (code >> 6 & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | code >> 18);
            put(0x80 | (code >> 12 & 0x3F));
            put(0x80 | (code >> 6 & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }
    return text;
}

int errno_of(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_BAD_EXE_FORMAT:
        return ENOEXEC;
    case ERROR_NO_UNICODE_TRANSLATION:
        return EILSEQ;
    default:
        // Any code not listed, 0 included, still gives a nonzero errno.
        return EINVAL;
    }
}

}  // namespace platform
