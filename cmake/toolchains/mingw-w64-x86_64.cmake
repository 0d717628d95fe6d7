# 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64), made the same
# way as the 32-bit DLL (mingw-w64-common.cmake). The tests run under Wine's
# 64-bit loader (tests/CMakeLists.txt picks it by the pointer size).
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VQB_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
