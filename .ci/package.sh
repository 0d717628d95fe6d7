#!/usr/bin/env bash
# The release archives: README.md's package command, exactly as written (the
# four Release builds, each through its tests labelled "shipped": the byte
# table, the contraction check and the trigonometry fixture on the binary
# that is shipped, the whole suite having run on each platform's own build in
# the stages before; then the two Windows ZIPs, the two Linux archives and
# their debug archives), then each archive unpacked and checked as a user
# receives it, its hosts run under Wine (32- and 64-bit) or qemu
# (tests/package/check_windows_zip.sh, tests/package/check_linux_archive.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
unset DISPLAY WAYLAND_DISPLAY
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
jobs=$(nproc)
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$((jobs < 4 ? jobs : 4))}
start=$SECONDS

cmd=$(sed -n 's/^    \(cmake -P packaging\/package\.cmake\)$/\1/p' README.md | head -n 1)
[ -n "$cmd" ] || { echo "README.md has no package command"; exit 1; }
eval "$cmd"
for d in package-windows package-windows-x64; do
  WINEPREFIX=$PWD/build/$d/wine wineserver -w || true
done

# The version, from where it is written once (CMakeLists.txt reads it there).
version=$(python3 -c 'import json; print(json.load(open("api/vorlanqb.api.json"))["version"])')
p=build/packages/VorlanqB-$version
for w in win32 win64; do
  bash tests/package/check_windows_zip.sh "$p-$w.zip" "$p-$w-debug.zip"
done
for a in "$(uname -m)" aarch64; do
  bash tests/package/check_linux_archive.sh "$p-Linux-$a.tar.gz" "$p-Linux-$a-debug.tar.gz"
done
echo "package stage: $((SECONDS - start)) s"
