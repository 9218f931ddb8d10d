# SPDX-License-Identifier: MIT
# arm64 Linux: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(toolchain_triple aarch64-linux-gnu)
set(toolchain_processor aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
