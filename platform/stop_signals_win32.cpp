// SPDX-License-Identifier: MIT
#include "stop_signals.h"

#include <csignal>
#include <windows.h>

#include "names_win32.h"
#include "stop_signals_state.h"

namespace platform {

namespace {

BOOL WINAPI on_console_break(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    if (file_removed_on_stop[0] != '\0') {
        wchar_t name[file_removed_on_stop_size];
        if (platform::wide_from_utf8(file_removed_on_stop, name, file_removed_on_stop_size) == 0) DeleteFileW(name);
        return FALSE;  // and the program ends as the system ends it
    }
    if (recorded_stop_signal == 0) recorded_stop_signal = SIGINT;
    return TRUE;
}

}  // namespace

void catch_stop_signals(broken_pipe) { SetConsoleCtrlHandler(on_console_break, TRUE); }

bool is_interrupt(int signal_number) { return signal_number == SIGINT; }

void restore_stop_signals() {}

}  // namespace platform
