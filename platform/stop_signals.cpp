// SPDX-License-Identifier: MIT
#include "stop_signals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "stop_signals_state.h"

namespace platform {

volatile std::sig_atomic_t recorded_stop_signal = 0;
char file_removed_on_stop[removal_slots][file_removed_on_stop_size] = {};

int stop_signal() { return recorded_stop_signal; }

void record_stop_signal(int signal_number) {
    if (recorded_stop_signal == 0) recorded_stop_signal = signal_number;
}

void end_by_signal(int signal_number) {
    std::fflush(nullptr);
    if (signal_number > 0) {
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
    }
    // A signal that does not end the program on this system.
    std::_Exit(1);
}

void remove_on_stop(const char* name, int slot) {
    if (slot < 0 || slot >= removal_slots) return;
    char* kept = file_removed_on_stop[slot];
    // Cleared first, so that a signal meanwhile finds no half-written name.
    kept[0] = '\0';
    if (name == nullptr) return;
    std::size_t length = 0;
    while (name[length] != '\0' && length + 1 < file_removed_on_stop_size) ++length;
    if (name[length] != '\0') return;  // too long to keep: the run cleans up itself
    for (std::size_t i = 1; i <= length; ++i) kept[i] = name[i];
    kept[0] = name[0];
}

}  // namespace platform
