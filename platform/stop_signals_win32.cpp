// SPDX-License-Identifier: MIT
#include "stop_signals.h"

#include <csignal>
#include <windows.h>

#include "console_events_win32.h"
#include "names_win32.h"
#include "stop_signals_state.h"

namespace platform {

// The console's events, each as the signal that it stands for. The system
// calls this in a thread of its own, while the run goes on.
BOOL WINAPI on_console_event(DWORD event) {
    int signal_number = 0;
    switch (event) {
    case CTRL_C_EVENT:
        signal_number = SIGINT;
        break;
    case CTRL_BREAK_EVENT:
        signal_number = SIGBREAK;
        break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        signal_number = SIGTERM;
        break;
    default:
        return FALSE;
    }
    bool removed = false;
    for (const char* kept : file_removed_on_stop) {
        if (kept[0] == '\0') continue;
        // The file is open for writing, shared for deleting: it goes once
        // the program has ended.
        wchar_t name[file_removed_on_stop_size];
        if (wide_from_utf8(kept, name, file_removed_on_stop_size) == 0) DeleteFileW(name);
        removed = true;
    }
    if (removed) return FALSE;  // and the program ends as the system ends it
    if (recorded_stop_signal == 0) recorded_stop_signal = signal_number;
    if (signal_number == SIGTERM) {
        // The system ends the program as soon as this returns (and after
        // a few seconds in any case): meanwhile the run sees the stop,
        // cleans up and ends itself, which ends this thread too.
        Sleep(INFINITE);
    }
    return TRUE;
}

void catch_stop_signals(broken_pipe) { SetConsoleCtrlHandler(on_console_event, TRUE); }

bool is_interrupt(int signal_number) { return signal_number == SIGINT || signal_number == SIGBREAK; }

void restore_stop_signals() {}

}  // namespace platform
