#!/usr/bin/env python3
"""What the Python binding costs over calling the library directly.

    VORLANQB_LIBRARY=build/release/src/libVorlanqB.so.1 /usr/bin/python3 bindings/python/bench.py

Cases, each timed against the C call made in the same run:

  plot_list 1e5 x 1e5  a path of 100000 points sampled into 100000 slots. The
                       reference is the export called through cffi on arrays
                       allocated once: the call alone, the least a host can
                       pay (a correct host also resets x of every slot before
                       each call: done untimed here). The binding converts
                       the path (here a no-op), allocates and zeroes a fresh
                       array per call and returns it; the C call into such a
                       fresh array is timed too, to tell its page faults
                       apart from the binding's own work.
  get_poly_points 4    a 5-point outline: the per-call overhead, against the
                       export called through cffi and through ctypes on an
                       array allocated once, with the binding's steps timed
                       one by one.

Repetitions are interleaved and each case keeps its fastest: on a shared
machine other load only adds time. Not a test: nothing here fails.
"""
import argparse
import ctypes
import os
import sys
import time
import timeit

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
if not os.environ.get("VORLANQB_LIBRARY"):
    for build in ("release", "dev"):
        candidate = os.path.join(HERE, "..", "..", "build", build, "src", "libVorlanqB.so.1")
        if os.path.exists(candidate):
            os.environ["VORLANQB_LIBRARY"] = os.path.abspath(candidate)
            break

import vorlanqb as vqb  # noqa: E402
from vorlanqb import _generated as gen  # noqa: E402


def walk(n, seed=1):
    # Equal 10-unit steps in directions drawn with a fixed seed.
    rng = np.random.default_rng(seed)
    angles = rng.uniform(0, 2 * np.pi, n - 1)
    steps = np.stack([np.cos(angles), np.sin(angles)], axis=1) * 10
    return np.ascontiguousarray(np.vstack([[0.0, 0.0], np.cumsum(steps, axis=0)]))


def fastest(cases, number, repeat):
    best = {name: float("inf") for name in cases}
    for _ in range(repeat):
        for name, fn in cases.items():
            best[name] = min(best[name], timeit.timeit(fn, number=number) / number)
    return best


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--repeat", type=int, default=12)
    args = ap.parse_args()
    print("library:", vqb.LIBRARY_PATH)

    # ---- plot_list 1e5 x 1e5 ----------------------------------------------
    n = 100000
    path = walk(n)
    slots = np.zeros((n, 2))
    ffi, lib = gen._ffi, gen._lib
    path_c = ffi.from_buffer("PointD[]", path)
    slots_c = ffi.from_buffer("SampleSlot[]", slots)
    raw_ct = ctypes.CDLL(vqb.LIBRARY_PATH)
    ct_list = raw_ct.plotList
    ct_list.restype = ctypes.c_uint8
    ct_list.argtypes = [ctypes.c_void_p, ctypes.c_int32, ctypes.c_void_p] + [ctypes.c_int32] * 7
    path_p, slots_p = path.ctypes.data, slots.ctypes.data

    def c_call():
        lib.plotList(path_c, n, slots_c, n, 0, 0, 0, 0, 0, 0)

    def ctypes_call():
        ct_list(path_p, n, slots_p, n, 0, 0, 0, 0, 0, 0)

    def c_call_fresh():
        # The C call into a new zeroed array each time, as the binding makes:
        # what fresh memory (its page faults) costs, apart from the binding.
        fresh = np.zeros((n, 2))
        lib.plotList(path_c, n, ffi.from_buffer("SampleSlot[]", fresh), n, 0, 0, 0, 0, 0, 0)

    def binding():
        vqb.plot_list(path, n)

    def reset():
        # x of every slot back to 0 before each C call, untimed: slots passed
        # again unchanged would read the last points as biases, another (and
        # slower) computation.
        slots[:, 0] = 0.0

    reset()
    c_call()
    assert vqb.plot_list(path, n).tobytes() == slots.tobytes()
    cases = {"C call (cffi)": (c_call, reset), "C call (ctypes)": (ctypes_call, reset),
             "C call, fresh array": (c_call_fresh, None), "binding plot_list": (binding, None)}
    big = {name: float("inf") for name in cases}
    clock = time.perf_counter
    for _ in range(args.repeat * 5):
        for name, (fn, before) in cases.items():
            if before:
                before()
            t0 = clock()
            fn()
            big[name] = min(big[name], clock() - t0)
    ref = big["C call (cffi)"]
    print("\nplot_list, path 1e5 points, 1e5 slots (fastest of %d calls each)" % (args.repeat * 5))
    for name, t in big.items():
        print("  %-30s %9.3f ms  %5.3fx  (%.1f ns per slot)" % (name, t * 1e3, t / ref, t / n * 1e9))

    # ---- get_poly_points, 4 corners ------------------------------------------
    out = np.zeros((5, 2))
    out_c = ffi.from_buffer("PointD[]", out)
    ct_poly = raw_ct.getPolyPoints
    ct_poly.restype = ctypes.c_uint8
    ct_poly.argtypes = [ctypes.c_void_p] + [ctypes.c_int32] * 5
    out_p = out.ctypes.data
    array_type = gen._ARRAY_PointD
    small = fastest({
        "empty Python call": lambda: None,
        "C call (cffi)": lambda: lib.getPolyPoints(out_c, 0, 0, 4, 0, 100),
        "C call (ctypes)": lambda: ct_poly(out_p, 0, 0, 4, 0, 100),
        "step: int32 check": lambda: gen._int32("get_poly_points", "corners", 4),
        "step: refusal rule": lambda: gen.vqb_corners_refusal(4),
        "step: counting rule": lambda: gen.vqb_poly_point_count(4),
        "step: np.zeros((5, 2))": lambda: np.zeros((5, 2)),
        "step: ffi.from_buffer": lambda: ffi.from_buffer(array_type, out),
        "ctypes' way: arr.ctypes.data": lambda: out.ctypes.data,
        "binding get_poly_points": lambda: vqb.get_poly_points(0, 0, 4, 0, 100),
        "ctypes, hand-written way": lambda: ct_poly(np.zeros((5, 2)).ctypes.data, 0, 0, 4, 0, 100),
    }, number=20000, repeat=args.repeat)
    base = small["empty Python call"]
    print("\nget_poly_points, 4 corners (fastest of %d x 20000 calls)" % args.repeat)
    for name, t in small.items():
        print("  %-30s %7.0f ns" % (name, t * 1e9))
    over = small["binding get_poly_points"] - small["C call (cffi)"]
    print("  binding overhead over the cffi call: %.0f ns; over the ctypes call: %.0f ns"
          % (over * 1e9, (small["binding get_poly_points"] - small["C call (ctypes)"]) * 1e9))
    print("  (an empty Python call costs %.0f ns of every line above)" % (base * 1e9))
    print("\nratio plot_list binding / C call: %.3f" % (big["binding plot_list"] / ref))


if __name__ == "__main__":
    main()
