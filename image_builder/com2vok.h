// SPDX-License-Identifier: MIT
#pragma once

// The whole image builder: "com2vok image-file com-file". Gives the exit
// status: 0 after a completed run, 1 after the usage text, a failed open or a
// failed close of the image file.
int run_com2vok(int argument_count, const char* const* arguments);
