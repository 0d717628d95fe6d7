#!/usr/bin/env bash
# The whole test suite built with clang under AddressSanitizer with
# UndefinedBehaviorSanitizer (float-cast-overflow included), then under
# ThreadSanitizer. Every finding is fatal: the build uses
# -fno-sanitize-recover=all, and the test presets set halt_on_error.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VQB_JOBS:-$(nproc)}
for preset in asan tsan; do
  echo "== $preset: configure, build, test"
  start=$SECONDS
  cmake --preset "$preset"
  cmake --build --preset "$preset" --parallel "$jobs"
  ctest --preset "$preset" --parallel "$jobs"
  echo "== $preset passed in $((SECONDS - start)) s"
done
