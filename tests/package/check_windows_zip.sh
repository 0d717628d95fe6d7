#!/usr/bin/env bash
# Checks a Windows ZIP as a user receives it: usage check_windows_zip.sh <zip>
# [<debug zip>], the 32-bit one (...-win32.zip) or the 64-bit one (...-win64.zip).
#  1. its file list is exactly the expected one;
#  2. the DLL is a stripped PE of its architecture (PE32 x86, or PE32+ x86-64)
#     with a version resource, exports
#     exactly the names of src/exports.txt, undecorated, and imports only
#     KERNEL32.dll and msvcrt.dll; the .def names the same exports, both import
#     libraries name exactly them, the headers are the source tree's;
#  3. C hosts built from the unpacked ZIP alone (its include/ and lib/, no
#     header or library of the source tree) run under Wine: one linked through
#     libVorlanqB.dll.a, one through VorlanqB.lib, one that loads VorlanqB.dll
#     by name with LoadLibrary/GetProcAddress, and one that reads the version
#     resource through Windows' version API; the 64-bit ones under Wine's
#     64-bit loader, in a prefix of its own;
#  4. with a debug ZIP: it holds the DLL with its debug information, and that
#     DLL stripped is the shipped one (every section and header field but the
#     time stamp and checksum that strip writes).
set -euo pipefail
zip=$(realpath "$1")
dbg=${2:+$(realpath "$2")}
src=$(realpath "$(dirname "$0")/../..")
here=$src/tests/package
base=$(basename "$zip" .zip)            # VorlanqB-<version>-win32 or -win64
fail() { echo "check_windows_zip: $*" >&2; exit 1; }
case "$base" in
  *-win32) triple=i686-w64-mingw32 format=pei-i386 magic='010b[[:space:]]+\(PE32\)' prefix=_
           wine=wine ;;
  *-win64) triple=x86_64-w64-mingw32 format=pei-x86-64 magic='020b[[:space:]]+\(PE32\+\)' prefix=
           wine=$(command -v wine64 || echo /usr/lib/wine/wine64) ;;
  *) fail "$base: the name says neither win32 nor win64" ;;
esac
work=$src/build/package-check/${base##*-}
rm -rf "$work"
mkdir -p "$work/host"

# 1. The file list (directories aside).
expected="$base/LICENSE.txt
$base/README.txt
$base/bin/VorlanqB.dll
$base/include/vorlanqb.h
$base/include/vorlanqb.hpp
$base/lib/VorlanqB.def
$base/lib/VorlanqB.lib
$base/lib/libVorlanqB.dll.a"
listed=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "file list differs:
$(diff <(echo "$expected") <(echo "$listed") || true)"
echo "file list: $(echo "$listed" | wc -l) files as expected"
unzip -q "$zip" -d "$work"
u=$work/$base
dll=$u/bin/VorlanqB.dll

# 2. The DLL, the .def, the import libraries, the headers.
head=$($triple-objdump -p "$dll")
grep -q "file format $format\$" <<<"$head" || fail "VorlanqB.dll is not $format"
grep -Eq "^Magic[[:space:]]+$magic" <<<"$head" || fail "VorlanqB.dll is not $magic"
grep -Eq 'Entry: ID: 0x000010,' <<<"$head" || fail "VorlanqB.dll has no version resource (type 16)"
# (grep reads captured listings: grep -q leaving a pipe early would fail it
# under pipefail.)
! grep -q '\.debug' <<<"$($triple-objdump -h "$dll")" || fail "VorlanqB.dll keeps debug sections"
grep -q 'no symbols' <<<"$($triple-objdump -t "$dll")" || fail "VorlanqB.dll keeps its symbol table"
cmake -DDLL="$dll" -DNAME=VorlanqB.dll -DLIST="$src/src/exports.txt" -DOBJDUMP=$triple-objdump \
  -DPE_FILES="$dll" "-DDLL_IMPORTS=KERNEL32.dll|msvcrt.dll" -P "$src/tests/check_dll_exports.cmake"
def_names=$(sed -n 's/^[[:space:]]\{1,\}\([A-Za-z0-9_]\{1,\}\)[[:space:]]*$/\1/p' "$u/lib/VorlanqB.def" | LC_ALL=C sort)
[ "$def_names" = "$(LC_ALL=C sort "$src/src/exports.txt")" ] || fail "VorlanqB.def does not name exactly the exports"
cmake "-DLIBS=$u/lib/libVorlanqB.dll.a|$u/lib/VorlanqB.lib" -DLIST="$src/src/exports.txt" \
  -DNM=llvm-nm -DREADOBJ=llvm-readobj -DDLL_NAME=VorlanqB.dll -DPREFIX=$prefix \
  -P "$src/tests/check_import_libs.cmake"
for h in vorlanqb.h vorlanqb.hpp; do
  cmp -s "$u/include/$h" "$src/include/$h" || fail "include/$h differs from the source tree's"
done
echo "VorlanqB.dll: $(stat -c %s "$dll") bytes, stripped, $format, version resource present"

# 3. Hosts from the ZIP alone: the host sources are copied out, and the only
#    include directory and libraries are the ZIP's.
cp "$here/figures.h" "$here/linked_host.c" "$here/loaded_host.c" "$here/version_info.c" "$work/host/"
cmake -DDEF="$u/lib/VorlanqB.def" -DOUT="$work/host/all_exports.c" -P "$here/all_exports.cmake"
run=$work/run
mkdir -p "$run"
cp "$dll" "$run/"
cc=($triple-gcc -std=c99 -O2 -Wall -Wextra -Werror -static -I "$u/include")
(cd "$work/host" &&
  "${cc[@]}" linked_host.c all_exports.c "$u/lib/libVorlanqB.dll.a" -o "$run/linked_mingw.exe" &&
  "${cc[@]}" linked_host.c all_exports.c "$u/lib/VorlanqB.lib" -o "$run/linked_msvc_lib.exe" &&
  "${cc[@]}" loaded_host.c -o "$run/loaded.exe" &&
  "${cc[@]}" version_info.c -lversion -o "$run/version_info.exe")

export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
"$wine" wineboot --init >/dev/null 2>&1 || true
copyright=$(grep -m1 '^Copyright ' "$u/LICENSE.txt" | tr -d '\r')
status=0
cd "$run"
run_host() {
  local out
  if out=$("$wine" "$@" 2>&1 | tr -d '\r'); then
    echo "  $1: $out"
  else
    echo "  $1 FAILED: $out"
    status=1
  fi
}
run_host linked_mingw.exe
run_host linked_msvc_lib.exe
run_host loaded.exe VorlanqB.dll
run_host version_info.exe VorlanqB.dll "$copyright"
wineserver -w || true
[ $status -eq 0 ] || fail "a host failed under Wine"

# 4. The debug ZIP: the same DLL before stripping.
if [ -n "$dbg" ]; then
  dbase=$(basename "$dbg" .zip)
  [ "$dbase" = "$base-debug" ] || fail "$dbase is not the debug ZIP of $base"
  [ "$(unzip -Z1 "$dbg" | grep -v '/$')" = "$dbase/VorlanqB.dll" ] || fail "$dbase holds more than VorlanqB.dll"
  unzip -q "$dbg" -d "$work"
  grep -q '\.debug_info' <<<"$($triple-objdump -h "$work/$dbase/VorlanqB.dll")" ||
    fail "$dbase/VorlanqB.dll has no debug information"
  # strip writes the time into the PE header (and so its checksum): the
  # rest, every section and header field, must be the shipped DLL's.
  $triple-strip -o "$work/restripped.dll" "$work/$dbase/VorlanqB.dll"
  pe_view() { $triple-objdump -p -s "$1" | grep -Ev 'file format|^Time/Date|^CheckSum|^Contents of section'; }
  cmp -s <(pe_view "$work/restripped.dll") <(pe_view "$dll") ||
    fail "$dbase/VorlanqB.dll stripped is not the shipped DLL"
  echo "$dbase: VorlanqB.dll with debug information ($(stat -c %s "$work/$dbase/VorlanqB.dll") bytes), the shipped one once stripped"
fi
echo "check_windows_zip: $(basename "$zip") passed"
