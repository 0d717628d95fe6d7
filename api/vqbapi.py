"""The machine-readable description of the VorlanqB interface, and what reads it.

api/vorlanqb.api.json lists the 26 exports (name, parameters with their C
types, which are ignored, the result, the array each writes and the rule that
counts it, the refusal rules), the records, the profile enum, the limits and
the counting and refusal helpers. The bindings and the header's block of
helpers (api/gen_header.py) are generated from it; tests/api checks it
against the export table and the header's hand-written declarations.

Rules are small C expressions over 64-bit ints: identifiers (parameters, limit
macros, earlier `let` names), integer literals, + - * / (division only of
non-negative operands), unary - and !, comparisons, && ||, ?: and calls of
other helpers. `parse` turns one into a tree that an emitter prints in the
target language; `evaluate` runs it here.
"""
import functools
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
DESCRIPTION = os.path.join(HERE, "vorlanqb.api.json")


def load(path=DESCRIPTION):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def dump(value, indent=0, width=100):
    """JSON text as the description is written: an object or array on one
    line when it fits in width columns, else one member per line."""
    one = json.dumps(value, ensure_ascii=False)
    if indent + len(one) <= width or not isinstance(value, (dict, list)) or not value:
        return one
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ": " + dump(v, indent + 2, width)
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def snake(name):
    """camelCase -> snake_case, the Python binding's names: plotStraight ->
    plot_straight, getCom1Quad -> get_com1_quad, getQPoint -> get_q_point,
    radiusX -> radius_x, vqbSamplerPointCount -> vqb_sampler_point_count."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", name).lower()


def pascal(name):
    """camelCase -> PascalCase, the .NET binding's names: plotStraight ->
    PlotStraight, radiusX -> RadiusX."""
    return name[:1].upper() + name[1:]


def visible_params(fn):
    """The parameters a binding's call takes, in C order: not ignored, not the
    array it writes, not an input array's length, not writes.capacity."""
    writes = fn.get("writes") or {}
    lengths = {p["reads"] for p in fn["params"]
               if p.get("role") == "in" and re.fullmatch(r"\w+", p.get("reads", ""))}
    return [p for p in fn["params"] if not p.get("ignored") and p["name"] != writes.get("param")
            and p["name"] not in lengths and p["name"] != writes.get("capacity")]


def problems(api):
    """What the description lacks or gets wrong on its own terms: every
    parameter documented (doc, unit, and a range for every number that is
    read), optional parameters trailing with a default that is a number or a
    rule over the function's own names, flags and profiles optional with the
    default 0 everywhere, and every rule parsing."""
    out = []
    names = {h["name"] for h in api["helpers"]} | {f["name"] for f in api["functions"]}
    for f in api["functions"]:
        own = {p["name"] for p in f["params"]}
        for p in f["params"]:
            where = "%s.%s" % (f["name"], p["name"])
            if not p.get("doc"):
                out.append("%s has no doc" % where)
            if "*" in p["type"] and not p.get("null"):
                out.append("%s has no null rule (when a NULL array is refused)" % where)
            if p.get("null"):
                try:
                    for kind, name in _names(parse(p["null"])):
                        if kind == "call" and name not in names:
                            out.append("%s: null rule calls %s" % (where, name))
                        if kind == "name" and name not in own:
                            out.append("%s: null rule names %s" % (where, name))
                except ValueError as e:
                    out.append("%s: %s" % (where, e))
            if p.get("ignored"):
                continue
            if not p.get("unit"):
                out.append("%s has no unit" % where)
            if p["type"] in ("int32_t", "double", "float") and not p.get("range"):
                out.append("%s has no range" % where)
            if (p.get("flag") or p.get("enum")) and (not p.get("optional") or p.get("default") != 0):
                out.append("%s: flags and profiles are optional with the default 0" % where)
            if p.get("optional") and "default" not in p:
                out.append("%s is optional without a default" % where)
            if "default" in p and not p.get("optional"):
                out.append("%s has a default but is not optional" % where)
            if isinstance(p.get("default"), str):
                try:
                    tree = parse(p["default"])
                except ValueError as e:
                    out.append("%s: %s" % (where, e))
                    continue
                for kind, name in _names(tree):
                    if kind == "call" and name != "length" and name not in names:
                        out.append("%s: default calls %s" % (where, name))
                    if kind == "name" and name not in own:
                        out.append("%s: default names %s" % (where, name))
        seen_optional = False
        for p in visible_params(f):
            if p.get("optional"):
                seen_optional = True
            elif seen_optional:
                out.append("%s.%s is required after an optional parameter" % (f["name"], p["name"]))
    causes = {c["text"] for c in api.get("causes", [])}
    for f in api["functions"]:
        other = f.get("refusals", {}).get("otherwise")
        if other is not None and other not in causes:
            out.append("%s: refusals.otherwise %r is none of the causes" % (f["name"], other))
    for key in ("visible", "optional", "numbers", "biases", "refusals", "whole chain", "names"):
        if not api.get("bindings", {}).get(key):
            out.append("bindings.%s is missing" % key)
    return out


def _names(tree):
    """(kind, name) of every name and call in a rule tree."""
    if tree[0] == "name":
        yield ("name", tree[1])
    elif tree[0] == "call":
        yield ("call", tree[1])
        for a in tree[2]:
            yield from _names(a)
    elif tree[0] in ("neg", "not"):
        yield from _names(tree[1])
    elif tree[0] == "bin":
        yield from _names(tree[2])
        yield from _names(tree[3])
    elif tree[0] == "if":
        for t in tree[1:]:
            yield from _names(t)


_TOKEN = re.compile(r"\s*(?:(\d+)|([A-Za-z_]\w*)|(&&|\|\||<=|>=|==|!=|[-+*/()<>!?:,]))")

_BINARY = {  # precedence, C operator
    "||": 1, "&&": 2, "==": 3, "!=": 3, "<": 4, "<=": 4, ">": 4, ">=": 4,
    "+": 5, "-": 5, "*": 6, "/": 6,
}


def _tokens(text):
    out, at = [], 0
    text = text.rstrip()
    while at < len(text):
        m = _TOKEN.match(text, at)
        if not m or m.end() == at:
            raise ValueError("bad rule %r at %d" % (text, at))
        num, name, op = m.groups()
        out.append(("num", int(num)) if num else ("name", name) if name else ("op", op))
        at = m.end()
    return out


@functools.lru_cache(maxsize=None)
def parse(text):
    """A rule as a tree: ("num", n), ("name", s), ("call", f, [args]),
    ("neg", e), ("not", e), ("bin", op, a, b), ("if", c, a, b)."""
    toks = _tokens(text)
    pos = [0]

    def peek():
        return toks[pos[0]] if pos[0] < len(toks) else ("end", None)

    def take(kind=None, value=None):
        t = peek()
        if (kind and t[0] != kind) or (value and t[1] != value):
            raise ValueError("bad rule %r: expected %s near token %d" % (text, value or kind, pos[0]))
        pos[0] += 1
        return t

    def primary():
        t = take()
        if t[0] == "num":
            return ("num", t[1])
        if t[0] == "name":
            if peek() == ("op", "("):
                take("op", "(")
                args = []
                if peek() != ("op", ")"):
                    args.append(ternary())
                    while peek() == ("op", ","):
                        take("op", ",")
                        args.append(ternary())
                take("op", ")")
                return ("call", t[1], args)
            return ("name", t[1])
        if t == ("op", "("):
            e = ternary()
            take("op", ")")
            return e
        if t == ("op", "-"):
            return ("neg", primary())
        if t == ("op", "!"):
            return ("not", primary())
        raise ValueError("bad rule %r" % text)

    def binary(level):
        lhs = primary()
        while True:
            t = peek()
            if t[0] != "op" or t[1] not in _BINARY or _BINARY[t[1]] < level:
                return lhs
            take()
            rhs = binary(_BINARY[t[1]] + 1)
            lhs = ("bin", t[1], lhs, rhs)

    def ternary():
        c = binary(1)
        if peek() == ("op", "?"):
            take("op", "?")
            a = ternary()
            take("op", ":")
            b = ternary()
            return ("if", c, a, b)
        return c

    tree = ternary()
    if pos[0] != len(toks):
        raise ValueError("bad rule %r: trailing tokens" % text)
    return tree


def evaluate(tree, env, helpers=None):
    """The value of a rule for the names in env (ints); calls go to helpers,
    a dict of name to callable."""
    kind = tree[0]
    if kind == "num":
        return tree[1]
    if kind == "name":
        return env[tree[1]]
    if kind == "call":
        return helpers[tree[1]](*[evaluate(a, env, helpers) for a in tree[2]])
    if kind == "neg":
        return -evaluate(tree[1], env, helpers)
    if kind == "not":
        return 0 if evaluate(tree[1], env, helpers) else 1
    if kind == "if":
        c = evaluate(tree[1], env, helpers)
        return evaluate(tree[2] if c else tree[3], env, helpers)
    op, a, b = tree[1], tree[2], tree[3]
    if op == "&&":
        return 1 if evaluate(a, env, helpers) and evaluate(b, env, helpers) else 0
    if op == "||":
        return 1 if evaluate(a, env, helpers) or evaluate(b, env, helpers) else 0
    x, y = evaluate(a, env, helpers), evaluate(b, env, helpers)
    if op == "/":
        if x < 0 or y <= 0:
            raise ValueError("division of a negative operand in a rule")
        return x // y
    return {
        "+": lambda: x + y, "-": lambda: x - y, "*": lambda: x * y,
        "<": lambda: int(x < y), "<=": lambda: int(x <= y), ">": lambda: int(x > y),
        ">=": lambda: int(x >= y), "==": lambda: int(x == y), "!=": lambda: int(x != y),
    }[op]()


def emit(tree, name=lambda s: s, call=lambda f, args: "%s(%s)" % (f, ", ".join(args)),
         ops=None, ternary=lambda c, a, b: "(%s ? %s : %s)" % (c, a, b),
         logical_not=lambda e: "!%s" % e, divide=lambda a, b: "(%s / %s)" % (a, b)):
    """The rule as source text of a C-like language; each hook prints one kind
    of node, so a Python or JavaScript emitter replaces only what differs."""
    ops = ops or {}

    def go(t):
        kind = t[0]
        if kind == "num":
            return str(t[1])
        if kind == "name":
            return name(t[1])
        if kind == "call":
            return call(t[1], [go(a) for a in t[2]])
        if kind == "neg":
            return "(-%s)" % go(t[1])
        if kind == "not":
            return logical_not(go(t[1]))
        if kind == "if":
            return ternary(go(t[1]), go(t[2]), go(t[3]))
        if t[1] == "/":
            return divide(go(t[2]), go(t[3]))
        return "(%s %s %s)" % (go(t[2]), ops.get(t[1], t[1]), go(t[3]))

    return go(tree)


def helper_functions(api):
    """The counting and refusal helpers of the description as Python
    callables, each over int arguments: counts return ints, refusals the
    cause text or None."""
    limits = {l["name"]: l["value"] for l in api["limits"]}
    table = {}

    def make(h):
        def run(*args):
            env = dict(limits)
            env.update(zip(h["params"], args))
            for let in h.get("let", []):
                env[let["name"]] = evaluate(parse(let["value"]), env, table)
            for case in h["cases"]:
                if "when" not in case or evaluate(parse(case["when"]), env, table):
                    if "cause" in case:
                        return case["cause"]
                    if "value" in case:
                        return evaluate(parse(case["value"]), env, table)
                    return None
            raise ValueError("%s: no case applies" % h["name"])
        return run

    for h in api["helpers"]:
        table[h["name"]] = make(h)
    return table


def write_or_check(path, text, check, command):
    """Writes a generated file, or with check compares it with what is there:
    1 and a message naming the command that writes it when they differ."""
    shown = os.path.relpath(path, os.path.dirname(HERE))
    if check:
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                print("%s differs from what %s writes from api/vorlanqb.api.json; run %s"
                      % (shown, command.split()[-1], command))
                return 1
        print("%s matches api/vorlanqb.api.json" % shown)
        return 0
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0
