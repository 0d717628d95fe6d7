#!/usr/bin/env bash
# Times the Windows DLL against a copy built with the platform's sine, cosine
# and arc tangent, under Wine: builds a Release tree of its own for the
# bitness asked for (32, the shipped DLL, by default; or 64) and runs
# bench/dll_ratio.c's host over both DLLs. Extra arguments go to the host
# (the number of rounds).
#   bash bench/dll_ratios.sh [32|64] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
bits=${1:-32}
shift || true
case "$bits" in
  32) toolchain=mingw-w64-i686; wine=wine ;;
  64) toolchain=mingw-w64-x86_64; wine=/usr/lib/wine/wine64 ;;
  *) echo "usage: bash bench/dll_ratios.sh [32|64] [rounds]" >&2; exit 2 ;;
esac
build=build/bench-win$bits
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVQB_BUILD_TESTS=OFF -DVQB_BUILD_EXAMPLES=OFF \
  -DVQB_BUILD_BENCH=ON > /dev/null
cmake --build "$build" --target vqb_dll_ratio
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=${WINEPREFIX:-$PWD/$build/wine} WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" "$build/bench/vqb_dll_ratio.exe" "$build/src/VorlanqB.dll" \
  "$build/bench/vqb_platform_trig.dll" "$@"
