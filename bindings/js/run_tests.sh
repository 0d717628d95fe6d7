#!/usr/bin/env bash
# The module's tests, as ctest (test "js") and CI run them:
#
#   run_tests.sh MODULE WORK_DIR [NATIVE_LIBRARY_DIR]
#
# Builds native/native_table.c against the native library (the dev preset's
# build/dev/src unless NATIVE_LIBRARY_DIR is given; configured and built
# first when it is missing), writes its table of results, then runs the
# Node tests with the module and the table.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
module=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
native=${3:-$root/build/dev/src}

if [ ! -e "$native/libVorlanqB.so" ]; then
  echo "js: no native library in $native; building the dev preset's library"
  (cd "$root" && cmake --preset dev >/dev/null && cmake --build --preset dev -j4 --target VorlanqB)
fi
cc=${HOST_CC:-cc}
mkdir -p "$work"
"$cc" -std=c99 -O2 -Wall -Wextra -Werror -ffp-contract=off -I"$root/include" \
  "$here/native/native_table.c" -L"$native" -lVorlanqB -Wl,-rpath,"$native" -o "$work/native_table"
"$work/native_table" >"$work/native_table.jsonl"

cd "$here"
VQB_JS_MODULE=$module VQB_NATIVE_TABLE=$work/native_table.jsonl node --test test/*.test.mjs
