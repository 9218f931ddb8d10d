// SPDX-License-Identifier: MIT
#include "arguments.h"
#include "vokasm.h"

// Has the platform layer prepare the arguments; run_vokasm's result is the exit status.
int main(int argc, char** argv) {
    platform::argument_list arguments = platform::arguments(argc, argv);
    return run_vokasm(arguments.count, arguments.values);
}
