// SPDX-License-Identifier: MIT
// The state that the stop signals' handlers share with the rest of the door:
// plain storage, which a handler may read and write.
#pragma once

#include <csignal>
#include <cstddef>

#include "stop_signals.h"

namespace platform {

extern volatile std::sig_atomic_t recorded_stop_signal;

inline constexpr std::size_t file_removed_on_stop_size = 4096 + 64;
extern char file_removed_on_stop[removal_slots][file_removed_on_stop_size];

}  // namespace platform
