#!/usr/bin/env bash
# The JavaScript module: the WebAssembly build, its Node tests against the
# native library (built by the test command before this stage), the npm
# package check, then the speed report beside the native library.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's Emscripten runs its tools on node and finds its modules here, also
# when node itself comes from elsewhere.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
cmake --workflow --preset wasm
bash bindings/js/bench/run.sh
