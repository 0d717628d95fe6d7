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
NaNs, infinities); then come the hand-picked rows of EXTRA, the edge rows
that raise each floating-point exception inside the library (edge_rows) and
long calls for the concurrency test (long_rows).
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


# Edge rows: inputs that raise each floating-point exception inside the
# library (a count, a side, a corner count or a leg of 0 divides by 0;
# infinite and NaN angles make sine, cosine and arc tangent invalid; the int
# extremes and biases of 1e308 overflow). The floating-point state test runs
# every row under each host state, so these are the calls it needs; the one
# it makes by hand is getQuadPoints out of capacity over a wide chain, which
# its C++ layer cannot make (it takes no capacity).
K_MIN, K_MAX = -2**31, 2**31 - 1
INF = float("inf")
NAN = float("nan")  # the quiet NaN 0x7FF8000000000000
SNAN, NEG_SNAN = Bits(0x7FF4000000000000), Bits(0xFFF4000000000000)


def pts(*xy):
    return [d(v) for p in xy for v in p]


def hostile_biases(n):
    """1e308, -inf, NaN, inf, -1e308, 0, ... for n slots."""
    return [d([1e308, -INF, NAN, INF, -1e308, 0.0][i % 6]) for i in range(n)]


def edge_rows():
    hb = hostile_biases
    out = []

    def row(fn, why, **args):
        out.append((fn, args, why))

    row("plotStraight", "count 0", count=0, startX=0, startY=0, endX=100, endY=100, profile=0)
    for p in range(4):
        row("plotStraight", "hostile biases, int extremes, profile %d" % p, count=6, startX=K_MIN,
            startY=K_MAX, endX=K_MAX, endY=K_MIN, profile=p, biases=hb(6))
    row("plotQuad", "count 0", count=0, startX=0, startY=0, controlX=5, controlY=5, endX=10, endY=0,
        profile=2)
    row("plotQuad", "hostile biases, int extremes", count=12, startX=K_MIN, startY=K_MIN,
        controlX=K_MAX, controlY=K_MAX, endX=K_MIN, endY=K_MAX, profile=3, biases=hb(12))
    row("plotCubic", "count 0", count=0, startX=0, startY=0, control1X=1, control1Y=1, control2X=2,
        control2Y=2, endX=3, endY=3, profile=3)
    row("plotCubic", "hostile biases, int extremes", count=12, startX=K_MIN, startY=K_MAX,
        control1X=K_MAX, control1Y=K_MIN, control2X=K_MIN, control2Y=K_MIN, endX=K_MAX, endY=K_MAX,
        profile=1, biases=hb(12))
    row("plotEllipse", "count 0", count=0, radiusX=100, radiusY=50, startAngle=0, endAngle=360,
        profile=0)
    row("plotEllipse", "infinite and NaN angles from the biases", count=12, radiusX=100, radiusY=50,
        startAngle=K_MIN, endAngle=K_MAX, profile=0, biases=hb(12))
    row("plotEllipse", "extreme radii and angles", count=9, radiusX=K_MAX, radiusY=K_MIN,
        startAngle=K_MAX, endAngle=K_MIN, profile=2)
    row("getCom1Quad", "infinite box (inf - inf)", p0=pts((INF, 0.0)), p1=pts((-INF, NAN)),
        p2=pts((INF, 1e308)))
    row("getCom1Quad", "squares overflowing", p0=pts((1e300, -1e300)), p1=pts((-1e300, 1e300)),
        p2=pts((0.0, 0.0)))
    # On 32-bit x86 a double result leaves in st(0), loaded by the export's
    # epilogue under the caller's control word: a signalling NaN there would
    # raise invalid in the caller's hands.
    row("getCom1Quad", "a signalling NaN coordinate", p0=[d(SNAN), d(0.0)], p1=pts((1.0, 1.0)),
        p2=[d(2.0), d(SNAN)])
    row("getCom1Cubic", "NaN and infinite points", p0=pts((NAN, INF)), p1=pts((-INF, 0.0)),
        p2=pts((INF, -INF)), p3=pts((0.0, NAN)))
    q = dict(p1=pts((1.0, 1.0)), p2=pts((2.0, 2.0)))
    row("getQPoint", "segmentLength 0", position=d(5.0), segmentEnd=d(5.0), segmentLength=d(0.0),
        p0=pts((INF, NAN)), **q)
    row("getQPoint", "segmentLength 0 with a signalling NaN in p0", position=d(1.0),
        segmentEnd=d(1.0), segmentLength=d(0.0), p0=[d(SNAN), d(NEG_SNAN)], **q)
    row("getQPoint", "infinite and overflowing positions", position=d(INF), segmentEnd=d(INF),
        segmentLength=d(1e-300), p0=pts((1e308, -1e308)), p1=pts((-1e308, 1e308)),
        p2=pts((1e308, 1e308)))
    row("getQPoint", "NaN position", position=d(NAN), segmentEnd=d(1.0), segmentLength=d(1.0),
        p0=pts((0.0, 0.0)), p1=pts((INF, 0.0)), p2=pts((0.0, -INF)))
    row("getCPoint", "position over a length of 1e-300", position=d(1e308), segmentEnd=d(0.0),
        segmentLength=d(1e-300), p0=pts((0.0, 0.0)), p1=pts((1.0, 1.0)), p2=pts((2.0, 2.0)),
        p3=pts((3.0, 3.0)))
    row("getCPoint", "infinite control points", position=d(50.0), segmentEnd=d(100.0),
        segmentLength=d(100.0), p0=pts((INF, -INF)), p1=pts((-INF, INF)), p2=pts((NAN, 0.0)),
        p3=pts((INF, INF)))
    row("plotList", "a path of one point (no segment)", path=pts((INF, NAN)), count=7, profile=1)
    row("plotList", "a path of length 0", path=pts(*[(3.0, 3.0)] * 3), count=9, profile=2)
    row("plotList", "infinite and NaN points, hostile biases",
        path=pts((0.0, 0.0), (INF, 0.0), (INF, INF), (NAN, 1.0), (-1e308, 1e308), (1e308, -1e308)),
        count=30, profile=3, biases=hb(30))
    row("plotList", "count 0", path=pts((0.0, 0.0), (10.0, 10.0)), count=0, profile=0)
    row("plotQuads", "a path of length 0", path=pts(*[(7.0, 7.0)] * 5), count=9, profile=1)
    row("plotQuads", "infinite points, hostile biases",
        path=pts((0.0, 0.0), (INF, -INF), (1e308, 1e308), (-1e308, NAN), (5.0, 5.0)), count=18,
        profile=0, biases=hb(18))
    row("plotCurves", "a path of length 0", path=pts(*[(1.0, 2.0)] * 4), count=9, profile=3)
    row("plotCurves", "infinite points, hostile biases",
        path=pts((0.0, 0.0), (INF, 1.0), (-INF, 2.0), (NAN, 3.0), (1e308, 0.0), (-1e308, 0.0),
                 (0.0, 1e308)), count=18, profile=2, biases=hb(18))
    row("calcQuadPoints", "a wide chain", chain=[K_MIN, K_MIN, K_MAX, K_MAX, K_MIN, K_MAX, K_MIN, K_MAX])
    row("plotStraightPoints", "count 0", startX=0, startY=0, endX=9, endY=9, count=0, accelerate=0,
        includeFirst=1, includeLast=1)
    for n in (0, 1):
        row("plotStraightPoints", "accelerated count %d" % n, startX=K_MIN, startY=K_MAX, endX=K_MAX,
            endY=K_MIN, count=n, accelerate=1, includeFirst=1, includeLast=1)
    quad = dict(startX=0, startY=0, controlX=5, controlY=5, endX=9, endY=0)
    row("plotQuadPoints", "count 0", count=0, accelerate=0, **quad)
    row("plotQuadPoints", "hostile biases, int extremes", startX=K_MIN, startY=K_MAX, controlX=K_MAX,
        controlY=K_MIN, endX=K_MAX, endY=K_MAX, count=12, accelerate=0, biases=hb(12))
    row("plotQuadPoints", "accelerated count 1 (NaN table)", count=1, accelerate=1, **quad)
    row("plotCubicPoints", "count 0", startX=0, startY=0, control1X=1, control1Y=1, control2X=2,
        control2Y=2, endX=3, endY=3, count=0, accelerate=0)
    wide = dict(startX=K_MIN, startY=K_MIN, control1X=K_MAX, control1Y=K_MAX, control2X=K_MIN,
                control2Y=K_MAX, endX=K_MAX, endY=K_MIN)
    row("plotCubicPoints", "hostile biases, int extremes", count=12, accelerate=0, biases=hb(12),
        **wide)
    row("plotCubicPoints", "accelerated count 1, int extremes", count=1, accelerate=1, **wide)
    ell = dict(radiusX=100, radiusY=50)
    row("plotEllipsePoints", "infinite step angle", startAngle=0, count=6, accelerate=0, reverse=0,
        stepAngle=d(INF), sweep=0, **ell)
    row("plotEllipsePoints", "NaN step angle, reversed", startAngle=30, count=6, accelerate=0,
        reverse=1, stepAngle=d(NAN), sweep=0, **ell)
    row("plotEllipsePoints", "hostile biases, a step angle of 3e38", radiusX=K_MAX, radiusY=K_MIN,
        startAngle=K_MIN, count=12, accelerate=0, reverse=0, stepAngle=d(f32(3.0e38)), sweep=0,
        biases=hb(12))
    row("plotEllipsePoints", "accelerated, sweep 0", startAngle=10, count=5, accelerate=1, reverse=0,
        stepAngle=d(1.0), sweep=0, **ell)
    row("plotEllipsePoints", "accelerated count 1", startAngle=10, count=1, accelerate=1, reverse=1,
        stepAngle=d(1.0), sweep=90, **ell)
    row("plotEllipsePoints", "accelerated, extreme sweep", radiusX=K_MAX, radiusY=K_MAX,
        startAngle=K_MAX, count=7, accelerate=1, reverse=0, stepAngle=d(1.0), sweep=K_MIN)
    row("plotRectanglePoints", "height 0", width=200, height=0, step=30, startAngle=0, endAngle=360,
        clockwise=1)
    row("plotRectanglePoints", "width 0", width=0, height=200, step=30, startAngle=0, endAngle=360,
        clockwise=0)
    row("plotRectanglePoints", "no rectangle", width=0, height=0, step=45, startAngle=0,
        endAngle=360, clockwise=1)
    row("plotRectanglePoints", "extreme sides and angles", width=K_MIN, height=K_MAX, step=K_MAX,
        startAngle=K_MIN, endAngle=K_MAX, clockwise=0)
    row("getPolyPoints", "extreme centre, angle and radius", cx=K_MAX, cy=K_MIN, corners=7,
        startAngle=K_MIN, radius=K_MIN)
    for n in (0, K_MIN):
        row("getPolyPoints", "%d corners refused" % n, cx=0, cy=0, corners=n, startAngle=0, radius=10)
    row("getStarPoints", "extreme radii", cx=K_MIN, cy=K_MAX, tips=5, startAngle=K_MAX,
        innerRadius=K_MIN, outerRadius=K_MAX)
    row("getGearPoints", "hub radius 0, extreme radii", cx=K_MIN, cy=K_MAX, teeth=4, startAngle=K_MAX,
        innerRadius=K_MIN, outerRadius=K_MAX, hubCount=7, hubRadius=0)
    row("getGearPoints", "hub of INT32_MIN", cx=0, cy=0, teeth=3, startAngle=0, innerRadius=0,
        outerRadius=0, hubCount=9, hubRadius=K_MIN)
    row("getBurstPoints", "radii 0", cx=0, cy=0, spikes=3, startAngle=0, innerRadius=0, outerRadius=0)
    row("getBurstPoints", "extreme radii", cx=K_MAX, cy=K_MIN, spikes=5, startAngle=K_MIN,
        innerRadius=K_MAX, outerRadius=K_MIN)
    row("calcBurstPoints", "spikes 0", spikes=0, innerRadius=50, outerRadius=100)
    for s, i, o in ((K_MIN, K_MAX, K_MIN), (K_MAX, K_MIN, K_MAX), (1, K_MAX, K_MAX)):
        row("calcBurstPoints", "extreme radii and spikes", spikes=s, innerRadius=i, outerRadius=o)
    row("getRoundRectPoints", "sides at the int limit", left=K_MAX, top=K_MIN, width=K_MAX,
        height=K_MAX)
    row("getRoundRectPoints", "refused, height INT32_MIN", left=0, top=0, width=9, height=K_MIN)
    row("getPointsStar", "64 indices", indexCount=64)
    for v in list(range(-1, 9)) + [K_MIN, K_MAX]:
        row("reorientLast", "every code and the extremes", direction=v)
    return out


# Long rows: hundreds of points, biases of every sign and size, paths of
# many points and many calls of each value export, so that when the
# concurrency test runs the table on many threads at once, long calls of
# different exports overlap.
def long_biases(n, seed):
    return [d(float((i * 37 + seed) % 61) - 30.0) for i in range(n)]


def wavy_path(n, seed):
    return [d(float(v)) for i in range(n) for v in (i * 13 + seed, (i * i * 7 + seed) % 97)]


def long_rows():
    out = []

    def row(fn, why, **args):
        out.append((fn, args, why))

    line = dict(startX=-5, startY=7, endX=300, endY=-90)
    quad = dict(startX=0, startY=0, controlX=50, controlY=100, endX=100, endY=0)
    cubic = dict(startX=0, startY=0, control1X=0, control1Y=100, control2X=100, control2Y=100,
                 endX=100, endY=0)
    row("plotStraight", "long", count=400, profile=1, biases=long_biases(400, 1), **line)
    row("plotQuad", "long", count=400, profile=2, biases=long_biases(400, 2), **quad)
    row("plotCubic", "long", count=400, profile=3, biases=long_biases(400, 3), **cubic)
    row("plotEllipse", "long", count=400, radiusX=100, radiusY=50, startAngle=300, endAngle=30,
        profile=0, biases=long_biases(400, 4))
    for i in range(300):
        v = float(i)
        row("getCom1Quad", "many", p0=pts((v, -v)), p1=pts((v * 3, 7.0)), p2=pts((-v / 3, v * v)))
    for i in range(300):
        v = float(i)
        row("getCom1Cubic", "many", p0=pts((v, -v)), p1=pts((v * 3, 7.0)), p2=pts((-v / 3, v * v)),
            p3=pts((1 / (v + 1), 2.0)))
    for i in range(-50, 250):
        row("getQPoint", "many", position=d(i * 0.37), segmentEnd=d(80.0), segmentLength=d(60.0),
            p0=pts((0.0, 0.0)), p1=pts((50.0, 100.0)), p2=pts((100.0, 0.0)))
    for i in range(-50, 250):
        row("getCPoint", "many", position=d(i * 0.37), segmentEnd=d(80.0), segmentLength=d(60.0),
            p0=pts((0.0, 0.0)), p1=pts((0.0, 100.0)), p2=pts((100.0, 100.0)), p3=pts((100.0, 0.0)))
    for fn, n, seed, profile, why in (("plotList", 50, 5, 2, "long path"),
                                      ("plotList", 3, 6, 1, "short path, many points"),
                                      ("plotQuads", 41, 7, 3, "long path"),
                                      ("plotCurves", 31, 8, 0, "long path")):
        row(fn, why, path=wavy_path(n, seed), count=300, profile=profile,
            biases=long_biases(300, seed))
    chain = [0, 0, 30, 40, 60, 0, 60, 100, 0, 100, -50, 70, -9, -9, 400, 3, 5, 5]
    for n in range(10):
        row("calcQuadPoints", "the first %d points of a long chain" % n, chain=chain[:2 * n])
    for acc, first, last in ((0, 1, 1), (1, 1, 0)):
        row("plotStraightPoints", "long", count=300, accelerate=acc, includeFirst=first,
            includeLast=last, **line)
    for acc, seed in ((0, 10), (1, 11)):
        row("plotQuadPoints", "long", count=300, accelerate=acc, biases=long_biases(300, seed), **quad)
    for acc, seed in ((0, 12), (1, 13)):
        row("plotCubicPoints", "long", count=300, accelerate=acc, biases=long_biases(300, seed),
            **cubic)
    row("plotEllipsePoints", "long, equal steps", radiusX=100, radiusY=50, startAngle=10, count=300,
        accelerate=0, reverse=1, stepAngle=d(f32(1.7)), sweep=0, biases=long_biases(300, 14))
    row("plotEllipsePoints", "long, accelerated", radiusX=100, radiusY=50, startAngle=10, count=300,
        accelerate=1, reverse=0, stepAngle=d(0.0), sweep=270, biases=long_biases(300, 15))
    row("plotRectanglePoints", "long", width=200, height=100, step=1, startAngle=0, endAngle=360,
        clockwise=1)
    row("plotRectanglePoints", "long", width=37, height=250, step=5, startAngle=100, endAngle=460,
        clockwise=0)
    row("getPolyPoints", "long", cx=5, cy=7, corners=300, startAngle=17, radius=100)
    row("getStarPoints", "long", cx=5, cy=7, tips=200, startAngle=90, innerRadius=40, outerRadius=100)
    row("getGearPoints", "long", cx=5, cy=7, teeth=60, startAngle=13, innerRadius=50, outerRadius=100,
        hubCount=40, hubRadius=0)
    row("getBurstPoints", "long", cx=5, cy=7, spikes=75, startAngle=33, innerRadius=50,
        outerRadius=100)
    for s in range(-20, 201):
        row("calcBurstPoints", "many", spikes=s, innerRadius=50 + s, outerRadius=100)
    for w in range(8, 40):
        row("getRoundRectPoints", "many", left=-w, top=w * 3, width=w * 7, height=w + 2)
    row("getPointsStar", "long", indexCount=500)
    for v in range(-10, 21):
        row("reorientLast", "many", direction=v)
    return out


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
    for fn, args, why in EXTRA + edge_rows() + long_rows():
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
