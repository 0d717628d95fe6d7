#!/usr/bin/env bash
# Checks a Linux archive as a user receives it: usage
# check_linux_archive.sh <tar.gz> [<debug tar.gz>], the native one (...-x86_64)
# or the ARM64 one (...-aarch64, whose programs run under qemu-aarch64 with
# the loader and C library of Debian's cross packages).
#  1. its file list (symbolic links included) is exactly the expected one;
#  2. the shared library is stripped and exports exactly src/exports.txt; the
#     headers are the source tree's; vorlanqb.pc names the licence and finds
#     its prefix from where it lies (the archive unpacks anywhere);
#  3. the consumer of tests/install/ builds against the unpacked tree alone
#     and runs: through find_package (CMake's run path finds the library) and
#     through pkg-config, run with LD_LIBRARY_PATH as README.md says (for
#     ARM64 the pkg-config one only: CMake would not know to run it under
#     qemu); and the package hosts, linked against the library and loading it
#     by name;
#  4. with a debug archive: it holds the library with its debug information,
#     and that library stripped is the shipped one, byte for byte.
set -euo pipefail
archive=$(realpath "$1")
dbg=${2:+$(realpath "$2")}
src=$(realpath "$(dirname "$0")/../..")
base=$(basename "$archive" .tar.gz)     # VorlanqB-<version>-<system>-<processor>
version=${base#VorlanqB-}
version=${version%%-*}
major=${version%%.*}
fail() { echo "check_linux_archive: $*" >&2; exit 1; }
arch=${base##*-}
if [ "$arch" = "$(uname -m)" ]; then
  tool=() cc=cc run=()
else
  case "$arch" in
    aarch64) ;;
    *) fail "$base: no way to run $arch programs here" ;;
  esac
  tool=("$arch-linux-gnu-") cc=$arch-linux-gnu-gcc run=(qemu-$arch -L /usr/$arch-linux-gnu)
fi
nm=${tool[0]:-}nm readelf=${tool[0]:-}readelf strip=${tool[0]:-}strip
work=$src/build/package-check/linux-$arch
rm -rf "$work"
mkdir -p "$work"

# 1. The file list (directories aside).
expected="$base/include/vorlanqb.h
$base/include/vorlanqb.hpp
$base/lib/cmake/VorlanqB/VorlanqBConfig.cmake
$base/lib/cmake/VorlanqB/VorlanqBConfigVersion.cmake
$base/lib/cmake/VorlanqB/VorlanqBTargets-release.cmake
$base/lib/cmake/VorlanqB/VorlanqBTargets.cmake
$base/lib/libVorlanqB.so -> libVorlanqB.so.$major
$base/lib/libVorlanqB.so.$major -> libVorlanqB.so.$version
$base/lib/libVorlanqB.so.$version
$base/lib/pkgconfig/vorlanqb.pc
$base/share/doc/VorlanqB/LICENSE"
listed=$(tar tzvf "$archive" | grep -v '^d' | sed 's/^\([^ ]* *\)\{5\}//' | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "file list differs:
$(diff <(echo "$expected") <(echo "$listed") || true)"
echo "file list: $(echo "$listed" | wc -l) entries as expected"
tar xzf "$archive" -C "$work"
u=$work/$base

# 2. The library, the headers, the .pc.
so=$u/lib/libVorlanqB.so.$version
# (grep reads a captured listing: grep -q leaving a pipe early would fail it
# under pipefail.)
grep -Eq "Machine:.*$( [ "$arch" = aarch64 ] && echo AArch64 || echo X86-64)" <<<"$("$readelf" -h "$so")" ||
  fail "libVorlanqB.so is not an $arch library"
! grep -Eq '\.symtab|\.debug' <<<"$("$readelf" -S "$so")" || fail "libVorlanqB.so keeps symbols or debug info"
cmake -DLIB="$so" -DLIST="$src/src/exports.txt" -DNM="$nm" -P "$src/tests/check_exports.cmake"
for h in vorlanqb.h vorlanqb.hpp; do
  cmp -s "$u/include/$h" "$src/include/$h" || fail "include/$h differs from the source tree's"
done
cmp -s "$u/share/doc/VorlanqB/LICENSE" "$src/LICENSE" || fail "the archive's LICENSE differs"
grep -qx 'License: MIT' "$u/lib/pkgconfig/vorlanqb.pc" || fail "vorlanqb.pc names no licence"
grep -qx 'prefix=${pcfiledir}/../..' "$u/lib/pkgconfig/vorlanqb.pc" || fail "vorlanqb.pc is not relocatable"
echo "libVorlanqB.so.$version: $(stat -c %s "$so") bytes, stripped"

# 3. The consumer, through the CMake package and through pkg-config.
check=(cmake -DPREFIX="$u" -DWORK="$work/consumer" -DSOURCE_DIR="$src/tests/install/consumer"
       "-DGENERATOR=Unix Makefiles" -DMAKE_PROGRAM="$(command -v make)" -DC_COMPILER=cc
       -DVERSION="$version")
if [ ${#run[@]} -eq 0 ]; then
  "${check[@]}" -DSTEP=package -P "$src/tests/install/check_install.cmake"
fi
export PKG_CONFIG_LIBDIR=$u/lib/pkgconfig PKG_CONFIG_PATH=
libdir=$(pkg-config --variable=libdir vorlanqb)
[ "$(realpath "$libdir")" = "$u/lib" ] || fail "pkg-config's libdir $libdir is not $u/lib"
mkdir -p "$work/pkgconfig"
# shellcheck disable=SC2046
IFS=. read -r v_major v_minor v_patch <<<"$version"
"$cc" -std=c99 -Wall -Wextra -Werror $(pkg-config --cflags vorlanqb) -DVQB_EXPECT_MAJOR="$v_major" \
  -DVQB_EXPECT_MINOR="$v_minor" -DVQB_EXPECT_PATCH="$v_patch" \
  "$src/tests/install/consumer/consumer.c" $(pkg-config --libs vorlanqb) -o "$work/pkgconfig/consumer"
out=$(LD_LIBRARY_PATH=$libdir "${run[@]}" "$work/pkgconfig/consumer") || fail "the pkg-config consumer failed: $out"
echo "pkg-config consumer, LD_LIBRARY_PATH=$libdir: $out"
# The package hosts from the archive alone: their sources copied out, the
# archive's include/ and lib/ the only ones.
here=$src/tests/package
mkdir -p "$work/host"
cp "$here/figures.h" "$here/linked_host.c" "$here/loaded_host.c" "$work/host/"
{ echo EXPORTS; sed -n 's/^\([A-Za-z0-9_]\{1,\}\)$/  \1/p' "$src/src/exports.txt"; } >"$work/host/exports.def"
(cd "$work/host" &&
  cmake -DDEF=exports.def -DOUT=all_exports.c -P "$here/all_exports.cmake" &&
  "$cc" -std=c99 -O2 -Wall -Wextra -Werror -I "$u/include" linked_host.c all_exports.c \
    -L "$u/lib" -lVorlanqB -o linked_host &&
  "$cc" -std=c99 -O2 -Wall -Wextra -Werror -I "$u/include" loaded_host.c -ldl -o loaded_host)
for h in "linked_host" "loaded_host libVorlanqB.so.$major"; do
  # shellcheck disable=SC2086
  out=$(LD_LIBRARY_PATH=$u/lib "${run[@]}" "$work/host/"$h 2>&1) || fail "${h%% *} failed: $out"
  echo "  ${h%% *}: $out"
done

# 4. The debug archive: the same library before stripping.
if [ -n "$dbg" ]; then
  dbase=$(basename "$dbg" .tar.gz)
  [ "$dbase" = "$base-debug" ] || fail "$dbase is not the debug archive of $base"
  [ "$(tar tzf "$dbg" | grep -v '/$')" = "$dbase/libVorlanqB.so.$version" ] ||
    fail "$dbase holds more than libVorlanqB.so.$version"
  tar xzf "$dbg" -C "$work"
  d=$work/$dbase/libVorlanqB.so.$version
  grep -q '\.debug_info' <<<"$("$readelf" -S "$d")" || fail "$dbase: the library has no debug information"
  "$strip" -o "$work/restripped.so" "$d"
  cmp -s "$work/restripped.so" "$so" || fail "$dbase: the library stripped is not the shipped one"
  echo "$dbase: libVorlanqB.so.$version with debug information ($(stat -c %s "$d") bytes), the shipped one once stripped"
fi
echo "check_linux_archive: $(basename "$archive") passed"
