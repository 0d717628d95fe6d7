#!/usr/bin/env bash
# CI stage: the Python binding installed the two ways users install it, each
# into a temporary place, imported from there with VORLANQB_LIBRARY unset (so
# the copy installed inside the package is what loads) and called once. The
# binding's suite itself runs in the README test command (ctest test python).
set -euo pipefail
cd "$(dirname "$0")/.."
py=${VQB_PYTHON:-/usr/bin/python3}  # Debian's: the one with numpy and cffi
# The soname carries the major version of the API description.
major=$("$py" -c 'import json; print(json.load(open("api/vorlanqb.api.json"))["version"].split(".")[0])')
lib=$PWD/build/dev/src/libVorlanqB.so.$major
[ -f "$lib" ] || cmake --workflow --preset test
work=$(mktemp -d)
leftovers=()
for d in bindings/python/build bindings/python/vorlanqb.egg-info; do
  [ -e "$d" ] || leftovers+=("$d")
done
trap 'rm -rf "$work" "${leftovers[@]}"' EXIT

check() {  # site-packages directory
  (cd "$work" && env -u VORLANQB_LIBRARY PYTHONPATH="$1" PYTHONDONTWRITEBYTECODE=1 "$py" -c '
import os, sys
import vorlanqb as v
want = os.path.join(sys.argv[1], "vorlanqb", "libVorlanqB.so.%s" % v.VERSION.split(".")[0])
assert v.LIBRARY_PATH == want, (v.LIBRARY_PATH, want)
got = v.plot_straight(4, 0, 0, 100, 200, biases=[0, 50]).tolist()
assert got == [[0, 0], [62.5, 125], [50, 100], [75, 150]], got
print("vorlanqb", v.VERSION, "from", v.LIBRARY_PATH, "ok")
' "$1")
}

echo "-- pip install bindings/python (offline, the built library bundled)"
VORLANQB_LIBRARY=$lib "$py" -m pip install --quiet --no-build-isolation --no-deps --no-index \
  --root-user-action=ignore --target "$work/pip" bindings/python
check "$work/pip"

echo "-- cmake --install"
cmake --install build/dev --prefix "$work/prefix" >/dev/null
site=$(sed -n 's/^VQB_PYTHON_INSTALL_DIR:STRING=//p' build/dev/CMakeCache.txt)
check "$work/prefix/$site"
