#!/usr/bin/env bash
# The .NET binding: its tests ran in the README's test command (not skipped for
# want of mono), they pass with other seeds for the random calls too, and the
# benchmark builds and runs (a short run; the ratios are printed, not judged);
# the NuGet package the package stage made holds what it must and is consumed
# from its own files (bindings/dotnet/check_nuget.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v mcs >/dev/null && command -v mono >/dev/null
ctest --test-dir build/dev -R '^csharp' --no-tests=error --output-on-failure
export LD_LIBRARY_PATH=$PWD/build/dev/src${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
for seed in 1 2 3; do
  mono --debug build/dev/bindings/dotnet/VorlanqB.Tests.exe src/exports.txt \
    build/dev/bindings/dotnet/rules.tsv "$seed" | tail -n 1
done
cmake --build build/dev --target vqb_dotnet vqb_dotnet_bench_c
mono build/dev/bindings/dotnet/VorlanqB.Bench.exe 2
build/dev/bindings/dotnet/vqb_dotnet_bench_c 2
version=$(python3 -c 'import json; print(json.load(open("api/vorlanqb.api.json"))["version"])')
# Every Release build the package stage made has its library in the package.
rids=()
for b in package-windows:win-x86 package-windows-x64:win-x64 package-linux:linux-x64 \
         package-linux-aarch64:linux-arm64; do
  [ -f "build/${b%%:*}/CMakeCache.txt" ] && rids+=("${b#*:}")
done
bash bindings/dotnet/check_nuget.sh --package "$PWD/build/packages/VorlanqB.Net.$version.nupkg" \
  "$PWD/build/nuget-check" "${rids[@]}"
