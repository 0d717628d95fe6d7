#!/usr/bin/env python3
"""Checks the two WebAssembly builds a module carries (combine_modules.py).

    check_builds.py WASM_OPT MODULE_MJS WORK_DIR

The scalar build (the loader's own data URI) must validate as a plain MVP
module, so that a runtime without SIMD loads it; the SIMD128 build (the
base64 string of src/loader.js) must not (it does hold SIMD instructions) and
must validate with SIMD enabled. binaryen's wasm-opt validates, nothing more.
"""
import base64
import os
import re
import subprocess
import sys


def embedded(text):
    own = re.findall(r'"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)"', text)
    simd = re.findall(r'const SIMD128_WASM = "([A-Za-z0-9+/=]+)"', text)
    if len(own) != 1 or len(simd) != 1:
        sys.exit(f"check_builds: {len(own)} scalar and {len(simd)} SIMD128 builds embedded, "
                 "not 1 each")
    return base64.b64decode(own[0]), base64.b64decode(simd[0])


def validates(wasm_opt, path, *features):
    r = subprocess.run([wasm_opt, *features, path, "-o", os.devnull],
                       capture_output=True, text=True)
    return r.returncode == 0


def main():
    wasm_opt, module, work = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    scalar, simd = embedded(open(module, encoding="utf-8").read())
    paths = {}
    for name, data in (("scalar", scalar), ("simd128", simd)):
        paths[name] = os.path.join(work, name + ".wasm")
        with open(paths[name], "wb") as f:
            f.write(data)
    failures = []
    if not validates(wasm_opt, paths["scalar"], "--mvp-features"):
        failures.append("the scalar build does not validate without SIMD")
    if validates(wasm_opt, paths["simd128"], "--mvp-features"):
        failures.append("the SIMD128 build validates without SIMD: it holds no SIMD instruction")
    if not validates(wasm_opt, paths["simd128"], "--mvp-features", "--enable-simd"):
        failures.append("the SIMD128 build does not validate with SIMD")
    for f in failures:
        print("check_builds: " + f)
    if failures:
        sys.exit(1)
    print(f"check_builds: scalar {len(scalar)} bytes (MVP), SIMD128 {len(simd)} bytes (MVP + SIMD)")


if __name__ == "__main__":
    main()
