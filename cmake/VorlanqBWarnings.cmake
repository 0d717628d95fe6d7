# No contraction of a*b+c into a fused multiply-add, for every target of the
# build (the library, its tests and references, the hosts, the benchmarks,
# GoogleTest): a fused result is rounded once instead of twice and differs in
# the last bit. GCC contracts by default wherever the target has an FMA
# instruction (aarch64, x86 with -mfma); clang within an expression. The
# suite's FpContraction test fails when the library was built contracted.
add_compile_options("$<$<NOT:$<CXX_COMPILER_ID:MSVC>>:-ffp-contract=off>")

# Warnings and the exact-arithmetic flags, for the library and everything that
# checks it.
add_library(vqb_flags INTERFACE)
target_compile_options(vqb_flags INTERFACE
  "$<$<CXX_COMPILER_ID:MSVC>:/W4;/fp:precise>"
  "$<$<NOT:$<CXX_COMPILER_ID:MSVC>>:-Wall;-Wextra;-Wpedantic;-Wconversion;-Wshadow>")
# SSE2 arithmetic on 32-bit x86: x87 keeps 80-bit intermediates and rounds differently.
# WebAssembly (whose toolchain calls itself x86) has IEEE double arithmetic of its own.
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND NOT MSVC AND NOT EMSCRIPTEN
   AND CMAKE_SYSTEM_PROCESSOR MATCHES "86|AMD64|amd64")
  target_compile_options(vqb_flags INTERFACE -msse2 -mfpmath=sse)
endif()
if(MSVC AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  target_compile_options(vqb_flags INTERFACE /arch:SSE2)
endif()
