// SPDX-License-Identifier: MIT
// The signals that stop a run: the interrupt, quit, terminate and hang-up
// signals, and on Windows Ctrl-C, Ctrl-Break and the console's closing (or
// the user's logging off, the system's shutting down), which count as
// SIGINT, SIGBREAK and SIGTERM. Once they are caught they no longer end the
// program at once: each is recorded as the stop signal, which the steps look
// at, so that the run can clean up and then end by it.
#pragma once

namespace platform {

// Whether a write to a pipe that nobody reads any longer stops the run too,
// so that it cleans up as for the others; otherwise it ends the program as
// the system does it. A signal that was ignored when the program started is
// left ignored.
enum class broken_pipe { ends_program, stops_run };

void catch_stop_signals(broken_pipe pipe = broken_pipe::ends_program);

// The signal that is to end the run, once one has come or has stopped a
// command; 0 while none has. It is recorded once, where it is seen.
int stop_signal();
void record_stop_signal(int signal_number);

// Ends the program as if `signal_number` had ended it, as a shell or make
// expects of a program that was interrupted. Does not come back.
[[noreturn]] void end_by_signal(int signal_number);

// True for the signals of the terminal's interrupt keys: Ctrl-C, and
// Ctrl-backslash where there is such a signal.
bool is_interrupt(int signal_number);

// While a name is set (nullptr for none), a stop signal deletes that file
// and ends the program by it at once, without waiting for the run to look:
// for a file written under a temporary name, whose run does nothing that
// could wait for it. Each slot holds a name of its own, for a run that
// writes several such files at once; a signal deletes every one set.
inline constexpr int removal_slots = 6;
void remove_on_stop(const char* name, int slot = 0);

// In a child process that is to become another program: the stop signals'
// own actions back.
void restore_stop_signals();

}  // namespace platform
