#!/usr/bin/env bash
# Checks the Linux archive as a user receives it: usage
# check_linux_archive.sh <tar.gz>.
#  1. its file list (symbolic links included) is exactly the expected one;
#  2. the shared library is stripped and exports exactly src/exports.txt; the
#     headers are the source tree's; vorlanqb.pc names the licence and finds
#     its prefix from where it lies (the archive unpacks anywhere);
#  3. the consumer of tests/install/ builds against the unpacked tree alone
#     and runs: through find_package (CMake's run path finds the library) and
#     through pkg-config, run with LD_LIBRARY_PATH as README.md says.
set -euo pipefail
archive=$(realpath "$1")
src=$(realpath "$(dirname "$0")/../..")
base=$(basename "$archive" .tar.gz)     # VorlanqB-<version>-<system>-<processor>
version=${base#VorlanqB-}
version=${version%%-*}
major=${version%%.*}
work=$src/build/package-check/linux
rm -rf "$work"
mkdir -p "$work"
fail() { echo "check_linux_archive: $*" >&2; exit 1; }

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
$base/share/doc/VorlanqB/CHANGELOG.md
$base/share/doc/VorlanqB/LICENSE"
listed=$(tar tzvf "$archive" | grep -v '^d' | sed 's/^\([^ ]* *\)\{5\}//' | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "file list differs:
$(diff <(echo "$expected") <(echo "$listed") || true)"
echo "file list: $(echo "$listed" | wc -l) entries as expected"
tar xzf "$archive" -C "$work"
u=$work/$base

# 2. The library, the headers, the .pc.
so=$u/lib/libVorlanqB.so.$version
! readelf -S "$so" | grep -Eq '\.symtab|\.debug' || fail "libVorlanqB.so keeps symbols or debug info"
cmake -DLIB="$so" -DLIST="$src/src/exports.txt" -DNM=nm -P "$src/tests/check_exports.cmake"
for h in vorlanqb.h vorlanqb.hpp; do
  cmp -s "$u/include/$h" "$src/include/$h" || fail "include/$h differs from the source tree's"
done
cmp -s "$u/share/doc/VorlanqB/LICENSE" "$src/LICENSE" || fail "the archive's LICENSE differs"
grep -qx 'License: MIT' "$u/lib/pkgconfig/vorlanqb.pc" || fail "vorlanqb.pc names no licence"
grep -qx 'prefix=${pcfiledir}/../..' "$u/lib/pkgconfig/vorlanqb.pc" || fail "vorlanqb.pc is not relocatable"
echo "libVorlanqB.so.$version: $(stat -c %s "$so") bytes, stripped"

# 3. The consumer, through the CMake package and through pkg-config.
check=(cmake -DPREFIX="$u" -DWORK="$work/consumer" -DSOURCE_DIR="$src/tests/install/consumer" -DVERSION="$version"
       "-DGENERATOR=Unix Makefiles" -DMAKE_PROGRAM="$(command -v make)" -DC_COMPILER=cc)
"${check[@]}" -DSTEP=package -P "$src/tests/install/check_install.cmake"
export PKG_CONFIG_LIBDIR=$u/lib/pkgconfig PKG_CONFIG_PATH=
libdir=$(pkg-config --variable=libdir vorlanqb)
[ "$(realpath "$libdir")" = "$u/lib" ] || fail "pkg-config's libdir $libdir is not $u/lib"
mkdir -p "$work/pkgconfig"
IFS=. read -r vmajor vminor vpatch <<<"$version"
# shellcheck disable=SC2046
cc -std=c99 -Wall -Wextra -Werror $(pkg-config --cflags vorlanqb) \
  -DVQB_EXPECT_MAJOR="$vmajor" -DVQB_EXPECT_MINOR="$vminor" -DVQB_EXPECT_PATCH="$vpatch" \
  "$src/tests/install/consumer/consumer.c" $(pkg-config --libs vorlanqb) -o "$work/pkgconfig/consumer"
out=$(LD_LIBRARY_PATH=$libdir "$work/pkgconfig/consumer") || fail "the pkg-config consumer failed: $out"
echo "pkg-config consumer, LD_LIBRARY_PATH=$libdir: $out"
echo "check_linux_archive: $(basename "$archive") passed"
