#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang-14 (library and harnesses under
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a bounded
# time from its seed corpus in fuzz/corpus/<harness>/, as many at once as
# there are cores. A crash, a failed check, a sanitizer finding, a leak, a
# slow input or an oversized allocation fails the stage; the input that did
# it is kept in build/fuzz/artifacts/.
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

mkdir -p "$build/artifacts" "$build/status"
# One harness: its corpus replayed and fuzzed for $seconds; its result in
# $build/status/<harness>. Each harness is one process on one core, so
# $jobs of them run at once (the time per harness is the same on any
# machine; more cores only finish the list sooner).
fuzz_one() {
  local h=$1 seeds=fuzz/corpus/$1
  [ -d "$seeds" ] || { echo "no seed corpus $seeds for fuzz_$h"; echo missing >"$build/status/$h"; return; }
  # New inputs go to a scratch corpus; the committed seeds are only read.
  local work=$build/work/$h log=$build/$h.log
  mkdir -p "$work"
  # -malloc_limit_mb: no call on these small arrays needs a large scratch
  # table, so a big allocation means a refusal came too late.
  if "$build/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -malloc_limit_mb=256 -print_final_stats=1 -artifact_prefix="$build/artifacts/$h-" \
       "$work" "$seeds" >"$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$h: ${runs:-?} runs in ${seconds} s, no finding"
    echo ok >"$build/status/$h"
  else
    echo "fuzz_$h FAILED"
    echo failed >"$build/status/$h"
  fi
}
export -f fuzz_one
export build seconds
rm -f "$build"/status/*
harnesses=()
for src in fuzz/fuzz_*.cpp; do
  h=$(basename "$src" .cpp)
  harnesses+=("${h#fuzz_}")
done
# Each harness prints one line when it ends; the logs of those that failed
# follow once all have ended.
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'fuzz_one "$1"' _ {}
failed=()
for h in "${harnesses[@]}"; do
  if [ "$(cat "$build/status/$h" 2>/dev/null)" != ok ]; then
    failed+=("$h")
    echo "== fuzz_$h: the end of its log"
    tail -n 40 "$build/$h.log" 2>/dev/null || true
  fi
done
echo "== fuzz stage took $((SECONDS - start)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz findings in: ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi
