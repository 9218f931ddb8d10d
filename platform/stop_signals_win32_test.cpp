// SPDX-License-Identifier: MIT
// The console's events on Windows, handed to the handler directly: each
// stands for its signal, stops the run (which then cleans up as for Ctrl-C),
// or deletes the files kept for removal and lets the system end the program.
// Run under Wine by tests/run_windows; prints a PASS or FAIL line a check,
// as the test scripts do, and exits with 1 when one failed.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <windows.h>

#include "console_events_win32.h"
#include "stop_signals.h"
#include "stop_signals_state.h"

namespace {

int failed = 0;

void check(const char* name, bool passed) {
    std::printf("%s %s\n", passed ? "PASS" : "FAIL", name);
    if (!passed) ++failed;
}

DWORD WINAPI handle_in_thread(void* event) {
    return platform::on_console_event(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(event))) ? 1 : 0;
}

// Hands `event` to the handler in a thread of its own, as the system does,
// and waits up to two seconds for the stop to be recorded. True when it
// was, and the handler still holds the thread (the system ends the program
// once the handler returns).
bool stops_and_holds(DWORD event) {
    HANDLE thread = CreateThread(nullptr, 0, handle_in_thread,
                                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(event)), 0, nullptr);
    if (thread == nullptr) return false;
    for (int i = 0; i < 200 && platform::stop_signal() == 0; ++i) Sleep(10);
    bool held = WaitForSingleObject(thread, 100) == WAIT_TIMEOUT;
    CloseHandle(thread);
    return platform::stop_signal() == SIGTERM && held;
}

bool exists(const char* name) { return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

int main() {
    platform::recorded_stop_signal = 0;
    check("Ctrl-Break: handled, the run goes on to clean up", platform::on_console_event(CTRL_BREAK_EVENT) == TRUE);
    check("Ctrl-Break: recorded as SIGBREAK", platform::stop_signal() == SIGBREAK);
    check("Ctrl-Break: an interrupt, as Ctrl-C is", platform::is_interrupt(platform::stop_signal()));
    check("Ctrl-C after it: the first stop stays", platform::on_console_event(CTRL_C_EVENT) == TRUE &&
                                                       platform::stop_signal() == SIGBREAK);

    platform::recorded_stop_signal = 0;
    check("Ctrl-C: recorded as SIGINT",
          platform::on_console_event(CTRL_C_EVENT) == TRUE && platform::stop_signal() == SIGINT);

    constexpr DWORD closing_events[] = {CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT};
    for (DWORD event : closing_events) {
        platform::recorded_stop_signal = 0;
        char name[80];
        std::snprintf(name, sizeof name, "console event %lu: recorded as SIGTERM, the handler waits for the run",
                      static_cast<unsigned long>(event));
        check(name, stops_and_holds(event));
    }

    platform::recorded_stop_signal = 0;
    check("another event: not handled", platform::on_console_event(CTRL_BREAK_EVENT + 100) == FALSE &&
                                            platform::stop_signal() == 0);

    // A file written under a temporary name: deleted, and the program left
    // to the system, which ends it.
    const char* kept = "kept-for-removal.tmp";
    HANDLE file = CreateFileA(kept, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    platform::remove_on_stop(kept, 1);
    check("Ctrl-Break with a file kept for removal: left to the system",
          platform::on_console_event(CTRL_BREAK_EVENT) == FALSE);
    check("Ctrl-Break with a file kept for removal: the file is deleted", !exists(kept));
    platform::remove_on_stop(nullptr, 1);
    DeleteFileA(kept);

    std::fflush(stdout);
    // A handler thread of the close events still waits: end without it.
    ExitProcess(failed == 0 ? 0 : 1);
}
