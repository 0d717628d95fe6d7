# 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64), made the
# same way as the 32-bit DLL (mingw-w64-i686.cmake): the -posix compilers
# (GoogleTest needs std::mutex), and every program linked statically against
# the compiler's runtime, so the DLL and the test programs need nothing beside
# the system's own DLLs. The tests run under Wine's 64-bit loader
# (tests/CMakeLists.txt sets it as the emulator).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(VQB_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VQB_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VQB_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VQB_MINGW_TRIPLE}-windres)

# Headers, libraries and packages come from the target's root only.
set(CMAKE_FIND_ROOT_PATH /usr/${VQB_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc_s_seh-1.dll, libstdc++-6.dll or libwinpthread-1.dll at run time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

set(VQB_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
