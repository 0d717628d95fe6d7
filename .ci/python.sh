#!/usr/bin/env bash
# CI stage: the Python binding as users install it, each install in a fresh
# place, VORLANQB_LIBRARY unset, the binding's whole pytest suite run against
# the installed copy (VORLANQB_TEST_INSTALLED=1: the package a plain import
# finds, over the library inside it, never this tree's):
#   - every wheel the package command made, checked for contents, tag and
#     binary (check_wheels.py), and made again from the same builds to the
#     same bytes;
#   - the Linux x86-64 wheel into a fresh venv that sees Debian's numpy, cffi
#     and pytest (--system-site-packages), offline: its declared dependencies
#     are met by Debian's;
#   - the same wheel into a --target folder, for Debian's /usr/bin/python3;
#   - pip install --no-build-isolation bindings/python (from source) into a venv;
#   - cmake --install.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
py=${VQB_PYTHON:-/usr/bin/python3}  # Debian's: the one with numpy and cffi
# The soname carries the major version of the API description.
major=$("$py" -c 'import json; print(json.load(open("api/vorlanqb.api.json"))["version"].split(".")[0])')
work=$(mktemp -d)
leftovers=()
for d in bindings/python/build bindings/python/vorlanqb.egg-info; do
  [ -e "$d" ] || leftovers+=("$d")
done
trap 'rm -rf "$work" "${leftovers[@]}"' EXIT

# The wheels of the package command; without them, the Linux x86-64 one from
# its Release build.
shopt -s nullglob
wheels=(build/packages/vorlanqb-*.whl)
if [ ${#wheels[@]} -eq 0 ]; then
  [ -f build/package-linux/CMakeCache.txt ] || cmake --workflow --preset package-linux
  "$py" bindings/python/make_wheels.py --out "$work/wheels" linux_x86_64=build/package-linux
  wheels=("$work"/wheels/vorlanqb-*.whl)
fi
echo "-- check_wheels.py ${wheels[*]##*/}"
"$py" bindings/python/check_wheels.py "${wheels[@]}"
# The same build trees make the same wheels, byte for byte (a PE header's
# time stamp would differ from one strip to the next).
if [ "${wheels[0]%/*}" = build/packages ]; then
  "$py" bindings/python/make_wheels.py --out "$work/again" >/dev/null
  for w in "${wheels[@]}"; do cmp "$w" "$work/again/${w##*/}"; done
  echo "made again: the same ${#wheels[@]} wheels"
fi
# pip's own reading of each tag: a wheel it installs for that platform, for
# the oldest and the newest Python 3 (py3 matches both; a dry run, into
# nowhere). Requires-Python itself is check_wheels.py's.
for w in "${wheels[@]}"; do
  tag=${w##*-}; tag=${tag%.whl}
  for v in 3.8 3.13; do
    "$py" -m pip install --dry-run --quiet --no-index --no-deps --only-binary=:all: \
      --target "$work/dry" --platform "$tag" --python-version "$v" "$w"
  done
  echo "pip takes ${w##*/} for $tag"
done
linux=$(printf '%s\n' "${wheels[@]}" | grep -E -- '-py3-none-(many)?linux[0-9_]*_x86_64\.whl$')

suite() {  # interpreter, extra env...
  local python=$1; shift
  (cd "$work" && env -u VORLANQB_LIBRARY VORLANQB_TEST_INSTALLED=1 PYTHONDONTWRITEBYTECODE=1 "$@" \
    "$python" -m pytest -q -p no:cacheprovider "$root/bindings/python/tests")
}

echo "-- ${linux##*/} into a fresh venv (--system-site-packages), offline"
"$py" -m venv --system-site-packages "$work/venv"
"$work/venv/bin/python" -m pip install --quiet --no-index "$linux"
suite "$work/venv/bin/python"

echo "-- ${linux##*/} into a --target folder"
"$py" -m pip install --quiet --no-index --no-deps --root-user-action=ignore --target "$work/target" "$linux"
suite "$py" PYTHONPATH="$work/target"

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

lib=$root/build/dev/src/libVorlanqB.so.$major
[ -f "$lib" ] || cmake --workflow --preset test
echo "-- pip install --no-build-isolation bindings/python (from source, into a venv)"
"$py" -m venv --system-site-packages "$work/srcvenv"
VORLANQB_LIBRARY=$lib "$work/srcvenv/bin/python" -m pip install --quiet --no-build-isolation --no-index \
  bindings/python
check "$("$work/srcvenv/bin/python" -c 'import sysconfig; print(sysconfig.get_path("purelib"))')"

echo "-- cmake --install"
cmake --install build/dev --prefix "$work/prefix" >/dev/null
site=$(sed -n 's/^VQB_PYTHON_INSTALL_DIR:STRING=//p' build/dev/CMakeCache.txt)
check "$work/prefix/$site"
