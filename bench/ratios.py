#!/usr/bin/env python3
"""Build vqb_bench in Release, run it once, and print ns per point and the speed targets.

    python3 bench/ratios.py                  # configure preset "release", build, run, report
    python3 bench/ratios.py --no-build       # reuse build/release as it is
    python3 bench/ratios.py --json out.json  # also keep the raw Google Benchmark output

All ratios come from one run of one program. With --repetitions above 1 (the
default is 3) the repetitions are interleaved and each case counts its
fastest.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def build(build_dir):
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True)
    subprocess.run(["cmake", "--build", build_dir, "--target", "vqb_bench", "vqb_bench_copies",
                    "-j4"],
                   cwd=ROOT, check=True)


def build_type(build_dir):
    try:
        with open(os.path.join(build_dir, "CMakeCache.txt")) as f:
            for line in f:
                if line.startswith("CMAKE_BUILD_TYPE:"):
                    return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return "?"


def run(exe, min_time, repetitions, bench_filter, out_path, verbose, env=None):
    cmd = [exe, "--benchmark_out=" + out_path, "--benchmark_out_format=json",
           "--benchmark_min_time=%g" % min_time]
    if repetitions > 1:
        # Repetitions of different cases are interleaved, so that a spell of
        # load from elsewhere falls on many cases a little, not on one.
        cmd += ["--benchmark_repetitions=%d" % repetitions,
                "--benchmark_enable_random_interleaving=true"]
    if bench_filter:
        cmd.append("--benchmark_filter=" + bench_filter)
    print("running %s (about a minute) ..." % " ".join(cmd), file=sys.stderr, flush=True)
    subprocess.run(cmd, check=True, stdout=None if verbose else subprocess.DEVNULL,
                   env=dict(os.environ, **(env or {})))
    with open(out_path) as f:
        return json.load(f)


def per_item_ns(data, prefix=""):
    """Name (without the BM_ prefix) -> ns per item, the fastest repetition.

    On a shared machine other load only ever adds time, so the fastest of the
    repetitions is the closest to the code's own cost, for the references as
    for the library.
    """
    result = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred") or b.get("run_type") == "aggregate":
            continue
        rate = b.get("items_per_second")
        if not rate:
            continue
        name = b.get("run_name", b["name"])
        key = prefix + (name[3:] if name.startswith("BM_") else name)
        result[key] = min(result.get(key, float("inf")), 1e9 / rate)
        if "same_bits" in b:
            result[key + "#same_bits"] = min(result.get(key + "#same_bits", 1), b["same_bits"])
    return result


def fmt(v):
    if v is None:
        return "n/a"
    return "%.3g" % v if v < 100 else "%.0f" % v


def table(title, header, rows):
    print("\n" + title)
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    for r in [header] + rows:
        print("  " + "  ".join(str(c).rjust(w) if i else str(c).ljust(w)
                               for i, (c, w) in enumerate(zip(r, widths))))


def ratio(a, b):
    return a / b if a is not None and b else None


def report(ns):
    get = ns.get

    rows = []
    for fn in ["StoreFloor", "plotStraight", "plotQuad", "plotCubic", "plotEllipse"]:
        row = [fn]
        for c in [10, 1000, 1000000]:
            v = get("%s/count:%d" % (fn, c))
            row += [fmt(v), fmt(ratio(v, get("StoreFloor/count:%d" % c)))]
        rows.append(row)
    table("Segment samplers, ns per point (x = ratio to the store-only floor)",
          ["", "10", "x", "1e3", "x", "1e6", "x"], rows)

    rows = []
    for fn in ["plotList", "plotQuads", "plotCurves"]:
        for bias in [0, 1]:
            row = ["%s bias:%s" % (fn, "random" if bias else "0")]
            for path in [100, 1000, 100000, 1000000]:
                for count in [10000, 100000]:
                    row.append(fmt(get("%s/path:%d/count:%d/bias:%d" % (fn, path, count, bias))))
            rows.append(row)
    table("Path samplers, ns per slot (columns: pathCount x count)",
          ["", "1e2x1e4", "1e2x1e5", "1e3x1e4", "1e3x1e5", "1e5x1e4", "1e5x1e5",
           "1e6x1e4", "1e6x1e5"], rows)
    scan4 = get("ScanReference/path:10000/count:10000/stride:1")
    scan5 = get("ScanReference/path:100000/count:100000/stride:100")
    boost = get("BoostLineInterpolate/path:100/count:100000")
    trig = get("AtanCosSin/count:100000")
    trig_dir = get("AtanCosSinDirections/count:100000")
    list4 = get("plotList/path:10000/count:10000/bias:0")
    list_short = get("plotList/path:100/count:100000/bias:0")
    list5 = get("plotList/path:100000/count:100000/bias:0")
    rand3 = get("plotList/path:1000/count:100000/bias:1")
    rand6 = get("plotList/path:1000000/count:100000/bias:1")
    ref3 = get("PrefixSearch/path:1000/count:100000/stride:1")
    ref6 = get("PrefixSearch/path:1000000/count:100000/stride:1")
    table("References, ns per slot", ["", "ns"], [
        ["per-slot scan 1e4 x 1e4 (same bits: %s)"
         % get("ScanReference/path:10000/count:10000/stride:1#same_bits", "?"), fmt(scan4)],
        ["per-slot scan 1e5 x 1e5, every 100th slot (same bits: %s)"
         % get("ScanReference/path:100000/count:100000/stride:100#same_bits", "?"), fmt(scan5)],
        ["plotList 1e4 x 1e4", fmt(list4)],
        ["Boost.Geometry line_interpolate 1e2 x 1e5", fmt(boost)],
        ["one atan + cos + sin per point, 1e5", fmt(trig)],
        ["the same, cos + sin of the direction (whole circle), 1e5", fmt(trig_dir)],
        ["PrefixSearch plotList 1e3 x 1e5, random biases", fmt(ref3)],
        ["PrefixSearch plotList 1e6 x 1e5, random biases", fmt(ref6)],
    ])

    rows = []
    for fn in ["plotStraightPoints", "plotQuadPoints", "plotCubicPoints", "plotEllipsePoints"]:
        for accel in [0, 1]:
            row = ["%s %s" % (fn, "accel" if accel else "equal")]
            for c in [1000, 1000000]:
                v = get("%s/count:%d/accel:%d" % (fn, c, accel))
                row += [fmt(v), fmt(ratio(v, get("StoreFloor/count:%d" % c)))]
            rows.append(row)
    row = ["plotRectanglePoints"]
    for c in [1000, 1000000]:
        v = get("plotRectanglePoints/count:%d" % c)
        row += [fmt(v), fmt(ratio(v, get("StoreFloor/count:%d" % c)))]
    rows.append(row)
    table("Stepped plotters, ns per point (x = ratio to the store-only floor)",
          ["", "1e3", "x", "1e6", "x"], rows)

    rows = []
    for fn in ["SinCosFloor", "getPolyPoints", "getStarPoints", "getGearPoints",
               "getBurstPoints", "getRoundRectPoints"]:
        row = [fn]
        for c in [1000, 1000000]:
            v = get("%s/points:%d" % (fn, c))
            row += [fmt(v), fmt(ratio(v, get("SinCosFloor/points:%d" % c)))]
        rows.append(row)
    table("Shape outlines, ns per point (x = ratio to one sin + one cos per point)",
          ["", "1e3", "x", "1e6", "x"], rows)

    # The library's own trigonometry against the platform's, in one run.
    rows = []
    per_fn = []
    for fn, name, sets in [(0, "sin", [0, 1, 2]), (1, "cos", [0, 1, 2]), (2, "atan", [2])]:
        rs = []
        for st in sets:
            own = get("Trig/fn:%d/impl:0/set:%d" % (fn, st))
            plat = get("Trig/fn:%d/impl:1/set:%d" % (fn, st))
            rs.append(ratio(own, plat))
            rows.append(["%s %s" % (name, ["degrees", "radial", "directions"][st]),
                         fmt(own), fmt(plat), fmt(rs[-1])])
        rs = [r for r in rs if r is not None]
        per_fn.append(sum(rs) / len(rs) if rs else None)
    table("Sine, cosine, arc tangent: the library's own / the platform's, ns per call",
          ["", "own", "platform", "x"], rows)
    trig_mean = (sum(per_fn) / len(per_fn)) if all(r is not None for r in per_fn) else None
    names = ["plotList 1e5 x 1e5 (per slot)", "getGearPoints", "getPolyPoints", "getStarPoints",
             "getBurstPoints", "plotEllipse", "plotEllipsePoints"]
    export_rows = []
    export_ratio = {}
    for kernel, prefix in [("auto", ""), ("sse2", "sse2:")]:
        for e, name in enumerate(names):
            own = get("%sExportTrig/export:%d/copy:0" % (prefix, e))
            plat = get("%sExportTrig/export:%d/copy:1" % (prefix, e))
            export_ratio[(kernel, e)] = ratio(own, plat)
            export_rows.append(["%s, kernel %s" % (name, kernel), fmt(own), fmt(plat),
                                fmt(ratio(own, plat))])
    table("Exports (about 1e5 points) with the library's own trigonometry / a copy built with "
          "the platform's, ns per point", ["", "own", "platform", "x"], export_rows)
    huge = ratio(get("Trig/fn:0/impl:0/set:3"), get("Trig/fn:0/impl:1/set:3"))
    atan = ratio(get("Trig/fn:2/impl:0/set:2"), get("Trig/fn:2/impl:1/set:2"))
    list_own = get("ExportTrig/export:0/copy:0")
    list_plat = get("ExportTrig/export:0/copy:1")

    targets = [
        ("own sin, cos, atan / the platform's (mean of the three)", trig_mean,
         lambda r: r <= 1.5, "<= 1.5"),
        ("plotList 1e5 x 1e5, own trigonometry / platform's", ratio(list_own, list_plat),
         lambda r: r <= 1.0, "<= 1.0"),
        ("sin of random doubles in +-1e5 / the platform's", huge, lambda r: r <= 1.5, "<= 1.5"),
        ("atan of the path directions / the platform's", atan, lambda r: r <= 1.1, "<= 1.1"),
    ] + [
        ("%s / platform's, kernel %s" % (names[e], kernel), export_ratio[(kernel, e)],
         (lambda r: r <= 0.8) if kernel == "auto" else (lambda r: r <= 1.0),
         "<= 0.8" if kernel == "auto" else "<= 1.0")
        for kernel in ["auto", "sse2"] for e in range(1, len(names))
    ] + [
        ("plotList 1e2 x 1e5 per slot / Boost line_interpolate", ratio(list_short, boost),
         lambda r: r <= 0.8, "<= 0.8"),
        ("plotList 1e5 x 1e5 per slot / (atan + cos + sin)", ratio(list5, trig),
         lambda r: r <= 1.3, "<= 1.3"),
        ("plotList 1e5 x 1e5 per slot / (atan + cos + sin of the direction)",
         ratio(list5, trig_dir), lambda r: r <= 1.3, "<= 1.3"),
    ] + [
        ("%s 1e2 x 1e5 random biases / prefix-sum reference" % fn,
         ratio(get("%s/path:100/count:100000/bias:1" % fn),
               get("PrefixSearch/path:100/count:100000/stride:%d" % stride)),
         lambda r: r <= 1.0, "<= 1.0")
        for fn, stride in [("plotList", 1), ("plotQuads", 2), ("plotCurves", 3)]
    ] + [
        ("per-slot scan 1e5 x 1e5 / plotList 1e5 x 1e5", ratio(scan5, list5),
         lambda r: r >= 1000, ">= 1000"),
        # What a long path adds to a random-bias slot (1e6 segments less 1e3),
        # against what it adds to the straightforward per-slot binary search
        # (PrefixSearch): the locate step must scale with the path no worse
        # than that design. A plain 1e6 / 1e3 ratio of plotList grew when the
        # short-path case got faster, without the long one changing.
        ("plotList random biases, (1e6 - 1e3 segments) / the same for PrefixSearch",
         ratio(None if rand6 is None or rand3 is None else rand6 - rand3,
               None if ref6 is None or ref3 is None else ref6 - ref3),
         lambda r: r <= 1.0, "<= 1.0"),
    ]
    print("\nRandom biases, 1e6 segments / 1e3 (count 1e5), for each sampler")
    for fn in ["plotList", "plotQuads", "plotCurves"]:
        r = ratio(get("%s/path:1000000/count:100000/bias:1" % fn),
                  get("%s/path:1000/count:100000/bias:1" % fn))
        print("  %-12s %s" % (fn, fmt(r)))

    print("\nTargets")
    failed = 0
    for label, r, ok, want in targets:
        verdict = "n/a" if r is None else ("pass" if ok(r) else "FAIL")
        failed += verdict == "FAIL"
        print("  %-58s %8s  (target %s)  %s" % (label, fmt(r), want, verdict))
    return failed


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build-dir", default=os.path.join(ROOT, "build", "release"))
    ap.add_argument("--no-build", action="store_true", help="run the program already built")
    ap.add_argument("--min-time", type=float, default=0.1, help="seconds per case (default 0.1)")
    ap.add_argument("--repetitions", type=int, default=3, help="runs per case; the fastest counts")
    ap.add_argument("--filter", default="", help="--benchmark_filter for a partial run")
    ap.add_argument("--json", help="keep the raw benchmark output in this file")
    ap.add_argument("--verbose", action="store_true", help="show the benchmark's own table")
    ap.add_argument("--strict", action="store_true", help="exit 1 when a target is missed")
    args = ap.parse_args()

    if not args.no_build:
        build(args.build_dir)
    exe = os.path.join(args.build_dir, "bench", "vqb_bench")
    if not os.path.exists(exe):
        sys.exit("no %s: is Google Benchmark installed?" % exe)
    kind = build_type(args.build_dir)
    if kind != "Release":
        print("warning: %s is a %s build, not Release" % (args.build_dir, kind), file=sys.stderr)

    out = args.json or tempfile.NamedTemporaryFile(suffix=".json", delete=False).name
    data = run(exe, args.min_time, args.repetitions, args.filter, out, args.verbose)
    ns = per_item_ns(data)
    # The exports again with the SSE2 kernel pinned (VQB_TRIG_KERNEL is read
    # once per process): its ratios come from that second run alone.
    if not args.filter or "ExportTrig" in args.filter:
        sse2 = run(exe, args.min_time, args.repetitions, "ExportTrig", out + ".sse2.json",
                   args.verbose, {"VQB_TRIG_KERNEL": "sse2"})
        if not args.json:
            os.unlink(out + ".sse2.json")
        ns.update(per_item_ns(sse2, "sse2:"))
    if not args.json:
        os.unlink(out)
    failed = report(ns)
    sys.exit(1 if failed and args.strict else 0)


if __name__ == "__main__":
    main()
