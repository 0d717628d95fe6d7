"""Checks api/vorlanqb.api.json against the parts of the interface that are
not generated from it.

The header's version, limits, cause texts and helpers are generated from the
description (api/gen_header.py; the header_generated test fails when they are
stale). What is written by hand is checked here: the export table, the
declarations, the ignored marks and the enum. The helpers' C is checked too,
as the output of the generator: a wrong translation of a rule (precedence, a
cast) would give the C helpers other values than the bindings' own.

  check_api.py gen-c OUT.c
      writes a C program that includes vorlanqb.h and calls every helper the
      description names, with the arguments read from stdin ("name a b ..."
      per line), printing the value, the cause text or NULL per line.
  check_api.py check HEADER EXPORTS HELPERS_PROGRAM
      checks the description on its own terms (vqbapi.problems), compares
      its functions with the export table and the header's declarations, and
      runs the generated helpers against the rules over a grid of arguments
      around each boundary.
"""
import itertools
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "api"))
import vqbapi  # noqa: E402

FLAGS = {"accelerate", "includeFirst", "includeLast", "reverse", "clockwise"}


def gen_c(api, out):
    lines = ['#include <stdio.h>', '#include <string.h>', '#include "vorlanqb.h"', '',
             'static void show_count(int64_t v) { printf("%lld\\n", (long long)v); }',
             'static void show_cause(const char *c) { printf("%s\\n", c ? c : "NULL"); }', '',
             'int main(void) {', '    char name[64];',
             '    while (scanf("%63s", name) == 1) {', '        long long a[4] = {0, 0, 0, 0};']
    for h in api["helpers"]:
        n = len(h["params"])
        reads = " && ".join(["scanf(\"%%lld\", &a[%d]) == 1" % i for i in range(n)]) or "1"
        args = ", ".join("(int32_t)a[%d]" % i for i in range(n))
        show = "show_count" if h["kind"] == "count" else "show_cause"
        lines.append('        if (strcmp(name, "%s") == 0) { if (!(%s)) return 2; %s(%s(%s)); continue; }'
                     % (h["name"], reads, show, h["name"], args))
    lines += ['        fprintf(stderr, "unknown helper %s\\n", name);', '        return 2;',
              '    }', '    return 0;', '}', '']
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def declarations(header):
    text = open(header, encoding="utf-8").read()
    out = {}
    for ret, name, params in re.findall(r"^VQB_API\s+(\w+)\s+VQB_CALL\s+(\w+)\(([^)]*)\);", text, re.M):
        ps = []
        for p in [x.strip() for x in params.split(",")]:
            m = re.match(r"(.*?)(\w+)$", " ".join(p.split()))
            ps.append((re.sub(r"\s*\*", " *", m.group(1).strip()), m.group(2)))
        out[name] = (ret, ps)
    enum = dict((k, int(v)) for k, v in re.findall(r"^\s+(Spacing\w+)\s*=\s*(\d+)", text, re.M))
    return out, enum


def unknown_names(api, f, tree):
    """What a function's rule names that is neither one of its parameters, a
    limit, nor a helper or export called with as many arguments as it takes."""
    params = {p["name"] for p in f["params"]}
    limits = {l["name"] for l in api["limits"]}
    arity = {h["name"]: len(h["params"]) for h in api["helpers"]}
    arity.update({g["name"]: len(g["params"]) for g in api["functions"]})
    out = []

    def walk(t):
        if t[0] == "name" and t[1] not in params | limits:
            out.append("names %s, not a parameter" % t[1])
        elif t[0] == "call":
            if arity.get(t[1]) != len(t[2]):
                out.append("calls %s with %d arguments" % (t[1], len(t[2])))
            for a in t[2]:
                walk(a)
        elif t[0] in ("neg", "not"):
            walk(t[1])
        elif t[0] == "bin":
            walk(t[2]), walk(t[3])
        elif t[0] == "if":
            walk(t[1]), walk(t[2]), walk(t[3])

    walk(tree)
    return out


def grid(api, h):
    limits = {l["name"]: l["value"] for l in api["limits"]}
    big = [limits["VQB_MAX_SAMPLES"], limits["VQB_MAX_PATH_POINTS"]]
    ints = sorted({-2**31, -2**31 + 1, 2**31 - 1, -1000, -361, -360, -359, -40, -3, -2, -1, 0, 1,
                   2, 3, 4, 5, 9, 10, 11, 17, 45, 359, 360, 361, 400}
                  | {b + d for b in big for d in (-1, 0, 1)})
    axes = [[-1, 0, 1, 2] if p in FLAGS else ints for p in h["params"]]
    return itertools.product(*axes)


def _param(api, fn, name):
    f = [f for f in api["functions"] if f["name"] == fn][0]
    return [p for p in f["params"] if p["name"] == name][0]


# Defects vqbapi.problems exists to catch, each applied to a copy of the
# description: a check that passes them would pass anything.
FAULTS = [
    ("a parameter without doc", lambda a: _param(a, "plotStraight", "startX").pop("doc")),
    ("a number without range", lambda a: _param(a, "getPolyPoints", "radius").pop("range")),
    ("a flag not optional", lambda a: _param(a, "plotQuadPoints", "accelerate").pop("optional")),
    ("a flag defaulting to 1", lambda a: _param(a, "plotRectanglePoints", "clockwise").update(default=1)),
    ("a required parameter after an optional one",
     lambda a: [_param(a, "getGearPoints", "hubRadius").pop(k) for k in ("optional", "default")]),
    ("a default naming no parameter", lambda a: _param(a, "getQuadPoints", "lastIndex").update(default="length(chian) - 1")),
    ("an array without a null rule", lambda a: _param(a, "getPointsStar", "indices").pop("null")),
    ("a cause the description does not list",
     lambda a: [f for f in a["functions"] if f["name"] == "plotList"][0]["refusals"].update(otherwise="out of luck")),
    ("a binding choice missing", lambda a: a["bindings"].pop("whole chain")),
]


def faults_missed(api):
    missed = []
    for what, apply in FAULTS:
        broken = json.loads(json.dumps(api))
        apply(broken)
        if not vqbapi.problems(broken):
            missed.append("vqbapi.problems does not notice %s" % what)
    return missed


def check(api, header, exports, program):
    problems = list(vqbapi.problems(api)) + faults_missed(api)
    decls, enum = declarations(header)
    names = [l.strip() for l in open(exports, encoding="utf-8") if l.strip()]
    described = [f["name"] for f in api["functions"]]
    if described != names:
        problems.append("functions %s differ from the export table %s" % (described, names))
    if sorted(decls) != sorted(names):
        problems.append("header declares %s" % sorted(set(decls) ^ set(names)))
    for f in api["functions"]:
        if f["name"] not in decls:
            continue
        ret, ps = decls[f["name"]]
        if ret != f["returns"]:
            problems.append("%s returns %s in the header, %s here" % (f["name"], ret, f["returns"]))
        mine = [(p["type"], p["name"]) for p in f["params"]]
        if mine != ps:
            problems.append("%s parameters %s in the header, %s here" % (f["name"], ps, mine))
        for p in f["params"]:
            if bool(p.get("ignored")) != bool(re.fullmatch(r"ignored\d+", p["name"])):
                problems.append("%s.%s: ignored mark" % (f["name"], p["name"]))
        rules = [f.get("writes", {}).get("count"), f.get("refusals", {}).get("check")]
        rules += [p["reads"] for p in f["params"] if "reads" in p]
        for rule in filter(None, rules):
            for problem in unknown_names(api, f, vqbapi.parse(rule)):
                problems.append("%s: %r %s" % (f["name"], rule, problem))
    want_enum = {v["name"]: v["value"] for e in api["enums"] for v in e["values"]}
    if want_enum != enum:
        problems.append("SpacingProfile %s in the header, %s here" % (enum, want_enum))

    rules = vqbapi.helper_functions(api)
    queries, expected = [], []
    for h in api["helpers"]:
        for args in grid(api, h):
            queries.append("%s %s" % (h["name"], " ".join(map(str, args))))
            v = rules[h["name"]](*args)
            expected.append("NULL" if v is None else str(v))
    run = subprocess.run([program], input="\n".join(queries) + "\n", capture_output=True, text=True)
    got = run.stdout.splitlines()
    if run.returncode != 0 or len(got) != len(expected):
        problems.append("helper program failed: %s" % run.stderr.strip())
    else:
        bad = [(q, g, e) for q, g, e in zip(queries, got, expected) if g != e]
        for q, g, e in bad[:20]:
            problems.append("%s: the generated C gives %s, the rule %s" % (q, g, e))
        if bad:
            problems.append("%d of %d generated helper results differ" % (len(bad), len(queries)))
    for p in problems:
        print("MISMATCH:", p)
    print("api description: %d functions, %d helpers, %d helper calls compared, %d problems"
          % (len(api["functions"]), len(api["helpers"]), len(queries), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    api = vqbapi.load()
    if sys.argv[1] == "gen-c":
        gen_c(api, sys.argv[2])
    else:
        sys.exit(check(api, *sys.argv[2:5]))
