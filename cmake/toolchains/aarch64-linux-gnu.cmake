# 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu). The
# target's C library and loader are the ones Debian's cross packages install
# in /usr/aarch64-linux-gnu; the tests run under qemu-aarch64 with that
# directory as the loader's root (tests/CMakeLists.txt sets the emulator).
# GCC contracts a*b+c into a fused multiply-add by default on this target;
# vqb_flags (cmake/VorlanqBWarnings.cmake) turns that off for everything built.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(VQB_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${VQB_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VQB_CROSS_TRIPLE}-g++)

set(VQB_TARGET_ROOT /usr/${VQB_CROSS_TRIPLE} CACHE PATH "The target's C library and loader, for the emulator")
set(CMAKE_FIND_ROOT_PATH ${VQB_TARGET_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(VQB_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
