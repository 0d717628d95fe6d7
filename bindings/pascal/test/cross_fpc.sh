#!/usr/bin/env bash
# A Free Pascal cross compiler for Windows, from Debian's own sources:
#   cross_fpc.sh win32|win64 DIR    prints the compiler command to use
# Debian ships fpc for the host only (ppcx64) and no units for Windows, so
# this builds, from fpc-source (/usr/share/fpcsrc), ppc386 for win32 (ppcx64
# serves win64) and the four units a program of only the System unit needs:
# system, objpas (for {$mode delphi}), the start-up unit (sysinitpas on
# win32, sysinit on win64) and fpintres. The
# MinGW-w64 binutils assemble and link. Done once per DIR.
set -euo pipefail
target=$1 dir=$2
src=$(ls -d /usr/share/fpcsrc/3.* | sort -V | tail -n 1)
case $target in
  win32) cpu=i386 prefix=i686-w64-mingw32- ;;
  win64) cpu=x86_64 prefix=x86_64-w64-mingw32- ;;
  *) echo "cross_fpc.sh: win32 or win64" >&2; exit 2 ;;
esac
units=$dir/units-$target
if [ "$cpu" = i386 ]; then compiler=$dir/ppc386; else compiler=$(command -v ppcx64); fi
if [ ! -f "$units/fpintres.ppu" ] || [ ! -x "$compiler" ]; then
  mkdir -p "$dir"
  if [ "$cpu" = i386 ] && [ ! -x "$compiler" ]; then
    rm -rf "$dir/src"
    mkdir -p "$dir/src"
    cp -r "$src/compiler" "$dir/src/"
    (cd "$dir/src/compiler" && fpcmake -Tall >/dev/null && cd utils && fpcmake -Tall >/dev/null)
    fpcdir=$(dirname "$(dirname "$(readlink -f "$(command -v ppcx64)")")")
    mkdir -p "$dir/src/compiler/msg"
    cp "$(ls /usr/lib/*/fpc/*/msg/errore.msg | head -n 1)" "$dir/src/compiler/msg/"
    ln -sfn "$src/rtl" "$dir/src/rtl"
    make -s -C "$dir/src/compiler" FPCDIR="$dir/src" PPC_TARGET=i386 FPC="$(command -v ppcx64)" \
      OPT="-O2" compiler >"$dir/compiler.log" 2>&1 || { tail -n 20 "$dir/compiler.log"; exit 1; }
    cp "$dir/src/compiler/ppc386" "$compiler"
  fi
  rm -rf "$units"
  mkdir -p "$units"
  rtl=$src/rtl
  inc="-Fi$rtl/inc -Fi$rtl/$cpu -Fi$rtl/win -Fi$rtl/x86 -Fi$rtl/objpas -Fi$rtl/$target"
  cross=(-n -T$target -XP$prefix -O2 $inc -Fu$units -FU$units)
  "$compiler" "${cross[@]}" -Us -Sg "$rtl/$target/system.pp" >"$dir/rtl-$target.log" 2>&1 ||
    { tail -n 20 "$dir/rtl-$target.log"; exit 1; }
  start=$rtl/$target/sysinitpas.pp
  [ -f "$start" ] || start=$rtl/$target/sysinit.pp
  for u in "$rtl/objpas/objpas.pp" "$start" "$rtl/inc/fpintres.pp"; do
    "$compiler" "${cross[@]}" "$u" >>"$dir/rtl-$target.log" 2>&1 ||
      { tail -n 20 "$dir/rtl-$target.log"; exit 1; }
  done
fi
echo "$compiler -n -T$target -XP$prefix -Fu$units"
