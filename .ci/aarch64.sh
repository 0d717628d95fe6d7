#!/usr/bin/env bash
# The ARM64 Linux library cross-built with g++-aarch64-linux-gnu and its
# whole suite run under qemu-aarch64 (the byte table, the trigonometry
# fixture and the contraction check among it), once.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$((jobs < 4 ? jobs : 4))}
start=$SECONDS
status=0
cmake --workflow --preset aarch64 || status=$?
echo "aarch64 stage: $((SECONDS - start)) s, exit $status"
exit $status
