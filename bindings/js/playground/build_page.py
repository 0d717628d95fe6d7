#!/usr/bin/env python3
"""Writes the playground: one HTML page with the module and the playground's
script inlined, the style it shares with the gallery (palette.css), and what
the page says about each parameter, so that it opens from file:// with no
server and no network.

    build_page.py PAGE_HTML PALETTE_CSS MODULE_MJS PLAYGROUND_JS API_JSON OUT_HTML

What a parameter means, its unit and its range come from the API
description (doc, unit, range; the biases from the slots and the bias rule);
what is refused, and the cause each refusal names, from its refusal helpers,
with the helper's parameter renamed to the argument the export passes it
(vqbCornersRefusal(tips): "fewer than 3 tips").
"""
import json
import os
import re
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


IDENT = re.compile(r"[A-Za-z_]\w*")


def rename(text, names):
    return IDENT.sub(lambda m: names.get(m.group(0), m.group(0)), text)


def refusals_of(fn, helpers, limits):
    """The refusals a call's arguments can cause: the C condition, the cause
    in the parameter's own words, and the fields the condition reads."""
    params = {p["name"] for p in fn["params"]}
    # A count of an array's points is the array's length in the bindings: its
    # refusals belong to the array's field.
    length_of = {p["reads"]: p["name"] for p in fn["params"] if IDENT.fullmatch(p.get("reads", "") or "-")}
    out = []
    check = fn.get("refusals", {}).get("check")
    if check:
        m = re.fullmatch(r"(\w+)\((.*)\)", check)
        helper = helpers[m.group(1)]
        args = [a.strip() for a in m.group(2).split(",")]
        names = dict(zip(helper["params"], args))
        unless = []
        for case in helper["cases"]:
            when = rename(case.get("when", ""), names)
            if case["cause"] is None:
                if when:
                    unless.append(when)
                continue
            fields = [length_of.get(w, w) for w in IDENT.findall(when) if w in params]
            shown = when
            for k, v in limits.items():
                shown = re.sub(r"\b%s\b" % k, "%s (%s)" % (k, v) if v > 1000 else str(v), shown)
            prior = ["!(%s)" % u if "==" not in u else u.replace("==", "!=") for u in unless]
            out.append({"when": " && ".join(prior + [shown]), "cause": rename(case["cause"], names),
                        "library": case["cause"], "fields": sorted(set(fields), key=fields.index)})
    other = fn.get("refusals", {}).get("otherwise")
    if other:
        writes = fn.get("writes", {})
        # No memory for the tables: the count that sizes them.
        sizes = [w for w in IDENT.findall(writes.get("count", "")) if w in params]
        fields = [writes["capacity"]] if writes.get("capacity") else \
            ["count"] if "count" in sizes else [length_of.get(w, w) for w in sizes[:1]]
        out.append({"when": "the call returns 0 all the same", "cause": other, "library": other, "fields": fields,
                    "after": True})
    return out


def docs(api):
    """Per export: each visible parameter's meaning, unit and range (the API
    description's doc, unit and range; the biases from the slots and the
    bias rule), with the refusals it can cause."""
    helpers = {h["name"]: h for h in api["helpers"]}
    limits = {l["name"]: l["value"] for l in api["limits"]}
    out = {}
    for fn in api["functions"]:
        name = fn["name"]
        counts = {p["reads"] for p in fn["params"] if IDENT.fullmatch(p.get("reads", "") or "-")}
        refusals = refusals_of(fn, helpers, limits)
        params = {}
        for p in fn["params"]:
            if p.get("ignored") or p.get("role") == "out" or p["name"] in counts:
                continue
            if p.get("role") == "slots":
                # A sampler (one with a profile) moves its positions by the
                # bias rule; a stepped plotter by a share of a step.
                sampler = any(q.get("enum") for q in fn["params"])
                unit = p.get("unit", "").split("; biases in ")[-1]
                doc = api["rules"]["bias"] if sampler else p.get("doc", "")
                params["biases"] = {"meaning": doc, "unit": unit, "range": "", "refused": []}
                continue
            missing = [k for k in ("doc", "unit") if k not in p]
            if missing:
                sys.exit("build_page: the API description gives %s's parameter %s no %s" %
                         (name, p["name"], " or ".join(missing)))
            params[p["name"]] = {"meaning": p["doc"], "unit": p["unit"], "range": p.get("range", ""),
                                 "refused": [r["when"] for r in refusals
                                             if p["name"] in r["fields"] and not r.get("after")]}
        out[name] = {"params": params, "refusals": refusals}
    return out


def main():
    page_path, palette_path, module_path, script_path, api_path, out_path = sys.argv[1:7]
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(palette_path, encoding="utf-8") as f:
        palette = f.read()
    with open(module_path, encoding="utf-8") as f:
        module = f.read()
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    with open(api_path, encoding="utf-8") as f:
        api = json.load(f)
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
    # the playground reads the binding's tables and functions directly. The
    # line between them lets the playground start the module alone in a
    # worker, for calls too large to run while the page waits.
    text = json.dumps(docs(api), indent=None, ensure_ascii=True).replace("</", "<\\/")
    out = page.replace("/*VQB_PALETTE*/", palette.rstrip("\n"))
    out = out.replace("/*VQB_SCRIPT*/", module + "\n//VQB_MODULE_END\n" + names_table() + "\nconst DOCS = " + text + ";\n" + script)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(out)


if __name__ == "__main__":
    main()
