// SPDX-License-Identifier: MIT
#include "arguments.h"
#include "com2vok.h"

int main(int argc, char** argv) {
    // The list stays in scope until run_com2vok returns the exit status.
    platform::argument_list arguments = platform::arguments(argc, argv);
    return run_com2vok(arguments.count, arguments.values);
}
