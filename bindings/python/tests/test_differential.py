"""Random calls of every export through the binding and through raw ctypes on
the same inputs: the same bits, the same refusals, and nothing written past the
binding's count (guard entries after it keep their bytes). Now and then a
double is hostile (a NaN with a payload, a negative or signalling NaN, an
infinity), and every NaN the library writes or returns is the canonical one."""
import ctypes
import json
import os
import random

import numpy as np
import pytest

import vorlanqb as vqb
import raw as raw_module
from conftest import REPO_ROOT

GUARD = 3
SENTINEL = np.array([0x7FF4DEADBEEF0001], np.uint64).view(np.float64)[0]  # a NaN's bits
INT_SENTINEL = -559038737
CALLS = 150
HOSTILE = [float(v) for v in np.array(
    [0x7FF8000000012345, 0xFFF8000000000000, 0xFFF80000DEADBEEF, 0x7FF0000000000001,
     0xFFF4000000000BAD, 0x7FF0000000000000, 0xFFF0000000000000], np.uint64).view(np.float64)]
CANONICAL_NAN = 0x7FF8000000000000


def nans_in(values):
    """(NaNs among values, how many of them are not the canonical NaN)."""
    b = np.ascontiguousarray(values, dtype=np.float64).view(np.uint64).ravel()
    nan = (b & np.uint64(0x7FFFFFFFFFFFFFFF)) > np.uint64(0x7FF0000000000000)
    return int(np.count_nonzero(nan)), int(np.count_nonzero(nan & (b != np.uint64(CANONICAL_NAN))))


class Draw:
    def __init__(self, seed):
        self.r = random.Random(seed)

    def int(self, lo, hi):
        return self.r.randint(lo, hi)

    def coord(self):
        return self.r.randint(-1000, 1000)

    def real(self):
        if self.r.random() < 0.08:
            return self.r.choice(HOSTILE)
        return self.r.choice([self.r.uniform(-500, 500), float(self.r.randint(-50, 50))])

    def count(self):
        return self.r.randint(-3, 40)

    def profile(self):
        return self.r.randint(-2, 4)

    def flag(self):
        return self.r.random() < 0.5

    def biases(self, count):
        if count <= 0 or self.r.random() < 0.3:
            return None
        return [self.r.choice([0.0, 50.0, -100.0, self.r.uniform(-250, 250),
                               self.r.choice(HOSTILE)])
                for _ in range(self.r.randint(0, count))]

    def path(self):
        return [(self.real(), self.real()) for _ in range(self.r.randint(0, 12))]

    def chain(self):
        return [(self.int(-60, 60), self.int(-60, 60)) for _ in range(2 * self.r.randint(0, 5) + 1)]

    def point(self):
        return (self.real(), self.real())


def slot_case(name, call, c_args, d, count):
    b = d.biases(count)
    return dict(name=name, out="slots", biases=b, binding=lambda: call(b),
                raw=lambda buf: getattr(RAW, name)(buf, *c_args))


def out_case(name, call, c_args):
    return dict(name=name, out="points", binding=call,
                raw=lambda buf: getattr(RAW, name)(buf, *c_args))


def value_case(name, call, c_call):
    return dict(name=name, out=None, binding=call, raw=c_call)


def pd(p):
    return raw_module.PointD(*p)


def case(name, d):
    """One random call of export `name`: the binding's call and the raw call."""
    if name in ("plotStraight", "plotQuad", "plotCubic"):
        n_pts = {"plotStraight": 2, "plotQuad": 3, "plotCubic": 4}[name]
        count, prof = d.count(), d.profile()
        xy = [d.coord() for _ in range(2 * n_pts)]
        f = getattr(vqb, {"plotStraight": "plot_straight", "plotQuad": "plot_quad",
                          "plotCubic": "plot_cubic"}[name])
        return slot_case(name, lambda b: f(count, *xy, prof, biases=b),
                         [count] + xy + [d.int(-9, 9), prof], d, count)
    if name == "plotEllipse":
        count, prof = d.count(), d.profile()
        a = [d.int(-300, 300), d.int(-300, 300), d.int(-720, 720), d.int(-720, 720)]
        return slot_case(name, lambda b: vqb.plot_ellipse(count, *a, profile=prof, biases=b),
                         [count] + a + [d.int(-9, 9), d.int(-9, 9), prof], d, count)
    if name in ("getCom1Quad", "getCom1Cubic"):
        ps = [d.point() for _ in range(3 if name == "getCom1Quad" else 4)]
        f = vqb.get_com1_quad if name == "getCom1Quad" else vqb.get_com1_cubic
        return value_case(name, lambda: f(*ps), lambda: getattr(RAW, name)(*map(pd, ps)))
    if name in ("getQPoint", "getCPoint"):
        s = [d.real(), d.real(), d.r.choice([0.0, abs(d.real())])]
        ps = [d.point() for _ in range(3 if name == "getQPoint" else 4)]
        f = vqb.get_q_point if name == "getQPoint" else vqb.get_c_point

        def c_call():
            r = getattr(RAW, name)(*s, *map(pd, ps))
            return (r.x, r.y)
        return value_case(name, lambda: tuple(f(*s, *ps)), c_call)
    if name in ("plotList", "plotQuads", "plotCurves"):
        path, count, prof = d.path(), d.count(), d.profile()
        ignored = {"plotList": 5, "plotQuads": 7, "plotCurves": 9}[name]
        f = {"plotList": vqb.plot_list, "plotQuads": vqb.plot_quads,
             "plotCurves": vqb.plot_curves}[name]
        c_path = raw_module.points(path)
        b = d.biases(count)
        return dict(name=name, out="slots", biases=b,
                    binding=lambda: f(path, count, prof, biases=b),
                    raw=lambda buf: getattr(RAW, name)(c_path, len(path), buf, count,
                                                       *[d.int(-9, 9)] * ignored, prof))
    if name == "getQuadPoints":
        chain = d.chain()
        last = d.int(-1, len(chain) - 1)
        cap = d.r.choice([None, d.int(-2, 30)])
        c_chain = raw_module.int_points(chain)

        def c_call(buf):
            # The binding passes its array's length as the capacity.
            return RAW.getQuadPoints(buf.ptr, buf.n, c_chain, last)
        return dict(name=name, out="points", binding=lambda: vqb.get_quad_points(
            chain, last, capacity=cap), raw=c_call, partial=True)
    if name == "calcQuadPoints":
        chain = d.chain()[:d.int(0, 11)]
        c_chain = raw_module.int_points(chain)
        return value_case(name, lambda: vqb.calc_quad_points(chain),
                          lambda: RAW.calcQuadPoints(c_chain, len(chain)))
    if name == "plotStraightPoints":
        a = [d.coord() for _ in range(4)] + [d.count(), d.flag(), d.flag(), d.flag()]
        return out_case(name, lambda: vqb.plot_straight_points(*a),
                        [d.int(-9, 9)] + [int(v) for v in a])
    if name in ("plotQuadPoints", "plotCubicPoints"):
        xy = [d.coord() for _ in range(6 if name == "plotQuadPoints" else 8)]
        count, acc = d.count(), d.flag()
        f = vqb.plot_quad_points if name == "plotQuadPoints" else vqb.plot_cubic_points
        return slot_case(name, lambda b: f(*xy, count, acc, biases=b),
                         [d.int(-9, 9)] + xy + [count, int(acc)], d, count)
    if name == "plotEllipsePoints":
        rx, ry, start, count = d.int(-300, 300), d.int(-300, 300), d.int(-720, 720), d.count()
        acc, rev, sweep = d.flag(), d.flag(), d.int(-720, 720)
        step = d.r.choice([d.r.uniform(-100, 100), 0.1, 90.0, float(d.int(-45, 45))])
        return slot_case(name, lambda b: vqb.plot_ellipse_points(
            rx, ry, start, count, acc, rev, step, sweep, biases=b),
            [d.int(-9, 9), rx, ry, start, d.int(-9, 9), count, d.int(-9, 9), int(acc), int(rev),
             step, sweep], d, count)
    if name == "plotRectanglePoints":
        w, h, step = d.int(-5, 300), d.int(-5, 300), d.int(-2, 90)
        s, e, cw = d.int(-400, 400), d.int(-400, 400), d.flag()
        return out_case(name, lambda: vqb.plot_rectangle_points(w, h, step, s, e, cw),
                        [d.int(-9, 9)] * 3 + [w, h, step, s, e] + [d.int(-9, 9)] * 2 + [int(cw)])
    if name in ("getPolyPoints", "getStarPoints", "getBurstPoints"):
        a = [d.coord(), d.coord(), d.int(-2, 40), d.int(-720, 720), d.int(-200, 200)]
        if name != "getPolyPoints":
            a.append(d.int(-200, 200))
        f = {"getPolyPoints": vqb.get_poly_points, "getStarPoints": vqb.get_star_points,
             "getBurstPoints": vqb.get_burst_points}[name]
        return out_case(name, lambda: f(*a), a)
    if name == "getGearPoints":
        a = [d.coord(), d.coord(), d.int(-2, 30), d.int(-720, 720), d.int(-200, 200),
             d.int(-200, 200), d.int(-2, 30), d.int(-10, 60)]
        return out_case(name, lambda: vqb.get_gear_points(*a), a)
    if name == "calcBurstPoints":
        a = [d.int(-40, 40), d.int(-300, 300), d.int(-300, 300)]
        return value_case(name, lambda: vqb.calc_burst_points(*a), lambda: RAW.calcBurstPoints(*a))
    if name == "getRoundRectPoints":
        left, top, w, h = d.coord(), d.coord(), d.int(-5, 300), d.int(-5, 300)
        return out_case(name, lambda: vqb.get_round_rect_points(left, top, w, h),
                        [left, top, d.int(-9, 9), w, h])
    if name == "getPointsStar":
        n = d.count()
        return dict(name=name, out="ints", binding=lambda: vqb.get_points_star(n),
                    raw=lambda buf: RAW.getPointsStar(buf, n))
    if name == "reorientLast":
        v = d.int(-20, 20)
        return value_case(name, lambda: vqb.reorient_last(v), lambda: RAW.reorientLast(v))
    raise KeyError(name)


class Buffer:
    """n entries and GUARD more, every byte a sentinel except the biases."""

    def __init__(self, kind, n, biases):
        self.n = n
        if kind == "ints":
            self.arr = np.full(n + GUARD, INT_SENTINEL, np.int32)
            self.ptr = self.arr.ctypes.data_as(ctypes.POINTER(ctypes.c_int32))
        else:
            self.arr = np.full((n + GUARD, 2), SENTINEL)
            if kind == "slots":
                self.arr[:n, 0] = 0.0
                if biases and n:
                    self.arr[:min(n, len(biases)), 0] = biases[:n]
            self.ptr = self.arr.ctypes.data_as(ctypes.POINTER(raw_module.PointD))
        self.before = self.arr.tobytes()


def _exports():
    with open(os.path.join(REPO_ROOT, "api", "vorlanqb.api.json"), encoding="utf-8") as f:
        return [fn["name"] for fn in json.load(f)["functions"]]


RAW = None


@pytest.fixture(autouse=True)
def _raw(raw):
    global RAW
    RAW = raw


@pytest.mark.parametrize("name", _exports())
def test_binding_matches_raw_calls(name):
    d = Draw("%s-%d" % (name, 20261231))
    seen = {"refused": 0, "written": 0, "nans": 0}
    for i in range(CALLS):
        c = case(name, d)
        try:
            got, refused = c["binding"](), None
        except vqb.Refused as e:
            got, refused = None, e
        if c["out"] is None:
            want = c["raw"]()
            assert np.array(got).tobytes() == np.array(want).tobytes(), (name, i)
            if isinstance(got, (float, tuple)):
                nans, odd = nans_in(got)
                seen["nans"] += nans
                assert odd == 0, (name, i, "a NaN other than 0x7ff8000000000000", got)
            continue
        n = len(got) if refused is None else (
            len(refused.partial) if refused.partial is not None else 0)
        buf = Buffer(c["out"], n, c.get("biases"))
        result = c["raw"](buf if c.get("partial") else buf.ptr)
        written = buf.arr[:n].nbytes
        # Nothing past the binding's count, whatever happened.
        assert buf.arr.tobytes()[written:] == buf.before[written:], (name, i)
        if refused is not None:
            seen["refused"] += 1
            assert result == 0, (name, i, str(refused))
            if refused.partial is None:
                assert buf.arr.tobytes() == buf.before, (name, i)
            else:
                assert buf.arr[:n].tobytes() == refused.partial.tobytes(), (name, i)
            continue
        seen["written"] += 1
        assert result != 0, (name, i)
        assert buf.arr[:n].tobytes() == got.tobytes(), (name, i)
        if c["out"] != "ints":
            nans, odd = nans_in(got)
            seen["nans"] += nans
            assert odd == 0, (name, i, "%d of %d NaNs are not 0x7ff8000000000000" % (odd, nans))
    if c["out"] is not None:
        assert seen["written"] > 0  # the draw reaches accepted calls, not refusals alone
