#!/usr/bin/env bash
# The module's tests, as ctest runs them:
#
#   run_tests.sh table WORK_DIR [NATIVE_LIBRARY_DIR]
#       runs the shared call table (tests/support/calls.jsonl) through the
#       native library (the dev preset's build/dev/src unless given;
#       configured and built first when missing) and writes the results to
#       WORK_DIR/native_table.jsonl
#   run_tests.sh unit MODULE WORK_DIR TEST_MODULE
#       node --test test/*.test.mjs against the module and that table; the
#       tests of the header's helpers and of the heap use TEST_MODULE, the
#       test build with those hooks
#   run_tests.sh types PACKAGE_DIR WORK_DIR NODE_MODULES_DIR
#       tsc --noEmit of test/types/consumer.ts against the package's
#       declarations (TypeScript from NODE_MODULES_DIR, as for the browser)
#   run_tests.sh browser PAGE WORK_DIR NODE_MODULES_DIR MODULE
#       the playground in headless Chromium (puppeteer-core from
#       NODE_MODULES_DIR, installed there by npm ci from package-lock.json);
#       screenshots in WORK_DIR/screenshots. Skipped (77) when puppeteer-core
#       or chromium is missing, except in CI.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
step=$1
abspath() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }

case "$step" in
  table)
    work=$2
    native=${3:-$root/build/dev/src}
    if [ ! -e "$native/libVorlanqB.so" ]; then
      echo "js: no native library in $native; building the dev preset's library"
      (cd "$root" && cmake --preset dev >/dev/null && cmake --build --preset dev -j4 --target VorlanqB)
    fi
    mkdir -p "$work"
    python3 "$root/tests/calls/run_calls.py" "$native/libVorlanqB.so" "$work/native_table.jsonl"
    echo "native=$native" >"$work/native_dir"
    echo "js: $(wc -l <"$work/native_table.jsonl") calls through the native library"
    ;;
  unit)
    module=$(abspath "$2")
    work=$3
    test_module=$(abspath "$4")
    cd "$here"
    VQB_JS_MODULE=$module VQB_JS_TEST_MODULE=$test_module VQB_NATIVE_TABLE=$work/native_table.jsonl \
      node --test test/*.test.mjs
    ;;
  types)
    pkg=$(cd "$2" && pwd)
    work=$3
    tsc=$4/node_modules/.bin/tsc
    if [ ! -x "$tsc" ]; then
      echo "js_types: TypeScript not found (npm ci in $4)"
      if [ "${CI:-}" = true ]; then exit 1; fi
      echo "skipped"
      exit 77
    fi
    mkdir -p "$work/types"
    cat >"$work/types/tsconfig.json" <<JSON
{
  "compilerOptions": {
    "strict": true, "noEmit": true, "target": "es2022", "module": "esnext",
    "moduleResolution": "bundler", "lib": ["es2022", "dom"], "types": [],
    "paths": {"vorlanqb": ["$pkg/vorlanqb.d.ts"]}
  },
  "files": ["$here/test/types/consumer.ts"]
}
JSON
    "$tsc" -p "$work/types/tsconfig.json"
    echo "js_types: the declarations accept the correct calls and reject the wrong ones"
    ;;
  browser)
    page=$(abspath "$2")
    work=$3
    modules=$4
    module=$(abspath "$5")
    missing=""
    [ -d "$modules/node_modules/puppeteer-core" ] || missing="puppeteer-core (npm ci in $modules)"
    command -v "${CHROMIUM:-chromium}" >/dev/null 2>&1 || missing="chromium"
    if [ -n "$missing" ]; then
      echo "js_browser: $missing not found"
      if [ "${CI:-}" = true ]; then exit 1; fi
      echo "skipped"
      exit 77
    fi
    cd "$here"
    native=$(sed -n 's/^native=//p' "$work/native_dir" 2>/dev/null || true)
    VQB_PLAYGROUND=$page VQB_NODE_MODULES=$modules VQB_NATIVE_TABLE=$work/native_table.jsonl \
      VQB_JS_MODULE=$module VQB_INCLUDE_DIR=$root/include VQB_NATIVE_LIB_DIR=${native:-$root/build/dev/src} \
      VQB_SCREENSHOTS=$work/screenshots VQB_BROWSER_PROFILE=$work/chromium-profile \
      node --test playground/test/*.test.mjs
    ;;
  *)
    echo "usage: run_tests.sh table|unit|browser ..." >&2
    exit 2
    ;;
esac
