// SPDX-License-Identifier: MIT
#include "com2vok.h"

int main(int argc, char** argv) { return run_com2vok(argc, argv); }
