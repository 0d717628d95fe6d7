#!/usr/bin/env python3
"""The mutation check: applies one-line faults to the library's sources, one
at a time, rebuilds, and requires the test suite to fail on each.

    python3 tools/mutate.py BUILD_DIR [--jobs N] [--only NAME] [--list]
    python3 tools/mutate.py --check-list   # each fault's text is in its file once

BUILD_DIR is a configured native build of this tree (.ci/mutation.sh makes
build/mutation). For every fault below the file is changed in place, the
build rebuilt, and ctest run in BUILD_DIR (bounded by a timeout per test,
stopping at the first failure, without the Python binding's suite);
the file is then put back byte for byte, whatever happened. A fault is caught
when ctest fails, missed when it passes. A fault whose text is not found, or
that does not compile, is an error of this list: the list is kept in step
with the sources. Exits 1 unless every fault is caught and the unchanged tree
passes.
"""
import argparse
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# name, file, the line's text as it is, the faulty text, the kind of fault.
FAULTS = [
    ("poly-corners-boundary", "src/shapes/radial.cpp",
     "if (corners < kMinCorners) return kFalse;",
     "if (corners < kMinCorners - 1) return kFalse;", "refusal boundary moved"),
    ("index-count", "src/shapes/round_rect.cpp",
     "for (int32_t i = 0; i < indexCount; ++i) indices[i] = i;",
     "for (int32_t i = 0; i + 1 < indexCount; ++i) indices[i] = i;", "off by one in a count"),
    ("gear-hub-threshold", "src/shapes/radial.cpp",
     "if (hubCount <= 2) return kTrue;",
     "if (hubCount < 2) return kTrue;", "comparison flipped"),
    ("burst-valley", "src/shapes/burst.cpp",
     "const double valleyEnd = inner / vqb::cos(quarter);",
     "const double valleyEnd = inner * vqb::cos(quarter);", "formula changed"),
    ("round-rect-height", "src/shapes/round_rect.cpp",
     "if (width < kMinSide || height < kMinSide) return kFalse;",
     "if (width < kMinSide) return kFalse;", "refusal removed"),
    ("chain-capacity", "src/paths/quad_chain.cpp",
     "if (written >= capacity) return kFalse;",
     "if (written > capacity) return kFalse;", "comparison flipped (writes past capacity)"),
    ("chain-count-last-leg", "src/paths/quad_chain.cpp",
     "for (int32_t i = 0; i + 1 < chainCount; ++i) {",
     "for (int32_t i = 0; i + 2 < chainCount; ++i) {", "off by one in a count"),
    ("ellipse-equal-angles", "src/core/segment_samplers.cpp",
     "if (startAngle <= endAngle) return toDouble(int64_t{endAngle} - startAngle);",
     "if (startAngle < endAngle) return toDouble(int64_t{endAngle} - startAngle);", "comparison flipped"),
    ("quad-position-rounding", "src/core/segment_samplers.cpp",
     "return quadPointAt(truncToInt(p), start, control, end);",
     "return quadPointAt(truncToInt(p + 0.5), start, control, end);", "rounding changed"),
    ("measure-percent-rounding", "src/paths/measures.cpp",
     "return truncToInt(local);",
     "return truncToInt(std::round(local));", "rounding changed"),
    ("path-profile-refusal", "src/paths/path_samplers.cpp",
     "|| !scratchFits<double>(count) || profile > kLastProfile)",
     "|| !scratchFits<double>(count))", "refusal removed (after allocating, the result stays 0)"),
    ("stepped-accel-count", "src/stepped/stepped_plotters.cpp",
     "const auto tableStore = calcAccelTable(total, int64_t{count} - 1);",
     "const auto tableStore = calcAccelTable(total, int64_t{count});", "off by one in a count"),
    ("straight-include-last", "src/stepped/stepped_plotters.cpp",
     "i == 0 ? includeFirst != 0 : (i == count - 1 ? includeLast != 0 : true);",
     "i == 0 ? includeFirst != 0 : (i == count - 2 ? includeLast != 0 : true);", "off by one in an index"),
    ("rect-step-refusal", "src/stepped/rect_walk.cpp",
     "if (step <= 0) return kFalse;",
     "if (step < 0) return kFalse;", "refusal boundary moved (a step of 0 would never end; ctest's timeout bounds it)"),
    ("rect-wrap", "src/stepped/rect_walk.cpp",
     "const double a = acc > 360 ? acc - 360 : acc;",
     "const double a = acc >= 360 ? acc - 360 : acc;", "comparison flipped"),
    ("spacing-middle", "src/core/spacing.cpp",
     "if (i == m) d = d - 1;",
     "if (i == m) d = d + 1;", "arithmetic changed"),
    ("spacing-uniform-refusal", "src/core/spacing.cpp",
     "if (profile < 1 || profile > kLastProfile) return nullptr;",
     "if (profile < 1) return nullptr;", "refusal removed"),
    ("fp-restore", "src/core/fp_env.hpp",
     "        writeMxcsr(mxcsr_);\n    }",
     "    }", "the caller's floating-point state not restored"),
]


def run(cmd, timeout=None, quiet=True):
    out = subprocess.DEVNULL if quiet else None
    try:
        return subprocess.run(cmd, stdout=out, stderr=out, timeout=timeout).returncode
    except subprocess.TimeoutExpired:
        return "timeout"


def check_list():
    """Every fault's text is found exactly once in its file (the suite runs
    this, so a change to src/ that moves a fault's line fails at once)."""
    bad = []
    for name, path, old, new, _ in FAULTS:
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            n = f.read().count(old)
        if n != 1 or old == new:
            bad.append("%s: its text is found %d times in %s" % (name, n, path))
    for b in bad:
        print("mutation list: " + b)
    if not bad:
        print("mutation list: all %d faults apply" % len(FAULTS))
    return 1 if bad else 0


def main():
    if sys.argv[1:] == ["--check-list"]:
        return check_list()
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", action="append")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--test-timeout", type=int, default=60)
    a = ap.parse_args()
    faults = [f for f in FAULTS if not a.only or f[0] in a.only]
    if a.list:
        for name, path, _, _, kind in faults:
            print("%-26s %-34s %s" % (name, path, kind))
        return 0
    build = os.path.abspath(a.build)
    cmake_build = ["cmake", "--build", build, "--parallel", str(a.jobs)]
    ctest = ["ctest", "--test-dir", build, "--parallel", str(a.jobs), "--timeout", str(a.test_timeout),
             "--no-tests=error"]

    # A faulty tree stops at its first failing test, and skips the Python
    # binding's suite: the slowest test by far, and every fault of the list is
    # caught by the C and C++ suites, which call the same exports.
    mutant_ctest = ["--stop-on-failure", "--exclude-regex", "^python$"]

    start = time.time()
    if run(cmake_build, quiet=False) != 0 or run(ctest + ["--output-on-failure"], quiet=False) != 0:
        print("mutation: the unchanged tree does not build or pass; nothing to measure")
        return 1
    results = []
    errors = []
    for name, path, old, new, kind in faults:
        full = os.path.join(ROOT, path)
        with open(full, "rb") as f:
            original = f.read()
        text = original.decode("utf-8")
        if text.count(old) != 1:
            errors.append("%s: %r found %d times in %s" % (name, old, text.count(old), path))
            continue
        t0 = time.time()
        try:
            with open(full, "wb") as f:
                f.write(text.replace(old, new).encode("utf-8"))
            if run(cmake_build) != 0:
                errors.append("%s: does not compile" % name)
                continue
            rc = run(ctest + mutant_ctest)
        finally:
            with open(full, "wb") as f:
                f.write(original)
        caught = rc != 0
        results.append((name, kind, caught, time.time() - t0))
        print("%-7s %-26s %-5.0fs %s" % ("caught" if caught else "MISSED", name, time.time() - t0, kind), flush=True)
    # The tree is back as it was: build it so the build directory matches.
    run(cmake_build)
    missed = [r[0] for r in results if not r[2]]
    print("mutation: %d of %d faults caught in %.0f s" % (len(results) - len(missed), len(results),
                                                          time.time() - start))
    for e in errors:
        print("mutation: error in the list: " + e)
    if missed:
        print("mutation: missed: " + ", ".join(missed))
    return 1 if missed or errors else 0


if __name__ == "__main__":
    sys.exit(main())
