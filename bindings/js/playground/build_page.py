#!/usr/bin/env python3
"""Writes the playground: one HTML page with the module and the playground's
script inlined, the style it shares with the gallery (palette.css), and what
the page says about each parameter, so that it opens from file:// with no
server and no network.

    build_page.py PAGE_HTML PALETTE_CSS MODULE_MJS PLAYGROUND_JS API_JSON OUT_HTML

What a parameter means, its unit and the range it is read in come from the
contracts of include/vorlanqb.h (PARAMS below: the API description has no
words for them); what is refused, and the cause each refusal names, come from
the API description's refusal helpers, with the helper's parameter renamed to
the argument the export passes it (vqbCornersRefusal(tips): "fewer than 3
tips").
"""
import json
import re
import sys

INT32 = "any 32-bit integer"

# name: (meaning, unit, range). A function's own entry (FUNCTION_PARAMS)
# stands before the shared one.
PARAMS = {
    "count": ("how many points the sampler writes", "points", "0 … VQB_MAX_SAMPLES (536870911)"),
    "startX": ("x of the start point", "pixels", INT32),
    "startY": ("y of the start point (y grows downward)", "pixels", INT32),
    "endX": ("x of the end point; the end itself is reached only through a bias", "pixels", INT32),
    "endY": ("y of the end point; the end itself is reached only through a bias", "pixels", INT32),
    "controlX": ("x of the control point", "pixels", INT32),
    "controlY": ("y of the control point", "pixels", INT32),
    "control1X": ("x of the first control point", "pixels", INT32),
    "control1Y": ("y of the first control point", "pixels", INT32),
    "control2X": ("x of the second control point", "pixels", INT32),
    "control2Y": ("y of the second control point", "pixels", INT32),
    "radiusX": ("horizontal semi-axis; the ellipse's centre is (radiusX, radiusY), so it fills the box "
                "(0, 0) to (2 radiusX, 2 radiusY); coordinates are floored", "pixels", INT32),
    "radiusY": ("vertical semi-axis; the centre is (radiusX, radiusY)", "pixels", INT32),
    "startAngle": ("where the arc starts, counter-clockwise on the screen from the +x axis", "degrees",
                   INT32 + ", not reduced modulo 360"),
    "endAngle": ("where the arc ends; below startAngle the arc runs on through 360", "degrees",
                 INT32 + ", not reduced modulo 360"),
    "profile": ("how the positions are spread: 0 equal gaps, 1 accelerating, 2 slow middle, 3 fast middle; "
                "the end is never a position", "spacing profile", "0 … 3; below 1 is uniform"),
    "biases": ("each point's own shift along the curve: below 0 toward the start by that percent of its "
               "position, above 0 toward the end by that percent of the way left; -100 puts it at the start, "
               "100 at the end, beyond that it passes them (nothing is clamped)",
               "percent of the segment", "any number; 0 and NaN keep the point"),
    "p0": ("the segment's first control point (its start)", "pixels", "any double"),
    "p1": ("the second control point", "pixels", "any double"),
    "p2": ("the third control point", "pixels", "any double"),
    "p3": ("the fourth control point (the cubic's end)", "pixels", "any double"),
    "position": ("distance along the whole path; the local position is truncated to a whole percentage and "
                 "not clamped (outside the segment the curve is extrapolated)", "pixels of path length",
                 "any double"),
    "segmentEnd": ("distance along the path at which this segment ends", "pixels of path length", "any double"),
    "segmentLength": ("the segment's length; 0 gives p0", "pixels of path length", "any double"),
    "path": ("the path's points, only read; points after the last complete segment are not read", "pixels",
             "0 … VQB_MAX_PATH_POINTS (268435455) points"),
    "chain": ("the integer points of a quadratic chain: segment j is points 2j, 2j+1, 2j+2", "pixels",
              "integer coordinates"),
    "lastIndex": ("the index of the chain's last point, NOT its count (a chain of n points: n - 1); an odd "
                  "value reads one point further", "index", INT32 + "; 0 or below reads nothing"),
    "capacity": ("the most points the call may write; when one more is due the call returns 0 and keeps "
                 "what it wrote", "points", INT32),
    "accelerate": ("steps grow in equal amounts instead of staying equal; biases are not read", "flag",
                   "off or on (any nonzero int)"),
    "includeFirst": ("write the point of step 0", "flag", "off or on"),
    "includeLast": ("write the point of step count - 1 (never the line's end)", "flag", "off or on"),
    "reverse": ("walk toward decreasing angles", "flag", "off or on"),
    "stepAngle": ("the angle of one equal step; not read when accelerated", "degrees (32-bit float)",
                  "any float"),
    "sweep": ("the angle an accelerated walk covers; not read in equal steps", "degrees", INT32),
    "width": ("the rectangle's width", "pixels", INT32),
    "height": ("the rectangle's height", "pixels", INT32),
    "step": ("perimeter angle between points: 0 is the top-left corner, 180 the bottom-right", "degrees",
             "1 or more"),
    "clockwise": ("go along the top side first (else down the left side)", "flag", "off or on"),
    "cx": ("x of the centre", "pixels", INT32),
    "cy": ("y of the centre", "pixels", INT32),
    "corners": ("the polygon's corners; the ring closes on its first point", "corners", "3 or more"),
    "tips": ("the star's tips, on outerRadius; valleys half a step later on innerRadius", "tips", "3 or more"),
    "teeth": ("the gear's teeth, 4 points each", "teeth", "3 or more"),
    "spikes": ("the burst's spikes, tips on outerRadius, straight valley floors touching innerRadius", "spikes",
               "3 or more"),
    "radius": ("distance of the corners from the centre", "pixels", INT32),
    "innerRadius": ("radius of the valleys", "pixels", INT32),
    "outerRadius": ("radius of the tips", "pixels", INT32),
    "hubCount": ("corners of the hub ring, drawn inside the gear as a hole; no hub below 3", "corners", INT32),
    "hubRadius": ("radius of the hub ring; below 1 means innerRadius / 3 (integer division)", "pixels", INT32),
    "left": ("x of the rectangle's left side", "pixels", INT32),
    "top": ("y of the rectangle's top side", "pixels", INT32),
    "indexCount": ("how many indices to write (0, 1, 2, …)", "entries", INT32 + "; 0 or below writes none"),
    "direction": ("an eight-way direction code, 0 … 7; every other value gives 3", "code", INT32),
}

STEPPED_COUNT = ("how many steps the walk takes: one point each", "points",
                 INT32 + "; 0 or below writes none")
STEPPED_BIASES = ("each point's shift along the walk: a bias of 50 moves the point half a step on; not read "
                  "when accelerated", "percent of a step", "any number")
FUNCTION_PARAMS = {
    "plotStraightPoints": {
        "count": ("steps of the walk; count - 2 points, plus one each for includeFirst and includeLast",
                  "steps", INT32 + "; 0 or below writes none"),
        "endX": ("x of the line's end; never written", "pixels", INT32),
        "endY": ("y of the line's end; never written", "pixels", INT32),
    },
    "plotQuadPoints": {"count": STEPPED_COUNT, "biases": STEPPED_BIASES,
                       "endX": ("x of the end point", "pixels", INT32), "endY": ("y of the end point", "pixels", INT32)},
    "plotCubicPoints": {"count": STEPPED_COUNT, "biases": STEPPED_BIASES,
                        "endX": ("x of the end point", "pixels", INT32), "endY": ("y of the end point", "pixels", INT32)},
    "plotEllipsePoints": {"count": STEPPED_COUNT, "biases": STEPPED_BIASES,
                          "startAngle": ("the walk's first angle, counter-clockwise on the screen", "degrees", INT32)},
    "plotRectanglePoints": {
        "width": ("the rectangle's width; its top-left corner is (0, 0)", "pixels", INT32),
        "startAngle": ("perimeter angle of the first point", "degrees", INT32),
        "endAngle": ("perimeter angle the walk reaches or passes last (+360 once when below startAngle)",
                     "degrees", INT32),
    },
    "getPolyPoints": {"startAngle": ("angle of the first corner, counter-clockwise on the screen", "degrees", INT32)},
    "getStarPoints": {"startAngle": ("angle of the first tip", "degrees", INT32)},
    "getGearPoints": {"startAngle": ("angle of the first tooth", "degrees", INT32)},
    "getBurstPoints": {"startAngle": ("angle of the first spike", "degrees", INT32)},
    "getRoundRectPoints": {
        "width": ("the rectangle's width", "pixels", "10 or more"),
        "height": ("the rectangle's height", "pixels", "10 or more"),
    },
    "calcBurstPoints": {"spikes": ("the burst's spikes (0 gives 0)", "spikes", INT32)},
    "calcQuadPoints": {"chain": ("the chain's points; the result is the sum of its legs' truncated lengths",
                                 "pixels", "integer coordinates")},
}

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
    helpers = {h["name"]: h for h in api["helpers"]}
    limits = {l["name"]: l["value"] for l in api["limits"]}
    out = {}
    for fn in api["functions"]:
        name = fn["name"]
        own = FUNCTION_PARAMS.get(name, {})
        counts = {p["reads"] for p in fn["params"] if IDENT.fullmatch(p.get("reads", "") or "-")}
        shown = [p["name"] for p in fn["params"]
                 if not p.get("ignored") and p.get("role") != "out" and p["name"] not in counts]
        if any(p.get("role") == "slots" for p in fn["params"]):
            shown.append("biases")
        params = {}
        refusals = refusals_of(fn, helpers, limits)
        for p in shown:
            if p == "slots":
                continue
            entry = own.get(p) or PARAMS.get(p)
            if entry is None:
                sys.exit("build_page: no words for %s's parameter %s" % (name, p))
            meaning, unit, accepted = entry
            params[p] = {"meaning": meaning, "unit": unit, "range": accepted,
                         "refused": [r["when"] for r in refusals if p in r["fields"] and not r.get("after")]}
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
    out = out.replace("/*VQB_SCRIPT*/", module + "\n//VQB_MODULE_END\nconst DOCS = " + text + ";\n" + script)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(out)


if __name__ == "__main__":
    main()
