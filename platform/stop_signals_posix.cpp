// SPDX-License-Identifier: MIT
#include "stop_signals.h"

#include <csignal>
#include <unistd.h>

#include "stop_signals_state.h"

namespace platform {

namespace {

constexpr int stop_signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// The signals that were ignored when the program started (nohup's SIGHUP, a
// background job's SIGINT): they stay ignored, here and in the commands
// that it starts, as a shell keeps them.
sigset_t ignored_at_start;

void on_stop_signal(int signal_number) {
    bool removed = false;
    for (const char* name : file_removed_on_stop) {
        if (name[0] == '\0') continue;
        unlink(name);
        removed = true;
    }
    if (removed) {
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    if (recorded_stop_signal == 0) recorded_stop_signal = signal_number;
}

void catch_one(int signal_number) {
    struct sigaction before {};
    if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) {
        sigaddset(&ignored_at_start, signal_number);
        return;
    }
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read or a wait that a signal interrupts comes back,
    // so that the run can stop.
    action.sa_flags = 0;
    sigaction(signal_number, &action, nullptr);
}

}  // namespace

void catch_stop_signals(broken_pipe pipe) {
    sigemptyset(&ignored_at_start);
    for (int signal_number : stop_signals) catch_one(signal_number);
    if (pipe == broken_pipe::stops_run) catch_one(SIGPIPE);
}

bool is_interrupt(int signal_number) { return signal_number == SIGINT || signal_number == SIGQUIT; }

void restore_stop_signals() {
    for (int signal_number : stop_signals) {
        if (sigismember(&ignored_at_start, signal_number) != 1) std::signal(signal_number, SIG_DFL);
    }
    if (sigismember(&ignored_at_start, SIGPIPE) != 1) std::signal(SIGPIPE, SIG_DFL);
}

}  // namespace platform
