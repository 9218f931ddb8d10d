// SPDX-License-Identifier: MIT
#include "arguments.h"

namespace platform {

argument_list arguments(int argc, char** argv) { return {argc, argv}; }

}  // namespace platform
