# 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686); the rest, shared
# with the 64-bit DLL, is in mingw-w64-common.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(VQB_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
