#!/usr/bin/env python3
"""Writes the shared call table, tests/support/calls.jsonl: calls of all 26
exports that every binding's differential test replays (tests/calls/ runs
them through the C exports and records the results the bindings compare
with).

    python3 tests/support/make_calls.py            # rewrites calls.jsonl
    python3 tests/support/make_calls.py --check    # fails when it is stale

One JSON object per line: "fn", the export, and "args", its arguments as a
binding's caller names them (the C parameter names; ignored parameters and
array lengths left out, the lengths taken from the arrays; "biases" for the
x of the slots). Ints are JSON numbers; every double is "d:" and the 16 hex
digits of its bits, so NaN payloads and -0 survive; paths and chains are flat
lists x0, y0, x1, y1, ... The rows are random (a fixed generator) over ranges
that reach each export's refusals; a second half calls the exports that take
doubles again with hostile ones (NaNs with a payload, negative and signalling
NaNs, infinities); then come the hand-picked rows of EXTRA.
Every row is a call the C interface can take: its arrays hold what it reads.
"""
import json
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "api"))
import vqbapi  # noqa: E402

TABLE = os.path.join(HERE, "calls.jsonl")
ROWS = 40
# The exports that call sine, cosine or arc tangent get more rows.
TRIG_ROWS = 120
# Rows of the second half, per export that takes doubles.
HOSTILE_ROWS = 30
TRIG = {"plotEllipse", "plotEllipsePoints", "plotList", "plotRectanglePoints", "getPolyPoints",
        "getStarPoints", "getGearPoints", "getBurstPoints", "calcBurstPoints"}


class Rng:
    """A fixed 64-bit LCG: the same rows on every Python."""

    def __init__(self, seed=0x9E3779B97F4A7C15):
        self.s = seed
        self.hostile = False

    def next(self):
        self.s = (self.s * 6364136223846793005 + 1442695040888963407) % 2**64
        return self.s >> 33

    def int(self, lo, hi):
        return lo + self.next() % (hi - lo + 1)

    def one_in(self, n):
        return self.next() % n == 0

    def double(self, lo, hi):
        v = lo + (hi - lo) * (self.next() / 2**31)
        return float(int(v)) if self.one_in(3) else v


SPECIALS = [float("inf"), -float("inf"), float("nan"), -0.0, 5e-324, 1e308, -1e308]
# Hostile doubles by their bits: NaNs with a payload, negative and
# signalling NaNs, infinities. Every NaN an export writes or returns is the
# canonical one, so every binding gives the same bits for these too.
HOSTILE_NAN_BITS = [0x7FF8000000012345, 0xFFF8000000000000, 0xFFF80000DEADBEEF, 0x7FF0000000000001,
                    0xFFF4000000000BAD, 0x7FF0000000000000, 0xFFF0000000000000]
# The same for the one float parameter, as the doubles that carry them
# (sign, exponent all ones, the payload moved up 29 bits).
HOSTILE_FLOAT_BITS = [0x7FC01234, 0xFFC00000, 0x7F800001, 0xFF800000]


def widened(f32_bits):
    return ((f32_bits >> 31) << 63) | (0x7FF << 52) | ((f32_bits & 0x7FFFFF) << 29)


class Bits(int):
    """A double given by its bits (a NaN that a Python float might not carry
    through arithmetic)."""


def d(v):
    if isinstance(v, Bits):
        return "d:%016x" % v
    return "d:%016x" % struct.unpack("<Q", struct.pack("<d", v))[0]


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def int_arg(r, fn, name):
    """An int option, over a range that reaches its export's refusals."""
    if name == "count":
        return r.int(-3, 0) if r.one_in(12) else r.int(1, 40)
    if name == "profile":
        return r.int(-3, 6) if r.one_in(8) else r.int(0, 3)
    if name in ("corners", "tips", "teeth", "spikes"):
        return r.int(-2, 2) if r.one_in(8) else r.int(3, 24)
    if name == "hubCount":
        return r.int(-1, 12)
    if name in ("hubRadius",):
        return r.int(-5, 60)
    if "Radius" in name or name.startswith("radius"):
        return r.int(-20, 400)
    if "Angle" in name:
        return r.int(-720, 720)
    if name == "step":
        return r.int(-2, 0) if r.one_in(10) else r.int(1, 90)
    if name in ("width", "height"):
        return r.int(0, 9) if r.one_in(8) else r.int(10, 400)
    if name == "indexCount":
        return r.int(-3, 40)
    if name == "direction":
        return r.int(-9, 9)
    if name == "sweep":
        return r.int(-2, 2)
    if r.one_in(25):
        return [-2**31, 2**31 - 1][r.int(0, 1)]
    return r.int(-500, 500)


def hostile(r):
    """In the table's second half, one double in three is hostile."""
    return r.hostile and r.one_in(3)


def double_arg(r):
    if hostile(r):
        return Bits(HOSTILE_NAN_BITS[r.int(0, len(HOSTILE_NAN_BITS) - 1)])
    if r.one_in(10):
        return SPECIALS[r.int(0, len(SPECIALS) - 1)]
    return r.double(-5, 5) if r.one_in(6) else r.double(-500, 500)


def bias(r):
    if hostile(r):
        return Bits(HOSTILE_NAN_BITS[r.int(0, len(HOSTILE_NAN_BITS) - 1)])
    return 0.0 if r.one_in(4) else r.double(-150, 150)


def random_row(r, fn, rules, limits):
    args = {}
    env = dict(limits)
    params = {p["name"]: p for p in fn["params"]}
    derived = {}
    for p in fn["params"]:
        if p.get("role") == "in" and vqbapi.parse(p["reads"])[0] == "name":
            derived[p["reads"]] = p["name"]
    capacity = (fn.get("writes") or {}).get("capacity")
    chain_points = None
    for p in fn["params"]:
        name, ctype = p["name"], p["type"]
        if p.get("ignored") or p.get("role") in ("out", "slots") or name in derived:
            continue
        if p.get("role") == "in":
            if "PointI" in ctype:
                n = r.int(0, 11)
                chain_points = n
                args[name] = [r.int(-1000, 1000) for _ in range(2 * n)]
            else:
                n = r.int(0, 9)
                args[name] = [d(double_arg(r) if r.one_in(4) else r.double(-500, 500)) for _ in range(2 * n)]
            env[derived.get(name, name + "Count")] = n
            for k, v in derived.items():
                if v == name:
                    env[k] = n
        elif ctype == "PointD":
            args[name] = [d(double_arg(r)), d(double_arg(r))]
        elif ctype == "double":
            args[name] = d(double_arg(r))
        elif ctype == "float":
            if hostile(r):
                args[name] = d(Bits(widened(HOSTILE_FLOAT_BITS[r.int(0, len(HOSTILE_FLOAT_BITS) - 1)])))
            else:
                args[name] = d(f32(r.double(-40, 40)))
        elif p.get("flag"):
            args[name] = r.int(-1, 2) if r.one_in(6) else r.int(0, 1)
        elif name == capacity:
            continue  # below, once the chain is known
        elif name == "lastIndex":
            # An index whose reads the chain holds: the chain's last index or
            # one below it (an incomplete last segment), or below 1.
            n = chain_points or 0
            choices = [v for v in (n - 1, n - 2, 0, -1) if vqbapi.evaluate(
                vqbapi.parse("vqbQuadChainReads(%d)" % v), {}, rules) <= n]
            args[name] = choices[r.int(0, len(choices) - 1)]
        else:
            args[name] = int_arg(r, fn["name"], name)
        if name in args and isinstance(args[name], int):
            env[name] = args[name]
    if capacity and r.one_in(3):
        args[capacity] = r.int(-1, 30)
    # Biases in half the rows that write slots: one per point, some 0; a
    # refused call gets one or two, which its refusal must win over.
    if any(p.get("role") == "slots" for p in fn["params"]) and r.one_in(2):
        n = vqbapi.evaluate(vqbapi.parse(fn["writes"]["count"]), env, rules)
        check = (fn.get("refusals") or {}).get("check")
        if n == 0 and check and vqbapi.evaluate(vqbapi.parse(check), env, rules):
            n = r.int(1, 2)
        if n:
            args["biases"] = [d(bias(r)) for _ in range(n)]
    return {"fn": fn["name"], "args": args}


# Hand-picked rows: each names what it catches.
EXTRA = [
    ("plotStraight", {"count": -1, "startX": 0, "startY": 0, "endX": 9, "endY": 9, "biases": [d(5.0)]},
     "a refusal with biases names its own cause"),
    ("plotList", {"path": [d(0.0), d(0.0), d(10.0), d(0.0)], "count": 3, "profile": 4,
                  "biases": [d(1.0), d(2.0)]}, "profile 4 with biases"),
    ("getQuadPoints", {"chain": [0, 0, 3, 4, 6, 0], "lastIndex": 2, "capacity": 4},
     "out of capacity: the points written stay"),
    ("getQuadPoints", {"chain": [0, 0, 3, 4, 6, 0, 9, 4], "lastIndex": 2},
     "an incomplete last segment left out"),
    ("getRoundRectPoints", {"left": 0, "top": 0, "width": 10, "height": 9}, "height below 10"),
    # Optional parameters left out: every binding takes the description's
    # default (0 for profiles and flags; the whole chain for lastIndex).
    ("plotStraight", {"count": 5, "startX": 0, "startY": 0, "endX": 40, "endY": 20}, "profile left out"),
    ("plotStraightPoints", {"startX": 0, "startY": 0, "endX": 40, "endY": 20, "count": 6},
     "the flags left out: not accelerated, neither end point included"),
    ("plotCubicPoints", {"startX": 0, "startY": 0, "control1X": 0, "control1Y": 90, "control2X": 90,
                         "control2Y": 90, "endX": 90, "endY": 0, "count": 5}, "accelerate left out"),
    ("plotRectanglePoints", {"width": 50, "height": 20, "step": 30, "startAngle": 0, "endAngle": 300},
     "clockwise left out"),
    ("getQuadPoints", {"chain": [0, 0, 3, 4, 6, 0, 9, 4, 12, 0]}, "lastIndex left out: the whole chain"),
    ("plotRectanglePoints", {"width": 50, "height": 20, "step": 0, "startAngle": 0, "endAngle": 90,
                             "clockwise": 0},
     "step 0 refused"),
]


def rows():
    api = vqbapi.load()
    rules = vqbapi.helper_functions(api)
    limits = {l["name"]: l["value"] for l in api["limits"]}
    r = Rng()
    out = []
    for fn in api["functions"]:
        for _ in range(TRIG_ROWS if fn["name"] in TRIG else ROWS):
            out.append(random_row(r, fn, rules, limits))
    # The second half: the exports that take doubles (points, paths, biases,
    # the one float) again, now and then with hostile ones.
    r.hostile = True
    for fn in api["functions"]:
        if any(p["type"] in ("double", "float", "PointD", "const PointD *") or p.get("role") == "slots"
               for p in fn["params"]):
            for _ in range(HOSTILE_ROWS):
                out.append(random_row(r, fn, rules, limits))
    for fn, args, why in EXTRA:
        out.append({"fn": fn, "args": args, "why": why})
    return out


def text():
    return "".join(json.dumps(row, separators=(",", ":")) + "\n" for row in rows())


def main():
    if sys.argv[1:] == ["--check"]:
        with open(TABLE, encoding="utf-8") as f:
            if f.read() != text():
                print("tests/support/calls.jsonl is stale: run python3 tests/support/make_calls.py")
                sys.exit(1)
        print("tests/support/calls.jsonl is what make_calls.py writes")
        return
    with open(TABLE, "w", encoding="utf-8") as f:
        f.write(text())


if __name__ == "__main__":
    main()
