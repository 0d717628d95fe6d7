#!/usr/bin/env bash
# The module's benchmark beside the native library, in one run (a report;
# speed never fails a build):
#
#   bench/run.sh [MODULE] [NATIVE_LIBRARY_DIR] [WORK_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
module=${1:-$root/build/wasm/bindings/js/package/vorlanqb.mjs}
native=${2:-$root/build/dev/src}
work=${3:-$root/build/wasm/bindings/js/bench}
mkdir -p "$work"
"${HOST_CC:-cc}" -std=c99 -O2 -I"$root/include" "$here/bench_native.c" -L"$native" -lVorlanqB \
  -Wl,-rpath,"$native" -o "$work/bench_native"
node "$here/bench.mjs" "$module" "$work/bench_native"
