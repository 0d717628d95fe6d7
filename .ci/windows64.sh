#!/usr/bin/env bash
# The 64-bit Windows DLL cross-built with MinGW-w64 and its whole suite run
# under Wine's 64-bit loader, once. The Wine prefix is private to the build
# tree and 64-bit (one made by 32-bit Wine cannot run PE32+ programs).
set -euo pipefail
cd "$(dirname "$0")/.."
unset DISPLAY WAYLAND_DISPLAY
export WINEDEBUG=-all
export WINEPREFIX="$PWD/build/mingw64/wine"
export WINEDLLOVERRIDES="mscoree,mshtml="
jobs=$(nproc)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$((jobs < 4 ? jobs : 4))}
start=$SECONDS
status=0
cmake --workflow --preset mingw64 || status=$?
wineserver -w || true
echo "windows64 stage: $((SECONDS - start)) s, exit $status"
exit $status
