#!/usr/bin/env bash
# The trigonometry stage: the library built with the platform's sine, cosine
# and arc tangent (VQB_PLATFORM_TRIG=ON) must still build and pass the whole
# suite and its worked figures; then the library's own trigonometry against
# MPFR over the whole argument sets (every hundredth of a degree, the
# quotients, the outline angles, 10^7 arguments over every binade per
# function, the hard-case fixture), on every core.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
build_jobs=$((jobs < 4 ? jobs : 4))

echo "== trig: the platform's trigonometry (VQB_PLATFORM_TRIG=ON)"
start=$SECONDS
cmake -S . -B build/platform-trig -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVQB_WARNINGS_AS_ERRORS=${VQB_WARNINGS_AS_ERRORS:-OFF} -DVQB_PLATFORM_TRIG=ON \
  -DVQB_BUILD_BENCH=OFF -DVQB_BUILD_EXAMPLES=OFF
cmake --build build/platform-trig --parallel "$build_jobs"
ctest --test-dir build/platform-trig --output-on-failure --no-tests=error --parallel "$jobs"
echo "== trig: platform build passed in $((SECONDS - start)) s"

# One run checks the scalar functions and every lane kernel this CPU has.
echo "== trig: the library's own against MPFR, whole sets"
start=$SECONDS
cmake --preset dev
cmake --build build/dev --target vqb_trig_tests --parallel "$build_jobs"
build/dev/tests/trig/vqb_trig_tests --full --gtest_brief=1
echo "== trig: MPFR checks passed in $((SECONDS - start)) s"

# The WebAssembly build computes the same bits: the fixture check compiled
# with Emscripten, with the lane loops, run under Node; once scalar and once
# with SIMD128 (the two builds the JavaScript module carries), whose kernel
# is then simd128 (skipped where either tool is missing).
if command -v em++ > /dev/null && command -v node > /dev/null; then
  out=build/wasm-trig
  mkdir -p "$out"
  flags=(-O2 -std=c++17 -ffp-contract=off -Isrc/core -Itests/support -Itests/trig -Iinclude -Ibuild/dev/tests/trig)
  for build in scalar simd128; do
    echo "== trig: the fixture check as WebAssembly, $build"
    start=$SECONDS
    build_flags=("${flags[@]}")
    if [ "$build" = simd128 ]; then build_flags+=(-msimd128); fi
    em++ "${build_flags[@]}" -DVQB_FIXTURE_LANES -c tests/trig/trig_fixture_plain.cpp -o "$out/fixture_$build.o"
    em++ "${build_flags[@]}" -c src/core/trig.cpp -o "$out/trig_$build.o"
    em++ "${build_flags[@]}" -c src/core/batch.cpp -o "$out/batch_$build.o"
    # One file, the module inlined: this Node's fetch cannot load a path. The
    # link itself stays at -O0 (Debian's Emscripten lacks its JS minifier).
    em++ -O0 -sSINGLE_FILE=1 "$out/fixture_$build.o" "$out/trig_$build.o" "$out/batch_$build.o" \
      -o "$out/trig_fixture_$build.js"
    node "$out/trig_fixture_$build.js" | tee "$out/trig_fixture_$build.txt"
    grep -q "kernel $build)" "$out/trig_fixture_$build.txt"
    echo "== trig: WebAssembly fixture ($build) passed in $((SECONDS - start)) s"
  done
else
  echo "== trig: em++ or node missing: the WebAssembly fixture check is skipped"
fi
