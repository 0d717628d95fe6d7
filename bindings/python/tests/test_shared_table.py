"""The shared call table (tests/support/calls.jsonl) through the binding:
every row gives what the C exports give for it (tests/calls/run_calls.py
runs them here with ctypes), the same bits or a refusal with the same cause.
Functions and arguments are found by name: the C names in snake_case."""
import importlib.util
import json
import os
import re
import struct

import numpy as np

import vorlanqb as vqb
from conftest import REPO_ROOT

_found = importlib.util.spec_from_file_location("run_calls", os.path.join(REPO_ROOT, "tests", "calls", "run_calls.py"))
run_calls = importlib.util.module_from_spec(_found)
_found.loader.exec_module(run_calls)


def snake(name):
    """camelCase to snake_case, as the Python binding names things."""
    convert = getattr(run_calls.vqbapi, "snake", None)
    return convert(name) if convert else re.sub(r"([A-Z])", r"_\1", name).lower()


def dbl(v):
    return struct.unpack(">d", bytes.fromhex(v[2:]))[0] if isinstance(v, str) else float(v)


def argument(fn, name, value):
    params = {p["name"]: p for p in fn["params"]}
    p = params.get(name)
    if name == "biases":
        return [dbl(b) for b in value]
    if p is not None and p.get("role") == "in":
        if "PointI" in p["type"]:
            return np.array(value, dtype=np.int32).reshape(-1, 2)
        return np.array([dbl(v) for v in value], dtype=np.float64).reshape(-1, 2)
    if p is not None and p["type"] == "PointD":
        return (dbl(value[0]), dbl(value[1]))
    if p is not None and p["type"] in ("double", "float"):
        return dbl(value)
    return value


def c_results():
    """Each row of the table with the C exports' result, as run_calls.py
    writes them."""
    import ctypes

    api = run_calls.vqbapi.load()
    lib = ctypes.CDLL(os.environ["VORLANQB_LIBRARY"])
    rules = dict(run_calls.vqbapi.helper_functions(api))
    limits = {l["name"]: l["value"] for l in api["limits"]}
    functions = {f["name"]: f for f in api["functions"]}
    for f in api["functions"]:
        c = getattr(lib, f["name"])
        c.argtypes = [ctypes.c_void_p if "*" in p["type"] else run_calls.CTYPES[p["type"]] for p in f["params"]]
        c.restype = run_calls.CTYPES[f["returns"]]
    rules["calcQuadPoints"] = lambda chain, n: lib.calcQuadPoints(chain, n)
    with open(os.path.join(REPO_ROOT, "tests", "support", "calls.jsonl"), encoding="utf-8") as t:
        for line in t:
            row = json.loads(line)
            yield functions[row["fn"]], run_calls.run(row, functions[row["fn"]], lib, rules, limits)


def replay(fn, row):
    call = getattr(vqb, snake(fn["name"]))
    kwargs = {snake(k): argument(fn, k, v) for k, v in row["args"].items()}
    try:
        got = call(**kwargs)
    except vqb.Refused as e:
        if e.cause != row["cause"]:
            return "refused for %r, C for %r" % (e.cause, row["cause"])
        if row["out"] and e.partial is not None and np.ascontiguousarray(e.partial).tobytes().hex() != row["out"]:
            return "kept other points than C"
        return None
    if row["cause"] is not None:
        return "accepted where C refused for %r" % row["cause"]
    if fn["result"] in ("bool", "one"):
        return None if np.ascontiguousarray(got).tobytes().hex() == row["out"] else "other bytes than C"
    if fn["result"] == "double":
        return None if struct.pack("<d", got) == struct.pack("<d", dbl(row["ret"])) else "other bits than C"
    if fn["result"] == "point":
        want = [dbl(v) for v in row["ret"]]
        return None if struct.pack("<2d", got[0], got[1]) == struct.pack("<2d", *want) else "other bits than C"
    return None if got == row["ret"] else "%r, C %r" % (got, row["ret"])


def test_every_row_gives_the_c_result():
    seen, failures = set(), []
    for fn, row in c_results():
        seen.add(fn["name"])
        why = replay(fn, row)
        if why:
            failures.append("%s %s: %s" % (fn["name"], json.dumps(row["args"])[:160], why))
    assert len(seen) == 26, "the table reaches every export"
    assert failures[:10] == [], "%d rows differ" % len(failures)
