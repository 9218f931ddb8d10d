// SPDX-License-Identifier: MIT
// A process's state and parent as the system lists them (Linux's /proc),
// for the lock, which looks for its holder among a run's ancestors, and the
// command runner, which looks for every process that a command started.
#pragma once

// The state letter of process `process` ('Z' for one that has ended and
// waits to be collected) and its parent. Gives 0, or -1 where the system
// does not tell (no such process, no /proc, Windows).
int process_status(long process, char& state, long& parent);
