#!/usr/bin/env bash
# The release archives: README.md's package command, exactly as written (both
# Release builds, their tests, the Windows ZIP and the Linux archive), then
# each archive unpacked and checked as a user receives it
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
WINEPREFIX=$PWD/build/package-windows/wine wineserver -w || true

version=$(python3 -c 'import json; print(json.load(open("api/vorlanqb.api.json"))["version"])')
zip=build/packages/VorlanqB-$version-win32.zip
tgz=build/packages/VorlanqB-$version-Linux-$(uname -m).tar.gz
bash tests/package/check_windows_zip.sh "$zip"
bash tests/package/check_linux_archive.sh "$tgz"
echo "package stage: $((SECONDS - start)) s"
