#!/usr/bin/env bash
# Installs, idempotently, every Debian package a build or test here needs.
set -euo pipefail
need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in cmake g++ clang-14 libclang-rt-14-dev googletest libgtest-dev libbenchmark-dev \
         libboost-dev g++-mingw-w64-i686 chromium binutils \
         libmpfr-dev python3 python3-numpy python3-pytest python3-cffi python3-setuptools \
         ninja-build python3-pip python3-venv python3-wheel python3-mypy \
         mono-mcs mono-runtime mono-devel fpc fpc-source fp-utils emscripten llvm zip unzip \
         g++-mingw-w64-x86-64 wine64 g++-aarch64-linux-gnu qemu-user; do
  have "$p" || need+=("$p")
done
wine_needed=0
if ! have wine || ! have wine32:i386; then wine_needed=1; fi
if [ ${#need[@]} -gt 0 ] || [ $wine_needed -eq 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  if [ $wine_needed -eq 1 ]; then dpkg --add-architecture i386; fi
  apt-get update -qq
  if [ ${#need[@]} -gt 0 ]; then apt-get install -y -qq "${need[@]}"; fi
  if [ $wine_needed -eq 1 ]; then apt-get install -y -qq wine wine32:i386; fi
fi
