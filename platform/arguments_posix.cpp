// SPDX-License-Identifier: MIT
#include "arguments.h"

#include <cstdlib>

namespace platform {

// Passes main's arguments through uncopied and reads the environment, an unset variable giving
// empty text.
argument_list arguments(int argc, char** argv) { return {argc, argv}; }

std::string environment_variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace platform
