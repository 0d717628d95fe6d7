#!/usr/bin/env python3
"""Writes the playground: one HTML page with the module and the playground's
script inlined, and the style it shares with the gallery (palette.css), so
that it opens from file:// with no server and no network.

    build_page.py PAGE_HTML PALETTE_CSS MODULE_MJS PLAYGROUND_JS OUT_HTML
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "api"))
import vqbapi  # noqa: E402  (the name conversions, written once)


def names_table():
    """const VQB_NAMES: every export's and parameter's name (and biases) to
    its Python (snake_case) and C# (PascalCase) name."""
    api = vqbapi.load()
    names = {f["name"] for f in api["functions"]} | {"biases"}
    names |= {p["name"] for f in api["functions"] for p in f["params"]}
    table = {n: [vqbapi.snake(n), vqbapi.pascal(n)] for n in sorted(names)}
    return "const VQB_NAMES = %s;" % json.dumps(table, separators=(",", ":"))


def main():
    page_path, palette_path, module_path, script_path, out_path = sys.argv[1:6]
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(palette_path, encoding="utf-8") as f:
        palette = f.read()
    with open(module_path, encoding="utf-8") as f:
        module = f.read()
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    for name, text in ((module_path, module), (script_path, script)):
        # Inside <script>, the first "</script" ends the element, whatever follows.
        if "</script" in text.lower():
            sys.exit("build_page: %s holds '</script' and cannot be inlined" % name)
    # Inside <style>, likewise the first "</style".
    if "</style" in palette.lower():
        sys.exit("build_page: %s holds '</style' and cannot be inlined" % palette_path)
    for marker in ("/*VQB_PALETTE*/", "/*VQB_SCRIPT*/"):
        if page.count(marker) != 1:
            sys.exit("build_page: %s must hold %s exactly once" % (page_path, marker))
    # The palette first, in the page's <style>, so that the page's own rules
    # come after it. The binding and the playground share one module scope:
    # the playground reads the binding's tables and functions directly.
    out = page.replace("/*VQB_PALETTE*/", palette.rstrip("\n"))
    out = out.replace("/*VQB_SCRIPT*/", module + "\n" + names_table() + "\n" + script)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(out)


if __name__ == "__main__":
    main()
