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
    locals, limits to module constants); calls go to the library for an
    export (array arguments passed as pointers), else to the generated
    helpers, or, given `helpers` (the description's, by name), the helper's
    cases are printed in place of the call: a wrapper then pays for no
    Python call to size its array."""

    def __init__(self, names, exports, pointers, helpers=None, limits=None):
        self.names, self.exports, self.pointers = names, exports, pointers
        self.helpers, self.limits = helpers, limits or {}

    def name(self, n):
        if n in self.names:
            return self.names[n]
        raise ValueError("rule names %r, which is no parameter, let or limit" % n)

    def call(self, f, args):
        if f == "length":  # entries of an input array (its pointer has them too)
            return "len(%s)" % args[0]
        if f in self.exports:
            return "_f_%s(%s)" % (f, ", ".join(args))
        h = (self.helpers or {}).get(f)
        plain = all(re.fullmatch(r"\w+", a) for a in args)
        if h and plain and not h.get("let") and any("when" not in c for c in h["cases"]):
            names = dict(self.limits)
            names.update(zip(h["params"], args))
            inner = Emitter(names, self.exports, self.pointers, self.helpers, self.limits)
            cases = h["cases"][:[i for i, c in enumerate(h["cases"]) if "when" not in c][0] + 1]
            expr = None
            for case in reversed(cases):
                value = repr(case["cause"]) if "cause" in case else inner(case["value"])
                expr = value if expr is None else "(%s if %s else %s)" % (value, inner(case["when"]), expr)
            return expr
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
    result = "_t.Optional[str]" if h["kind"] == "refusal" else "int"
    lines = ["def %s(%s) -> %s:" % (helper_name(h["name"]), ", ".join("%s: int" % p for p in params),
                                    result)]
    doc = h.get("doc") or ("the cause of a refusal, or None" if h["kind"] == "refusal"
                           else "entries written")
    doc = re.sub(r"\bNULL\b", "None", doc.rstrip("."))  # the C header's NULL is None here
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


_PY_TYPES = {"int32_t": "_t.SupportsIndex", "double": "float", "float": "float",
             "PointD": "PointLike"}


def _words(text):
    return text[0].upper() + text[1:]


def _causes(rule, helpers):
    """The cause texts a refusal rule (a helper call) can give, in order."""
    tree = vqbapi.parse(rule)
    causes = []

    def walk(name):
        for case in helpers[name]["cases"]:
            if case.get("cause"):
                causes.append(case["cause"])
            elif case.get("value"):
                inner = vqbapi.parse(case["value"])
                if inner[0] == "call" and inner[1] in helpers:
                    walk(inner[1])
    if tree[0] == "call" and tree[1] in helpers:
        walk(tree[1])
    return causes


_ANY = ("any int", "any float", "any double", "any int; nonzero is set")


def _param_doc(p):
    """name (unit): meaning; range, from the description."""
    unit = " (%s)" % p["unit"] if p.get("unit") else ""
    text = "%s%s: %s" % (snake(p["name"]), unit, p.get("doc", ""))
    if p.get("range") and p["range"] not in _ANY:
        text += "; " + p["range"]
    return text


class Function:
    """What the wrapper of one export needs: its parameters split by role,
    the conversions, defaults and rules."""

    def __init__(self, fn, limits, exports, enums, helpers, rules):
        self.fn, self.cname, self.py = fn, fn["name"], snake(fn["name"])
        self.rules = rules
        self.params = fn["params"]
        self.writes = fn.get("writes")
        self.refusals = fn.get("refusals", {})
        self.out_param = self.writes["param"] if self.writes else None
        self.capacity = self.writes.get("capacity") if self.writes else None
        self.helpers = helpers
        # Counts an input array's length gives (a bare name in its `reads`).
        self.derived = {}
        for p in self.params:
            if p.get("role") == "in" and re.fullmatch(r"[A-Za-z_]\w*", p["reads"]):
                self.derived[p["reads"]] = p["name"]
        self.local = {p["name"]: snake(p["name"]) for p in self.params}
        self.pointers = {p["name"]: "%s_c" % snake(p["name"]) for p in self.params
                         if p.get("role") == "in"}
        names = dict(limits)
        names.update(self.local)
        names.update(self.pointers)  # an array in a rule is an export's argument: its pointer
        self.rule = Emitter(names, exports, self.pointers, helpers, limits)
        self.used = set()  # names a rule reads: converted (and range-checked) first
        for text in [self.writes and self.writes["count"], self.refusals.get("check")] + \
                [p.get("reads") for p in self.params if p.get("role") == "in"]:
            if text:
                self.used.update(re.findall(r"[A-Za-z_]\w*", text))
        self.visible = [p for p in self.params
                        if not p.get("ignored") and p.get("role") not in ("out", "slots")
                        and p["name"] not in self.derived and p["name"] != self.capacity]
        self.slots = any(p.get("role") == "slots" for p in self.params)
        self.out = [p for p in self.params if p["name"] == self.out_param]
        self.out = self.out[0] if self.out else None
        # The description's optional parameters take its default: a flag
        # False or True, the profile its member of that value, a number as
        # written; a rule over the other arguments is None here and computed
        # in the call.
        self.defaults, self.rule_defaults = {}, {}
        self.by_local = Emitter(dict(limits, **self.local), exports, {}, helpers, limits)
        for p in self.visible:
            if not p.get("optional"):
                continue
            d = p["default"]
            if isinstance(d, str):
                self.defaults[p["name"]] = "None"
                self.rule_defaults[p["name"]] = d
            elif p.get("flag"):
                self.defaults[p["name"]] = "True" if d else "False"
            elif p.get("enum"):
                member = [v for v in enums[p["enum"]]["values"] if v["value"] == d][0]
                self.defaults[p["name"]] = "%s.%s" % (enums[p["enum"]]["py"],
                                                      enum_member(p["enum"], member["name"]))
            elif p["type"] in ("float", "double"):
                self.defaults[p["name"]] = repr(float(d))
            else:
                self.defaults[p["name"]] = repr(int(d))

    def annotation(self, p):
        if p.get("role") == "in":
            return "ArrayLike"
        if p.get("flag"):
            t = "bool"
        else:
            t = _PY_TYPES[p["type"]]
        return "_t.Optional[%s]" % t if self.defaults.get(p["name"]) == "None" else t

    def out_type(self):
        base, (dtype, width) = _element(self.out["type"])
        return "NDArray[%s]" % dtype

    def signature(self):
        sig = []
        for p in self.visible:
            d = self.defaults.get(p["name"])
            sig.append("%s: %s%s" % (self.local[p["name"]], self.annotation(p),
                                     " = %s" % d if d else ""))
        keyword_only = []
        if self.slots:
            keyword_only.append("biases: _t.Optional[ArrayLike] = None")
        if self.capacity:
            keyword_only.append("%s: _t.Optional[_t.SupportsIndex] = None" % self.local[self.capacity])
        if self.out:
            keyword_only.append("out: _t.Optional[%s] = None" % self.out_type())
        if keyword_only:
            sig += ["*"] + keyword_only
        result = {"point": "Point", "double": "float", "int": "int"}.get(self.fn["result"])
        if self.out:
            result = self.out_type()
        return "def %s(%s) -> %s:" % (self.py, ", ".join(sig), result)

    def docstring(self):
        fn = self.fn
        doc = [_words(fn["summary"]) + " (%s)." % self.cname, ""]
        for p in self.visible:
            line = _param_doc(p)
            if p.get("optional"):
                line += "; default %s" % (
                    self.by_local(p["default"]).strip("()").replace(") - 1", ") - 1, the whole chain")
                    if isinstance(p["default"], str) else self.defaults[p["name"]])
            if p.get("role") == "in":
                base, (dtype, _) = _element(p["type"])
                line += "; any (n, 2) array-like, read as C-ordered %s (%s)" % (dtype[4:], base)
                line += "".join("; its length is %s" % self.local[c] for c, a in self.derived.items()
                                if a == p["name"])
            doc.append(line)
        if self.slots:
            slots = [p for p in self.params if p.get("role") == "slots"][0]
            unit = slots.get("unit", "").split("biases in ")[-1]
            doc.append("biases (%s): one per point, x of its slot on entry (the slots: %s); fewer "
                       "than the points leave the rest 0, more are refused, None or a string is "
                       "a TypeError; default all 0" % (unit, slots.get("doc", "")))
        if self.capacity:
            cap = [p for p in self.params if p["name"] == self.capacity][0]
            doc.append("%s; default all due; fewer than due raise Refused with the points "
                       "written in its `partial`" % _param_doc(cap))
        if self.out:
            base, (dtype, width) = _element(self.out["type"])
            shape = "(m, 2)" if width == 2 else "(m,)"
            doc.append("out: a C-ordered, writable %s %s numpy array with m >= n, written in place "
                       "and reused without a copy (the binding keeps the last one's buffer); "
                       "default a new array" % (shape, dtype[4:]))
            doc.append("")
            what = "the array the library wrote" if width == 2 else "the indices written"
            doc.append("Returns %s: %s %s of n = %s entries (out itself, or its first n rows)."
                       % (what, "(n, 2)" if width == 2 else "(n,)", dtype[4:],
                          re.sub(r"[A-Za-z_]\w*", lambda m: snake(m.group(0)), self.writes["count"])))
        elif fn["result"] == "point":
            doc += ["", "Returns a Point(x, y)."]
        elif fn["result"] in ("double", "int"):
            doc += ["", "Returns %s." % ("a float" if fn["result"] == "double" else "an int")]
        causes = _causes(self.refusals["check"], self.helpers) if self.refusals.get("check") else []
        if fn["result"] == "bool":
            if self.refusals.get("otherwise"):
                causes.append(self.refusals["otherwise"])
            doc.append("Raises Refused (a ValueError) naming the cause: %s." % "; ".join(causes))
        also = ["an out with fewer than n entries"] if self.out else []
        if self.slots:
            also.insert(0, "more biases than points")
        also += ["a %s of fewer points than %s reads" % (self.local[p["name"]], snake(p["reads"]))
                 for p in self.params if p.get("role") == "in" and p["name"] not in self.derived.values()]
        if also:
            doc.append("Refused too, by the binding before the call: %s." % "; ".join(also))
        for key, rule in self.rules.items():
            if self.cname in rule or (key == "bias" and self.slots) or \
                    (key == "ellipse" and "Ellipse" in self.cname):
                doc.append("%s: %s." % (_words(key), rule.rstrip(".")))
        text = "\n    ".join(doc).replace("\n    \n", "\n\n")
        return '    """%s\n    """' % text

    def int_check(self, name):
        v = self.local[name]
        return ["    if type(%s) is not int or not -2147483648 <= %s <= 2147483647:" % (v, v),
                "        %s = _int32(%r, %r, %s)" % (v, self.py, v, v)]

    def render(self):
        fn, py, local = self.fn, self.py, self.local
        body = [self.docstring()]
        if self.writes:
            body.append("    global _OUT_%s" % py)
        for p in self.params:
            if p.get("role") == "in":
                base, (dtype, width) = _element(p["type"])
                body.append("    %s = _points(%r, %r, %s, %s)" % (local[p["name"]], py, local[p["name"]],
                                                                local[p["name"]], dtype))
        for count, array in self.derived.items():
            body.append("    %s = %s.shape[0]" % (local[count], local[array]))
        for name, rule in self.rule_defaults.items():
            body.append("    if %s is None:" % local[name])
            body.append("        %s = %s" % (local[name], self.by_local(rule)))
        for p in self.visible:
            if p.get("flag"):
                body.append("    %s = 1 if %s else 0" % (local[p["name"]], local[p["name"]]))
            elif p["name"] in self.used and p["type"] == "int32_t":
                if p.get("enum"):
                    v = local[p["name"]]
                    body.append("    if type(%s) is not %s and (type(%s) is not int or not "
                                "-2147483648 <= %s <= 2147483647):" % (v, "Profile", v, v))
                    body.append("        %s = _int32(%r, %r, %s)" % (v, py, v, v))
                else:
                    body += self.int_check(p["name"])
        for p in self.params:
            if p.get("role") == "in" and p["name"] not in self.derived.values():
                need = self.rule(p["reads"])
                body.append("    reads = %s" % need)
                body.append("    if %s.shape[0] < reads:" % local[p["name"]])
                body.append("        raise Refused(%r, \"%s holds %%d points but %s reads %%d\" %% (%s.shape[0], reads))"
                            % (py, local[p["name"]], p["reads"], local[p["name"]]))
        check = self.rule(self.refusals["check"]) if self.refusals.get("check") else None
        if check and self.slots:
            # The rule's cause first: a refused count also sizes the slots 0,
            # and "3 biases for 0 points" would name the wrong cause.
            body.append("    cause = %s" % check)
            body.append("    if cause is not None:")
            body.append("        raise Refused(%r, cause)" % py)
        for p in self.params:
            if p.get("role") == "in":
                base, _ = _element(p["type"])
                if self.out:
                    # out= may be (a view of) the input: the binding writes
                    # the slots' biases first, so the input is read from a copy.
                    body.append("    if out is not None and _np.may_share_memory(out, %s):" % local[p["name"]])
                    body.append("        %s = %s.copy()" % (local[p["name"]], local[p["name"]]))
                body.append("    %s = _from_buffer(_ARRAY_%s, %s)" % (self.pointers[p["name"]], base,
                                                                   local[p["name"]]))
        if self.writes:
            base, (dtype, width) = _element(self.out["type"])
            body.append("    n = %s" % self.rule(self.writes["count"]))
            if self.capacity:
                cap = local[self.capacity]
                body.append("    if %s is not None:" % cap)
                body.append("        n = max(0, min(n, _int32(%r, %r, %s)))" % (py, cap, cap))
            cache = "_OUT_%s" % py
            body.append("    if out is None:")
            if self.slots:
                body.append("        out = _slots(%r, n, biases)" % py)
            else:
                body.append("        out = _np.empty(%s)" % ("(n, 2)" if width == 2 else "n, %s" % dtype))
            body.append("        ptr = _from_buffer(_ARRAY_%s, out)" % base)
            body.append("        rows = n")
            body.append("    else:")
            body.append("        kept, ptr, rows = %s" % cache)
            body.append("        if out is not kept:")
            body.append("            %s = kept, ptr, rows = _bind_out(%r, out, _ARRAY_%s, %s, %d)"
                        % (cache, py, base, dtype, width))
            body.append("        if n > rows:")
            if check and not self.slots:
                body.append("            cause = %s" % check)
                body.append("            raise Refused(%r, cause or \"out holds %%d entries, %%d are due\" %% (rows, n))" % py)
            else:
                body.append("            raise Refused(%r, \"out holds %%d entries, %%d are due\" %% (rows, n))" % py)
            if self.slots:
                body.append("        _set_biases(%r, out, n, biases)" % py)

        args = []
        for p in self.params:
            n = p["name"]
            if p.get("ignored"):
                args.append("0")
            elif n == self.out_param:
                args.append("ptr")
            elif p.get("role") == "in":
                args.append(self.pointers[n])
            elif n == self.capacity:
                args.append("n")
            elif p["type"] == "PointD":
                args.append("_point(%r, %r, %s)" % (py, local[n], local[n]))
            else:
                args.append(local[n])
        scalars = [p for p in self.visible if p.get("role") != "in"]
        explain = "_explain(%r, %r, (%s), %r)" % (
            py, tuple(local[p["name"]] for p in scalars),
            "".join("%s, " % local[p["name"]] for p in scalars),
            tuple(_C_TYPES.get(p["type"], "int") for p in scalars))
        body.append("    try:")
        call = "_f_%s(%s)" % (self.cname, ", ".join(args))
        body.append("        %s%s" % ("" if fn["result"] == "one" else "result = ", call))
        body.append("    except (TypeError, OverflowError):")
        body.append("        %s" % explain)
        body.append("        raise")
        if fn["result"] == "bool":
            cause = repr(self.refusals.get("otherwise", "the library returned 0"))
            body.append("    if not result:")
            if check and not self.slots:
                body.append("        raise Refused(%r, %s or %s)" % (py, check, cause))
            else:
                body.append("        raise Refused(%r, %s%s)" % (py, cause, ", out[:n]" if self.capacity else ""))
        if self.writes:
            body.append("    return out if n == rows else out[:n]")
        elif fn["result"] == "point":
            body.append("    return Point(result.x, result.y)")
        else:
            body.append("    return result")
        return "%s\n%s" % (self.signature(), "\n".join(body))


def render_function(fn, limits, exports, enums, helpers, rules):
    return Function(fn, limits, exports, enums, helpers, rules).render()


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
    helpers = {h["name"]: h for h in api["helpers"]}

    out = ['"""The VorlanqB exports as Python functions: GENERATED by bindings/python/generate.py',
           'from api/vorlanqb.api.json. Do not edit; run the script again."""',
           "from __future__ import annotations",
           "",
           "import enum as _enum",
           "import typing as _t",
           "",
           "import numpy as _np",
           "from cffi import FFI as _FFI",
           "",
           "from ._loader import open_library as _open_library",
           "from ._runtime import Point, Refused",
           "from ._runtime import bind_out as _bind_out, explain as _explain, int32 as _int32",
           "from ._runtime import point as _point, points as _points, set_biases as _set_biases",
           "from ._runtime import slots as _slots",
           "",
           "if _t.TYPE_CHECKING:",
           "    from numpy.typing import ArrayLike, NDArray",
           "    from ._runtime import PointLike",
           "",
           "VERSION = %r" % api["version"],
           "",
           "CDEF = '''\\\n%s\n'''" % cdef(api),
           "",
           "_ffi = _FFI()",
           "_ffi.cdef(CDEF)",
           "_lib, LIBRARY_PATH = _open_library(_ffi, %r, %d)" % (api["library"], major),
           "_from_buffer = _ffi.from_buffer"]
    for r in api["records"]:
        if "fields" in r or r["alias"] in ("PointD",):
            out.append("_ARRAY_%s = _ffi.typeof(%r)" % (r["name"], r["name"] + "[]"))
    out.append("_ARRAY_int32_t = _ffi.typeof('int32_t[]')")
    out.append("# The exports, looked up once: an attribute of the library costs more than a global.")
    for fn in api["functions"]:
        out.append("_f_%s = _lib.%s" % (fn["name"], fn["name"]))
    out.append("# Per export, the last caller's out array, its pointer and rows, replaced as one.")
    for fn in api["functions"]:
        if fn.get("writes"):
            out.append("_OUT_%s: _t.Any = (None, None, 0)" % snake(fn["name"]))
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
        out += ["", "", render_function(fn, limits, exports, enums, helpers,
                                                api.get("rules", {}))]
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
