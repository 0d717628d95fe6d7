#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang-14 (library and harnesses under
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a bounded
# time from its seed corpus in fuzz/corpus/<harness>/. A crash, a failed
# check, a sanitizer finding, a leak, a slow input or an oversized allocation
# fails the stage; the input that did it is kept in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VQB_FUZZ_SECONDS:-20}
jobs=${VQB_JOBS:-$(nproc)}
build=build/fuzz
start=$SECONDS

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVQB_WARNINGS_AS_ERRORS=${VQB_WARNINGS_AS_ERRORS:-OFF} \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVQB_BUILD_FUZZ=ON -DVQB_BUILD_TESTS=OFF -DVQB_BUILD_BENCH=OFF -DVQB_BUILD_EXAMPLES=OFF
cmake --build "$build" --parallel "$jobs"

mkdir -p "$build/artifacts"
failed=()
for src in fuzz/fuzz_*.cpp; do
  h=$(basename "$src" .cpp)
  h=${h#fuzz_}
  seeds=fuzz/corpus/$h
  [ -d "$seeds" ] || { echo "no seed corpus $seeds for fuzz_$h"; exit 1; }
  # New inputs go to a scratch corpus; the committed seeds are only read.
  work=$build/work/$h
  mkdir -p "$work"
  log=$build/$h.log
  # -malloc_limit_mb: no call on these small arrays needs a large scratch
  # table, so a big allocation means a refusal came too late.
  if "$build/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -malloc_limit_mb=256 -print_final_stats=1 -artifact_prefix="$build/artifacts/$h-" \
       "$work" "$seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$h: ${runs:-?} runs in ${seconds} s, no finding"
  else
    echo "fuzz_$h FAILED; the end of its log:"
    tail -n 40 "$log"
    failed+=("$h")
  fi
done
echo "== fuzz stage took $((SECONDS - start)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz findings in: ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi
