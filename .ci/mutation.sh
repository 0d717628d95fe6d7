#!/usr/bin/env bash
# The mutation check: one-line faults applied to src/ one at a time (the list
# is in tools/mutate.py), each rebuilt and run through the native suite, which
# must fail on every one. Its own build tree, without the benchmarks and the
# .NET binding, so that each rebuild is one object and a relink.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
start=$SECONDS
cmake -S . -B build/mutation -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVQB_WARNINGS_AS_ERRORS=${VQB_WARNINGS_AS_ERRORS:-OFF} \
  -DVQB_BUILD_BENCH=OFF -DVQB_BUILD_DOTNET=OFF
python3 tools/mutate.py build/mutation --jobs "$jobs"
echo "== mutation stage took $((SECONDS - start)) s"
