#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz harness: the worked cases of the
library's documentation, encoded in each harness's input layout (see the
comment at the top of fuzz/fuzz_<harness>.cpp). Little-endian, ints 4 bytes,
doubles 8, the one float 4, selectors 1.

    python3 fuzz/make_seeds.py            # rewrites fuzz/corpus/
    python3 fuzz/make_seeds.py OUT_DIR    # writes OUT_DIR/<harness>/ instead
    python3 fuzz/make_seeds.py --check    # fails unless fuzz/corpus/ is what
                                          # this script writes, file for file
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "api"))
import vqbapi  # noqa: E402  (the interface description: limits and counting rules)

API = vqbapi.load()
RULES = vqbapi.helper_functions(API)
LIMITS = {l["name"]: l["value"] for l in API["limits"]}
MAX_SAMPLES, MAX_PATH_POINTS = LIMITS["VQB_MAX_SAMPLES"], LIMITS["VQB_MAX_PATH_POINTS"]


def ints(*v):
    return struct.pack("<%di" % len(v), *v)


def dbls(*v):
    return struct.pack("<%dd" % len(v), *v)


def sel(n):
    return struct.pack("<B", n)


INT_MIN, INT_MAX = -(2**31), 2**31 - 1
INF, NAN = float("inf"), float("nan")


def segment_samplers():
    # which, count, eight coordinates, ignored, profile, then the biases.
    def call(which, count, coords, profile, biases=()):
        coords = list(coords) + [0] * (8 - len(coords))
        # A refused count gets no slots.
        n = RULES["vqbSamplerPointCount"](count, profile)
        b = list(biases) + [0.0] * (n - len(biases))
        return sel(which) + ints(count, *coords) + ints(0, profile) + dbls(*b)

    line, quad = (0, 0, 100, 200), (0, 0, 50, 100, 100, 0)
    cubic = (0, 0, 0, 100, 100, 100, 100, 0)
    return {
        "straight_4": call(0, 4, line, 0),
        "straight_4_bias50": call(0, 4, line, 0, [0, 50]),
        "quad_3": call(1, 3, quad, 0),
        "quad_6_bias100": call(1, 6, quad, 0, [0, 100]),
        "cubic_4": call(2, 4, cubic, 0),
        "ellipse_0_360": call(3, 4, (100, 50, 0, 360), 0),
        "ellipse_270_90": call(3, 4, (100, 50, 270, 90), 0),
        "ellipse_45_135": call(3, 2, (100, 50, 45, 135), 0, [0, 0]),
        "accelerating_39": call(0, 39, line, 1),
        "slow_middle_24": call(1, 24, quad, 2),
        "fast_middle_7": call(2, 7, cubic, 3),
        "uniform_6_bias100": call(0, 6, line, -7, [0, 100]),
        "uniform_12_bias-100": call(0, 12, line, 0, [0] * 7 + [-100]),
        "biases_beyond_100": call(0, 5, line, 0, [0, -200, 150, 50, -50]),
        "profile_4": call(0, 3, line, 4),
        "count_2p29": call(0, MAX_SAMPLES + 1, line, 0),
    }


def segment_measures():
    # which, position, segmentEnd, segmentLength, four points.
    def call(which, pos, end, length, *pts):
        flat = [c for p in pts for c in p] + [0.0] * (8 - 2 * len(pts))
        return sel(which) + dbls(pos, end, length, *flat)

    q = ((0, 0), (50, 100), (100, 0))
    c = ((0, 0), (0, 100), (100, 100), (100, 0))
    return {
        "com1quad_5": call(0, 0, 0, 0, (0, 0), (3, 4), (3, 0)),
        "com1cubic_sqrt73": call(1, 0, 0, 0, (0, 0), (1, 0), (2, 0), (3, 8)),
        "com1cubic_sqrt200": call(1, 0, 0, 0, (0, 0), (10, 0), (10, 10), (0, 10)),
        "qpoint_half": call(2, 5, 10, 10, *q),
        "qpoint_10_9": call(2, 10.9, 100, 100, *q),
        "qpoint_end": call(2, 30, 30, 10, *q),
        "qpoint_length0": call(2, 5, 10, 0, *q),
        "qpoint_minus_1_5": call(2, -0.15, 10, 10, *q),
        "cpoint_half": call(3, 5, 10, 10, *c),
        "cpoint_inf": call(3, INF, 10, 10, *c),
        "cpoint_nan": call(3, NAN, 10, 10, *c),
    }


def path_samplers():
    # which, mode, pathCount, count, profile, nine ignored, path, biases.
    def call(which, path, count, profile=0, biases=(), alias=False, path_count=None):
        pc = len(path) if path_count is None else path_count
        b = list(biases) + [0.0] * (count - len(biases))
        flat = [c for p in path for c in p]
        return (sel(which) + sel(1 if alias else 0) + ints(pc, count, profile) + ints(*[0] * 9)
                + dbls(*flat) + dbls(*b))

    l1 = [(0, 0), (10, 0), (10, 10)]
    l2 = [(0, 0), (100, 0), (100, 100)]
    q5 = [(0, 0), (60, 0), (60, 80), (120, 80), (120, 160)]
    c4 = [(0, 0), (0, 80), (60, 80), (60, 0)]
    return {
        "list_junction": call(0, l1, 4),
        "list_end_bias100": call(0, l2, 2, 0, [100, 100]),
        "list_bias-200": call(0, [(0, 0), (10, 0)], 2, 0, [0, -200]),
        "list_one_point": call(0, [(5, 5)], 3),
        "quads_4": call(1, q5, 4),
        "quads_end_bias100": call(1, q5, 2, 0, [100, 100]),
        "quads_four_points": call(1, q5[:4], 3, 2),
        "curves_4": call(2, c4, 4),
        "curves_six_points": call(2, c4 + [(9, 9), (1, 2)], 5, 3),
        "curves_alias": call(2, c4, 4, 1, alias=True),
        "list_alias_longer_path": call(0, l2 + [(0, 100)], 2, 0, alias=True),
        "path_count_2p28": call(0, [], 3, 0, path_count=MAX_PATH_POINTS + 1),
    }


def quad_chain():
    # 0: capacity, lastIndex, chain; 1: chainCount, chain.
    def sub(capacity, last, chain):
        return sel(0) + ints(capacity, last) + ints(*[c for p in chain for c in p])

    def calc(chain):
        return sel(1) + ints(len(chain)) + ints(*[c for p in chain for c in p])

    c3 = [(0, 0), (3, 4), (6, 0)]
    c5 = c3 + [(6, 10), (0, 10)]
    wide = [(INT_MIN, INT_MIN), (INT_MAX, INT_MAX), (INT_MIN, INT_MIN)]
    return {
        "ten_points": sub(10, 2, c3),
        "nine_fit": sub(9, 2, c3),
        "sqrt2_legs": sub(2, 2, [(0, 0), (1, 1), (2, 0)]),
        "two_hundred": sub(200, 2, [(0, 0), (100, 0), (200, 0)]),
        "two_segments": sub(26, 4, c5),
        "odd_last_index": sub(26, 3, c5),
        "coincident": sub(4, 2, [(2, 2)] * 3),
        "wide": sub(3, 2, wide),
        "calc_ten": calc(c3),
        "calc_26": calc(c5),
        "calc_one_leg": calc(c3[:2]),
        "calc_wide": calc(wide),
    }


def stepped_plotters():
    # which, ignored2, eight coordinates, count, accelerate, includeFirst,
    # includeLast, reverse, stepAngle (float), sweep, then the biases.
    def call(which, coords, count, accelerate=0, first=1, last=1, reverse=0, step=0.0,
             sweep=0, biases=()):
        coords = list(coords) + [0] * (8 - len(coords))
        n = RULES["vqbSteppedPointCount"](count, accelerate) if which else 0
        b = list(biases) + [0.0] * (n - len(biases))
        return (sel(which) + ints(0, *coords) + ints(count, accelerate, first, last, reverse)
                + struct.pack("<f", step) + ints(sweep) + dbls(*b))

    line, quad = (0, 0, 100, 50), (0, 0, 50, 100, 100, 0)
    cubic = (0, 0, 0, 100, 100, 100, 100, 0)
    ell = (100, 50, 0, 0, 0)
    return {
        "straight_4": call(0, line, 4),
        "straight_4_accelerated": call(0, line, 4, 1),
        "straight_4_no_ends": call(0, line, 4, 0, 0, 0),
        "straight_1_first": call(0, line, 1, 0, 1, 0),
        "straight_accelerated_-1": call(0, line, -1, 1),
        "quad_4": call(1, quad, 4),
        "quad_4_accelerated": call(1, quad, 4, 1),
        "quad_10_accelerated": call(1, quad, 10, 1),
        "quad_4_biases": call(1, quad, 4, biases=[-50, 50]),
        "quad_200": call(1, quad, 200),
        "cubic_4": call(2, cubic, 4),
        "cubic_1_accelerated": call(2, cubic, 1, 1),
        "ellipse_90_steps": call(3, ell, 5, step=90.0),
        "ellipse_90_steps_reverse": call(3, ell, 5, reverse=1, step=90.0),
        "ellipse_accelerated_sweep_90": call(3, ell, 4, 1, sweep=90),
        "ellipse_step_0_1": call(3, ell, 7, step=0.1),
    }


def rect_walk():
    # ignored2..4, width, height, step, startAngle, endAngle, ignored10, 11, clockwise.
    def call(w, h, step, start, end, cw):
        return ints(0, 0, 0, w, h, step, start, end, 0, 0, cw)

    return {
        "full_turn_cw": call(200, 100, 10, 0, 360, 1),
        "full_turn_ccw": call(200, 100, 10, 0, 360, 0),
        "square_45": call(100, 100, 45, 0, 360, 1),
        "through_360": call(200, 100, 10, 350, 10, 1),
        "span_0": call(200, 100, 10, 30, 30, 0),
        "beyond_end": call(200, 100, 30, 0, 95, 1),
        "negative_start": call(200, 100, 10, -30, 0, 1),
        "far_below": call(200, 100, 50, 0, -400, 1),
        "width_0": call(0, 100, 45, 0, 360, 1),
        "step_0": call(200, 100, 0, 0, 360, 1),
    }


def radial():
    # which, cx, cy, corners, startAngle, radius1, radius2, hubCount, hubRadius.
    def call(which, *v):
        v = list(v) + [0] * (8 - len(v))
        return sel(which) + ints(*v)

    return {
        "poly_triangle": call(0, 0, 0, 3, 0, 100),
        "poly_square": call(0, 0, 0, 4, 0, 100),
        "poly_450": call(0, 0, 0, 5, 450, 100),
        "star_4": call(1, 0, 0, 4, 90, 40, 100),
        "star_inverted": call(1, 0, 0, 5, 0, 100, 40),
        "gear_4_hub": call(2, 0, 0, 4, 0, 50, 100, 4, 0),
        "gear_hub_2": call(2, 0, 0, 4, 0, 50, 100, 2, 0),
        "gear_hub_3_radius_-4": call(2, 0, 0, 3, 0, 50, 100, 3, -4),
        "gear_2_teeth": call(2, 0, 0, 2, 0, 50, 100, 4, 0),
    }


def burst():
    # which, cx, cy, spikes, startAngle, innerRadius, outerRadius.
    def outline(*v):
        return sel(0) + ints(*v)

    def length(spikes, inner, outer):
        return sel(1) + ints(0, 0, spikes, 0, inner, outer)

    return {
        "burst_4": outline(0, 0, 4, 0, 50, 100),
        "burst_3_wide_valleys": outline(0, 0, 3, 0, 90, 100),
        "burst_inner_0": outline(0, 0, 5, 0, 0, 100),
        "burst_2": outline(0, 0, 2, 0, 50, 100),
        "length_4": length(4, 50, 100),
        "length_3": length(3, 50, 100),
        "length_8": length(8, 40, 100),
        "length_5_chord": length(5, 100, 100),
        "length_1": length(1, 50, 100),
        "length_2": length(2, 30, 40),
        "length_-4": length(-4, 50, 100),
        "length_0": length(0, 50, 100),
    }


def round_rect():
    return {
        "outline": sel(0) + ints(10, 20, 0, 200, 100),
        "outline_10": sel(0) + ints(0, 0, 0, 10, 10),
        "outline_9": sel(0) + ints(0, 0, 0, 9, 100),
        "indices_5": sel(1) + ints(5),
        "indices_-3": sel(1) + ints(-3),
        "reorient_3": sel(2) + ints(3),
        "reorient_8": sel(2) + ints(8),
        "reorient_-1": sel(2) + ints(-1),
    }


HARNESSES = {
    "segment_samplers": segment_samplers,
    "segment_measures": segment_measures,
    "path_samplers": path_samplers,
    "quad_chain": quad_chain,
    "stepped_plotters": stepped_plotters,
    "rect_walk": rect_walk,
    "radial": radial,
    "burst": burst,
    "round_rect": round_rect,
}


def check(corpus):
    """The differences between the corpus on disk and the seeds this script
    writes: missing, extra and changed files, as lines."""
    problems = []
    want_dirs = set(HARNESSES)
    have_dirs = {d for d in os.listdir(corpus) if os.path.isdir(os.path.join(corpus, d))}
    for d in sorted(have_dirs - want_dirs):
        problems.append("%s/: a corpus no harness has" % d)
    for harness, seeds in HARNESSES.items():
        d = os.path.join(corpus, harness)
        want = seeds()
        have = set(os.listdir(d)) if os.path.isdir(d) else set()
        for name in sorted(set(want) - have):
            problems.append("%s/%s: missing" % (harness, name))
        for name in sorted(have - set(want)):
            problems.append("%s/%s: not written by make_seeds.py" % (harness, name))
        for name in sorted(have & set(want)):
            with open(os.path.join(d, name), "rb") as f:
                if f.read() != want[name]:
                    problems.append("%s/%s: differs from what make_seeds.py writes" % (harness, name))
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    if sys.argv[1:2] == ["--check"]:
        corpus = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "corpus")
        problems = check(corpus)
        for p in problems:
            print(p)
        if problems:
            print("the corpus is stale: run python3 fuzz/make_seeds.py")
            sys.exit(1)
        print("%s holds exactly the seeds make_seeds.py writes" % corpus)
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "corpus")
    for harness, seeds in HARNESSES.items():
        d = os.path.join(out, harness)
        os.makedirs(d, exist_ok=True)
        for name, data in seeds().items():
            with open(os.path.join(d, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
