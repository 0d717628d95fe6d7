#!/usr/bin/env python3
"""What the Python binding costs over calling the library from C.

    cmake --preset release && cmake --build build/release --target vqb_python_bench_c
    /usr/bin/python3 bindings/python/bench.py

The C side is vqb_python_bench_c (bench_c.c, built by the Release preset
beside the binding), which makes the same calls from C. Rounds alternate
between it and the binding, and each case keeps its fastest round: on a
shared machine other load only adds time. The ratios are to the C call of the
same run:

  get_poly_points 4 corners   a 5-point outline: the per-call cost. With
                              out= (one array reused) and without (a new
                              array per call); the bare cffi call of the
                              export is shown for comparison.
  plot_list 1e5 x 1e5         a 100000-point path sampled into 100000 slots:
                              the bulk case. The C call and out= zero x of
                              every slot before each call (C untimed); without
                              out= the binding makes and zeroes a new array,
                              whose pages are first touched inside the call:
                              C into a new calloc'd array shows that cost.

Not a test: nothing here fails.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import timeit

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
if not os.environ.get("VORLANQB_LIBRARY"):
    import make_wheels
    os.environ["VORLANQB_LIBRARY"] = os.path.join(ROOT, "build", "release", "src",
                                                  make_wheels.bundled_name("linux"))

import vorlanqb as vqb  # noqa: E402
from vorlanqb import _generated as gen  # noqa: E402

TARGETS = {"get_poly_points, out=": 4.0, "get_poly_points": 8.0,
           "plot_list": 1.1, "plot_list, out=": 1.1}


def walk(n, seed=1):
    # Equal 10-unit steps in directions drawn with a fixed seed.
    rng = np.random.default_rng(seed)
    angles = rng.uniform(0, 2 * np.pi, n - 1)
    steps = np.stack([np.cos(angles), np.sin(angles)], axis=1) * 10
    return np.ascontiguousarray(np.vstack([[0.0, 0.0], np.cumsum(steps, axis=0)]))


def c_times(program, path_file, rounds):
    out = subprocess.run([program, path_file, str(rounds)], capture_output=True, text=True,
                         check=True).stdout
    values = dict(line.split() for line in out.splitlines())
    return {"plot_list": float(values["plotList"]) * 1e-9,
            "plot_list into a new array": float(values["plotListFresh"]) * 1e-9,
            "get_poly_points": float(values["getPolyPoints"]) * 1e-9}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--rounds", type=int, default=8)
    ap.add_argument("--c-program", default=os.path.join(
        ROOT, "build", "release", "bindings", "python", "vqb_python_bench_c"))
    args = ap.parse_args()
    print("library:", vqb.LIBRARY_PATH)
    print("C timer:", args.c_program)

    n = 100000
    path = walk(n)
    slots = np.zeros((n, 2))
    five = np.zeros((5, 2))
    five_c = gen._ffi.from_buffer("PointD[]", five)
    raw = gen._lib.getPolyPoints
    assert vqb.plot_list(path, n, out=slots).tobytes() == vqb.plot_list(path, n).tobytes()

    small = {
        "bare cffi call": lambda: raw(five_c, 0, 0, 4, 0, 100),
        "get_poly_points, out=": lambda: vqb.get_poly_points(0, 0, 4, 0, 100, out=five),
        "get_poly_points": lambda: vqb.get_poly_points(0, 0, 4, 0, 100),
    }
    big = {
        "plot_list": lambda: vqb.plot_list(path, n),
        "plot_list, out=": lambda: vqb.plot_list(path, n, out=slots),
    }
    best = {}

    def keep(name, t):
        best[name] = min(best.get(name, float("inf")), t)

    with tempfile.TemporaryDirectory() as tmp:
        path_file = os.path.join(tmp, "path.bin")
        path.tofile(path_file)
        for _ in range(args.rounds):
            for name, t in c_times(args.c_program, path_file, 5).items():
                keep("C " + name, t)
            for name, fn in small.items():
                keep(name, min(timeit.repeat(fn, number=20000, repeat=3)) / 20000)
            for name, fn in big.items():
                keep(name, min(timeit.repeat(fn, number=1, repeat=3)))

    print("\nper call, fastest of %d rounds" % args.rounds)
    for name in ["C get_poly_points"] + list(small) + ["C plot_list", "C plot_list into a new array"] + \
            list(big):
        ref = best["C plot_list" if name.startswith(("plot_list", "C plot")) else "C get_poly_points"]
        t = best[name]
        target = TARGETS.get(name)
        print("  %-30s %12.1f ns  %6.2fx C%s" % (name, t * 1e9, t / ref,
                                                "  (target <= %g)" % target if target else ""))


if __name__ == "__main__":
    main()
