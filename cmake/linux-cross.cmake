# SPDX-License-Identifier: MIT
# Cross-compiling for another Linux processor with Debian's cross compilers
# (package g++-TRIPLE); included by the toolchain file of each processor,
# which sets toolchain_triple and toolchain_processor first. Everything is
# linked statically, so that qemu-user runs the programs and the tests
# without the target's libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${toolchain_processor})
find_program(CMAKE_CXX_COMPILER NAMES ${toolchain_triple}-g++ REQUIRED)
set(CMAKE_FIND_ROOT_PATH /usr/${toolchain_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
find_program(CMAKE_CROSSCOMPILING_EMULATOR qemu-${toolchain_processor})
