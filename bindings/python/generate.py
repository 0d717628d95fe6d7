#!/usr/bin/env python3
"""Writes vorlanqb/_generated.py from the interface description.

Everything the Python binding knows about the 26 exports comes from
api/vorlanqb.api.json: the C declarations handed to cffi, the limits, the
profile enum, the counting and refusal helpers (their rules printed as Python
by api/vqbapi.py's emitter) and one wrapper function per export. The output is
committed, so an installed package needs neither the description nor this
script; tests/test_generated.py fails when it is not what this script prints.

    python3 generate.py           write vorlanqb/_generated.py
    python3 generate.py --check   exit 1 when the committed file is stale
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "api"))
import vqbapi  # noqa: E402

OUTPUT = os.path.join(HERE, "vorlanqb", "_generated.py")

# Python-only choices the description leaves to a binding: a parameter that
# may be left out and the value it then takes (a Python expression over the
# converted arguments).
DEFAULTS = {
    ("getQuadPoints", "lastIndex"): "chain.shape[0] - 1",  # the whole chain
}

_C_TYPES = {  # C type -> how a scalar argument is converted
    "int32_t": "int", "double": "real", "float": "real", "PointD": "point",
}
_ARRAYS = {  # element type of an array parameter -> numpy dtype, shape of one entry
    "PointD": ("_np.float64", 2), "SampleSlot": ("_np.float64", 2),
    "PointI": ("_np.int32", 2), "int32_t": ("_np.int32", 1),
}


snake = vqbapi.snake  # camelCase -> snake_case, written once in api/vqbapi.py


def helper_name(name):
    """vqbSamplerPointCount -> vqb_sampler_point_count (the prefix keeps the
    helpers apart from parameters such as indexCount)."""
    return snake(name)


def limit_name(name):
    """VQB_MAX_SAMPLES -> MAX_SAMPLES."""
    return name[4:] if name.startswith("VQB_") else name


def enum_member(enum, value):
    """SpacingUniform of SpacingProfile -> UNIFORM: the prefix the values share
    with the enum's name dropped."""
    prefix = re.match(r"[A-Z][a-z0-9]*", enum).group(0)
    name = value[len(prefix):] if value.startswith(prefix) else value
    return snake(name).upper()


class Emitter:
    """Prints a rule as Python. Names map through `names` (parameters to
    locals, limits to module constants); calls go to the generated helpers,
    or to the library for an export (array arguments passed as pointers)."""

    def __init__(self, names, exports, pointers):
        self.names, self.exports, self.pointers = names, exports, pointers

    def name(self, n):
        if n in self.names:
            return self.names[n]
        raise ValueError("rule names %r, which is no parameter, let or limit" % n)

    def call(self, f, args):
        if f in self.exports:
            return "_lib.%s(%s)" % (f, ", ".join(args))
        return "%s(%s)" % (helper_name(f), ", ".join(args))

    def __call__(self, rule):
        tree = vqbapi.parse(rule)
        return vqbapi.emit(
            tree, name=self.name, call=self.call,
            ops={"&&": "and", "||": "or"},
            ternary=lambda c, a, b: "(%s if %s else %s)" % (a, c, b),
            logical_not=lambda e: "(not %s)" % e,
            divide=lambda a, b: "(%s // %s)" % (a, b))  # rules divide only non-negatives


def render_helper(h, limits, exports):
    params = [snake(p) for p in h["params"]]
    names = dict(limits)
    names.update({p: snake(p) for p in h["params"]})
    lines = ["def %s(%s):" % (helper_name(h["name"]), ", ".join(params))]
    doc = h.get("doc") or ("the cause of a refusal, or None" if h["kind"] == "refusal"
                           else "entries written")
    lines.append('    """%s (%s)."""' % (doc[0].upper() + doc[1:], h["name"]))
    for let in h.get("let", []):
        names[let["name"]] = snake(let["name"])
        lines.append("    %s = %s" % (snake(let["name"]), Emitter(names, exports, {})(let["value"])))
    for case in h["cases"]:
        if "cause" in case:
            result = repr(case["cause"])
        else:
            result = Emitter(names, exports, {})(case["value"])
        if "when" in case:
            lines.append("    if %s:" % Emitter(names, exports, {})(case["when"]))
            lines.append("        return %s" % result)
        else:
            lines.append("    return %s" % result)
            break
    else:
        lines.append("    raise AssertionError(%r)" % ("%s: no case applies" % h["name"]))
    return "\n".join(lines)


def _element(ctype):
    base = ctype.replace("const", "").replace("*", "").strip()
    return base, _ARRAYS[base]


def render_function(fn, limits, exports, enums):
    cname, py = fn["name"], snake(fn["name"])
    params = fn["params"]
    writes = fn.get("writes")
    refusals = fn.get("refusals", {})
    out_param = writes["param"] if writes else None
    capacity = writes.get("capacity") if writes else None

    # Parameters an input array's length gives (a bare name in its `reads`).
    derived = {}
    for p in params:
        if p.get("role") == "in" and re.fullmatch(r"[A-Za-z_]\w*", p["reads"]):
            derived[p["reads"]] = p["name"]

    local = {p["name"]: snake(p["name"]) for p in params}
    pointers = {p["name"]: "%s_c" % snake(p["name"]) for p in params if p.get("role") == "in"}
    names = dict(limits)
    names.update(local)
    names.update(pointers)  # an array in a rule is an export's argument: its pointer
    rule = Emitter(names, exports, pointers)
    # Names a rule reads: these arguments are converted (and range-checked) first.
    used = set()
    for text in [writes and writes["count"], refusals.get("check")] + \
            [p.get("reads") for p in params if p.get("role") == "in"]:
        if text:
            used.update(re.findall(r"[A-Za-z_]\w*", text))

    visible = [p for p in params if not p.get("ignored") and p.get("role") not in ("out", "slots")
               and p["name"] not in derived and p["name"] != capacity]
    # Trailing flags and the profile get defaults (False, the enum's 0).
    defaults = {}
    for p in reversed(visible):
        if p.get("flag"):
            defaults[p["name"]] = "False"
        elif p.get("enum"):
            member = [v for v in enums[p["enum"]]["values"] if v["value"] == 0][0]
            defaults[p["name"]] = "%s.%s" % (enums[p["enum"]]["py"],
                                             enum_member(p["enum"], member["name"]))
        else:
            break
    for p in visible:
        if (cname, p["name"]) in DEFAULTS:
            defaults[p["name"]] = "None"
    sig = []
    for p in visible:
        sig.append(local[p["name"]] + ("=%s" % defaults[p["name"]] if p["name"] in defaults else ""))
    keyword_only = []
    if writes and any(p.get("role") == "slots" for p in params):
        keyword_only.append("biases=None")
    if capacity:
        keyword_only.append("%s=None" % local[capacity])
    if keyword_only:
        sig += ["*"] + keyword_only

    body = []
    doc = [fn["summary"][0].upper() + fn["summary"][1:] + " (%s)." % cname]
    if writes:
        out = [p for p in params if p["name"] == out_param][0]
        base, (dtype, width) = _element(out["type"])
        shape = "(n, 2) float64" if width == 2 else "(n,) int32"
        doc.append("")
        doc.append("Returns the %s array the library wrote, n = %s." % (shape, writes["count"]))
        if out.get("role") == "slots":
            doc.append("biases: one per point (percent; fewer leave the rest 0), else all 0.")
    elif fn["result"] == "point":
        doc.append("")
        doc.append("Returns a Point(x, y).")
    for p in params:
        if p.get("role") == "in":
            base, (dtype, _) = _element(p["type"])
            doc.append("%s: (n, 2) points, any array-like; read as C-ordered %s (%s)."
                       % (local[p["name"]], dtype[4:], base))
    if capacity:
        doc.append("%s: at most this many points (default: all); fewer than due raise Refused"
                   % local[capacity])
        doc.append("with the points written in its `partial`.")
    for p in visible:
        if (cname, p["name"]) in DEFAULTS:
            doc.append("%s: defaults to %s." % (local[p["name"]], DEFAULTS[(cname, p["name"])]))
    if fn["result"] == "bool":
        doc.append("Raises Refused naming the cause when the call is refused.")
    body.append('    """%s\n    """' % "\n    ".join(doc).replace("\n    \n", "\n\n"))

    for p in params:
        if p.get("role") == "in":
            base, (dtype, width) = _element(p["type"])
            body.append("    %s = _points(%r, %r, %s, %s)" % (local[p["name"]], py, local[p["name"]],
                                                            local[p["name"]], dtype))
    for count, array in derived.items():
        body.append("    %s = %s.shape[0]" % (local[count], local[array]))
    for p in visible:
        if (cname, p["name"]) in DEFAULTS:
            body.append("    if %s is None:" % local[p["name"]])
            body.append("        %s = %s" % (local[p["name"]], DEFAULTS[(cname, p["name"])]))
    for p in visible:
        if p.get("flag"):
            body.append("    %s = 1 if %s else 0" % (local[p["name"]], local[p["name"]]))
        elif p["name"] in used and p["type"] == "int32_t":
            body.append("    %s = _int32(%r, %r, %s)" % (local[p["name"]], py, local[p["name"]],
                                                        local[p["name"]]))
    for p in params:
        if p.get("role") == "in" and p["name"] not in derived.values():
            need = rule(p["reads"])
            body.append("    reads = %s" % need)
            body.append("    if %s.shape[0] < reads:" % local[p["name"]])
            body.append("        raise Refused(%r, \"%s holds %%d points but %s reads %%d\" %% (%s.shape[0], reads))"
                        % (py, local[p["name"]], p["reads"], local[p["name"]]))
    if refusals.get("check"):
        body.append("    cause = %s" % rule(refusals["check"]))
        body.append("    if cause is not None:")
        body.append("        raise Refused(%r, cause)" % py)
    for p in params:
        if p.get("role") == "in":
            base, _ = _element(p["type"])
            body.append("    %s = _ffi.from_buffer(_ARRAY_%s, %s)" % (pointers[p["name"]], base,
                                                                   local[p["name"]]))

    args = []
    for p in params:
        n = p["name"]
        if p.get("ignored"):
            args.append("0")
        elif n == out_param:
            base, _ = _element(p["type"])
            args.append("_ffi.from_buffer(_ARRAY_%s, out)" % base)
        elif p.get("role") == "in":
            args.append(pointers[n])
        elif n == capacity:
            args.append("n")
        elif p["type"] == "PointD":
            args.append("_point(%r, %r, %s)" % (py, local[n], local[n]))
        else:
            args.append(local[n])

    if writes:
        body.append("    n = %s" % rule(writes["count"]))
        if capacity:
            body.append("    if %s is not None:" % local[capacity])
            body.append("        n = max(0, min(n, _int32(%r, %r, %s)))"
                        % (py, local[capacity], local[capacity]))
        out = [p for p in params if p["name"] == out_param][0]
        base, (dtype, width) = _element(out["type"])
        if out.get("role") == "slots":
            body.append("    out = _slots(%r, n, biases)" % py)
        elif width == 2:
            body.append("    out = _np.zeros((n, 2), %s)" % dtype)
        else:
            body.append("    out = _np.zeros(n, %s)" % dtype)

    scalars = [p for p in visible if p.get("role") != "in"]
    explain = "_explain(%r, %r, (%s), %r)" % (
        py, tuple(local[p["name"]] for p in scalars),
        "".join("%s, " % local[p["name"]] for p in scalars),
        tuple(_C_TYPES.get(p["type"], "int") for p in scalars))
    body.append("    try:")
    call = "_lib.%s(%s)" % (cname, ", ".join(args))
    # A "one" result is always 1: nothing to look at.
    body.append("        %s%s" % ("" if fn["result"] == "one" else "result = ", call))
    body.append("    except (TypeError, OverflowError):")
    body.append("        %s" % explain)
    body.append("        raise")
    if fn["result"] == "bool":
        cause = refusals.get("otherwise", "the library returned 0")
        body.append("    if not result:")
        body.append("        raise Refused(%r, %r%s)" % (py, cause, ", out" if capacity else ""))
        body.append("    return out")
    elif fn["result"] == "one":
        body.append("    return out")
    elif fn["result"] == "point":
        body.append("    return Point(result.x, result.y)")
    else:
        body.append("    return result")
    return "def %s(%s):\n%s" % (py, ", ".join(sig), "\n".join(body))


def cdef(api):
    lines = []
    for r in api["records"]:
        if "alias" in r:
            lines.append("typedef %s %s;" % (r["alias"], r["name"]))
        else:
            fields = " ".join("%s %s;" % (f["type"], f["name"]) for f in r["fields"])
            lines.append("typedef struct { %s } %s;" % (fields, r["name"]))
    for fn in api["functions"]:
        ps = ", ".join("%s%s%s" % (p["type"], "" if p["type"].endswith("*") else " ", p["name"])
                       for p in fn["params"])
        lines.append("%s %s(%s);" % (fn["returns"], fn["name"], ps))
    return "\n".join(lines)


def render(api):
    limits = {l["name"]: limit_name(l["name"]) for l in api["limits"]}
    exports = {fn["name"] for fn in api["functions"]}
    enums = {}
    for e in api["enums"]:
        enums[e["name"]] = dict(e, py=re.sub(r"^[A-Z][a-z0-9]*", "", e["name"]) or e["name"])
    major = int(api["version"].split(".")[0])

    out = ['"""The VorlanqB exports as Python functions: GENERATED by bindings/python/generate.py',
           'from api/vorlanqb.api.json. Do not edit; run the script again."""',
           "import enum as _enum",
           "",
           "import numpy as _np",
           "from cffi import FFI as _FFI",
           "",
           "from ._loader import open_library as _open_library",
           "from ._runtime import Point, Refused",
           "from ._runtime import explain as _explain, int32 as _int32, point as _point",
           "from ._runtime import points as _points, slots as _slots",
           "",
           "VERSION = %r" % api["version"],
           "",
           "CDEF = '''\\\n%s\n'''" % cdef(api),
           "",
           "_ffi = _FFI()",
           "_ffi.cdef(CDEF)",
           "_lib, LIBRARY_PATH = _open_library(_ffi, %r, %d)" % (api["library"], major)]
    for r in api["records"]:
        if "fields" in r or r["alias"] in ("PointD",):
            out.append("_ARRAY_%s = _ffi.typeof(%r)" % (r["name"], r["name"] + "[]"))
    out.append("_ARRAY_int32_t = _ffi.typeof('int32_t[]')")
    out.append("")
    for l in api["limits"]:
        out.append("%s = %d  # %s" % (limit_name(l["name"]), l["value"], l["doc"]))
    for e in enums.values():
        out += ["", "", "class %s(_enum.IntEnum):" % e["py"],
                '    """%s (values above the last are refused)."""' % e["name"]]
        for v in e["values"]:
            out.append("    %s = %d" % (enum_member(e["name"], v["name"]), v["value"]))
        if e["py"] != e["name"]:
            out += ["", "", "%s = %s" % (e["name"], e["py"])]
    for h in api["helpers"]:
        out += ["", "", render_helper(h, limits, exports)]
    for fn in api["functions"]:
        out += ["", "", render_function(fn, limits, exports, enums)]
    names = ["Point", "Refused", "VERSION", "LIBRARY_PATH"]
    names += [limit_name(l["name"]) for l in api["limits"]]
    for e in enums.values():
        names += [e["py"]] + ([e["name"]] if e["py"] != e["name"] else [])
    names += [helper_name(h["name"]) for h in api["helpers"]]
    names += [snake(fn["name"]) for fn in api["functions"]]
    out += ["", "", "__all__ = ["] + ["    %r," % n for n in names] + ["]", ""]
    return "\n".join(out)


def main(argv):
    text = render(vqbapi.load())
    if argv[1:] == ["--check"]:
        with open(OUTPUT, encoding="utf-8") as f:
            if f.read() != text:
                print("%s is stale: run %s" % (OUTPUT, argv[0]))
                return 1
        return 0
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
