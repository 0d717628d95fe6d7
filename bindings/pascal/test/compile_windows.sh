#!/usr/bin/env bash
# compile_windows.sh win32|win64 CROSS_DIR UNIT_DIR OUT_DIR: vqbtest.exe for
# Windows, with the cross compiler cross_fpc.sh makes in CROSS_DIR.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fpc=$(bash "$here/cross_fpc.sh" "$1" "$2")
mkdir -p "$4/units-$1"
# shellcheck disable=SC2086  # the command's words
$fpc -O2 -Sew -vw -Fu"$3" -FU"$4/units-$1" -FE"$4" "$here/vqbtest.pas"
