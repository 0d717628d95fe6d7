#!/usr/bin/env python3
"""Writes the JavaScript module that carries both WebAssembly builds.

    combine_modules.py SCALAR_MJS SIMD128_MJS OUT_MJS

Both inputs are links of the same binding and glue (-sSINGLE_FILE=1), one
against the scalar library and one against its SIMD128 copy; each embeds its
wasm as one base64 data URI. The two must be the same text apart from that
URI: the same imports, exports and glue, so that the SIMD128 wasm can be
instantiated with the scalar link's imports (src/loader.js does, through
instantiateWasm). The output is the scalar link with the SIMD128 wasm's
base64 in place of src/loader.js's placeholder. Fails, writing nothing, when
the links differ or a part is missing or repeated.
"""
import re
import sys

DATA_URI = re.compile(r'"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)"')
PLACEHOLDER = '"@VQB_SIMD128_WASM_BASE64@"'


def wasm_of(path, text):
    found = DATA_URI.findall(text)
    if len(found) != 1:
        sys.exit(f"combine_modules: {path} holds {len(found)} embedded wasm, not 1")
    return found[0]


def main():
    scalar_path, simd_path, out_path = sys.argv[1:]
    scalar = open(scalar_path, encoding="utf-8").read()
    simd = open(simd_path, encoding="utf-8").read()
    simd_wasm = wasm_of(simd_path, simd)
    wasm_of(scalar_path, scalar)
    glue_scalar, glue_simd = DATA_URI.sub('""', scalar), DATA_URI.sub('""', simd)
    if glue_scalar != glue_simd:
        at = next((i for i, (a, b) in enumerate(zip(glue_scalar, glue_simd)) if a != b),
                  min(len(glue_scalar), len(glue_simd)))
        sys.exit(f"combine_modules: the scalar and SIMD128 links differ outside their wasm, "
                 f"from character {at}:\n  {glue_scalar[at:at + 120]!r}\n"
                 f"  {glue_simd[at:at + 120]!r}")
    if scalar.count(PLACEHOLDER) != 1:
        sys.exit(f"combine_modules: {scalar_path} holds the SIMD128 placeholder "
                 f"{scalar.count(PLACEHOLDER)} times, not once")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(scalar.replace(PLACEHOLDER, '"' + simd_wasm + '"'))


if __name__ == "__main__":
    main()
