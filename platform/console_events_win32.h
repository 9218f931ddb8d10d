// SPDX-License-Identifier: MIT
// The handler of the console's events that catch_stop_signals sets on
// Windows, named here for its test: Wine, which the tests run under, does
// not deliver Ctrl-Break or the console's closing to a program without a
// window.
#pragma once

#include <windows.h>

namespace platform {

BOOL WINAPI on_console_event(DWORD event);

}  // namespace platform
