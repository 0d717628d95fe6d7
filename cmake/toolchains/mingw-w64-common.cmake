# What both MinGW-w64 toolchains share (mingw-w64-i686.cmake and
# mingw-w64-x86_64.cmake set CMAKE_SYSTEM_PROCESSOR and VQB_MINGW_TRIPLE, then
# include this). The -posix compilers: GoogleTest needs std::mutex, which the
# -win32 ones lack. Programs are linked statically against the compiler's
# runtime, so the DLL and every test program need nothing beside the system's
# own DLLs, and they run under Wine (tests/CMakeLists.txt sets it as the
# emulator).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${VQB_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VQB_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VQB_MINGW_TRIPLE}-windres)

# Headers, libraries and packages come from the target's root only: the
# build machine's GoogleTest is not one the cross build can link.
set(CMAKE_FIND_ROOT_PATH /usr/${VQB_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc_s_dw2-1.dll / libgcc_s_seh-1.dll, libstdc++-6.dll or
# libwinpthread-1.dll at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# GoogleTest is built for the target from the sources Debian's googletest
# package ships (tests/CMakeLists.txt reads this).
set(VQB_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
