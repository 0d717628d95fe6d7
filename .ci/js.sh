#!/usr/bin/env bash
# The JavaScript module and the playground: the WebAssembly build, the Node
# tests against the native library (built by the test command before this
# stage), the playground in headless Chromium, the npm package check, then
# the speed report beside the native library.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's Emscripten runs its tools on node and finds its modules here, also
# when node itself comes from elsewhere.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# puppeteer-core for the browser test, as package-lock.json pins it.
bash bindings/js/npm_ci.sh build/wasm/bindings/js/npm
cmake --workflow --preset wasm
bash bindings/js/bench/run.sh
