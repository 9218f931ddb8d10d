// SPDX-License-Identifier: MIT
// How a step of the converter ended: the assembler run, a source, the whole
// run alike. When a signal stopped a step, the signal itself is recorded
// once, by the platform (platform::stop_signal), not carried along.
#pragma once

#include <cstdint>

enum class outcome : std::uint8_t {
    done,     // the step did all it was to do
    failed,   // it did not; what went wrong has been said
    stopped,  // a signal stopped it; the run is to end by that signal
};
