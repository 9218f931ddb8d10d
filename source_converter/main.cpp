// SPDX-License-Identifier: MIT
#include "vokasm.h"

int main(int argc, char** argv) { return run_vokasm(argc, argv); }
