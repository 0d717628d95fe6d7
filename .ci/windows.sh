#!/usr/bin/env bash
# The shipped form: the 32-bit Windows DLL cross-built with MinGW-w64 and its
# whole suite run under Wine, once. Headless: Wine needs no display for
# console programs. The Wine prefix is private to the build tree.
set -euo pipefail
cd "$(dirname "$0")/.."
unset DISPLAY WAYLAND_DISPLAY
export WINEDEBUG=-all
export WINEPREFIX="$PWD/build/mingw32/wine"
export WINEDLLOVERRIDES="mscoree,mshtml="
jobs=$(nproc)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$((jobs < 4 ? jobs : 4))}
start=$SECONDS
status=0
cmake --workflow --preset mingw32 || status=$?
# Wait for this prefix's wineserver to go, so nothing of the stage outlives it.
wineserver -w || true
echo "windows stage: $((SECONDS - start)) s, exit $status"
exit $status
