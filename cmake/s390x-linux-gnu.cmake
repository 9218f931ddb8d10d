# SPDX-License-Identifier: MIT
# s390x Linux, a big-endian processor: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/s390x-linux-gnu.cmake
set(toolchain_triple s390x-linux-gnu)
set(toolchain_processor s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
