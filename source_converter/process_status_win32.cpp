// SPDX-License-Identifier: MIT
#include "process_status.h"

// Windows keeps no parent that the converter could follow: a nested run
// learns of its parent's lock from its environment alone.
int process_status(long, char&, long&) { return -1; }
