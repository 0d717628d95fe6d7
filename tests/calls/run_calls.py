#!/usr/bin/env python3
"""Runs the shared call table (tests/support/calls.jsonl) through the C
exports of a built library and writes each row with its result: what every
binding's differential test compares with.

    run_calls.py LIBRARY OUT_JSONL [TABLE]

The calls are made with ctypes straight from the API description: each C
argument from the row's options (ignored parameters 0, an array's length from
the array, a left-out option by the description's default), every output
array sized by the export's counting rule, slots zeroed with the biases in x.
Every output array has guard entries on both sides, and the call must write
exactly the entries its counting rule gives (none when it refuses, unless it
keeps a partial result) and no byte else: the runner stops with the row
otherwise. Each output line is the row plus "ret" (an int; a double or point as "d:"
bits), "out" (the bytes of the entries written, as hex in memory order; for a
refusal that keeps a partial result, the entries kept; else empty) and
"cause" (for a 0 result of a refusing export: the cause its refusal rule
gives, else the description's `otherwise`; null for an accepted call).
"""
import ctypes
import json
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "api"))
import vqbapi  # noqa: E402


class PointD(ctypes.Structure):
    _fields_ = [("x", ctypes.c_double), ("y", ctypes.c_double)]


class PointI(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int32), ("y", ctypes.c_int32)]


def double_of(v):
    if isinstance(v, str) and v.startswith("d:"):
        return struct.unpack(">d", bytes.fromhex(v[2:]))[0]
    return float(v)


def hex_of_double(v):
    return "d:" + struct.pack(">d", v).hex()


CTYPES = {"int32_t": ctypes.c_int32, "double": ctypes.c_double, "float": ctypes.c_float,
          "PointD": PointD, "VqbBool": ctypes.c_uint8}


# The guard entries around every output array, and what they hold: a NaN
# whose payload the library never makes, and an int far above every index.
GUARDS = 4
SENTINEL_BITS = 0x7FF4DEAD0BADF00D
INT_SENTINEL = 0x7BADF00D


def footprint(before, after, size, written, is_point):
    """None when, of the array with its guards, exactly the first `written`
    entries after the leading guards have changed (for a point, its y at
    least: the x of a slot may equal its bias) and every other byte is as it
    was; else what went wrong."""
    start = GUARDS * size
    for i in range(len(before) // size):
        b, a = before[i * size:(i + 1) * size], after[i * size:(i + 1) * size]
        inside = start <= i * size < start + written * size
        if not inside and a != b:
            return "entry %d was written (only %d are due)" % (i - GUARDS, written)
        if inside and (a[8:] == b[8:] if is_point else a == b):
            return "entry %d was not written" % (i - GUARDS)
    return None


def main():
    lib_path, out_path = sys.argv[1], sys.argv[2]
    table = sys.argv[3] if len(sys.argv) > 3 else os.path.join(ROOT, "tests", "support", "calls.jsonl")
    api = vqbapi.load()
    lib = ctypes.CDLL(lib_path)
    rules = dict(vqbapi.helper_functions(api))
    limits = {l["name"]: l["value"] for l in api["limits"]}
    functions = {f["name"]: f for f in api["functions"]}
    for f in api["functions"]:
        c = getattr(lib, f["name"])
        c.argtypes = [ctypes.c_void_p if "*" in p["type"] else CTYPES[p["type"]] for p in f["params"]]
        c.restype = CTYPES[f["returns"]]
    rules["calcQuadPoints"] = lambda chain, n: lib.calcQuadPoints(chain, n)

    with open(table, encoding="utf-8") as f:
        rows = [json.loads(l) for l in f if l.strip()]
    with open(out_path, "w", encoding="utf-8") as out:
        for row in rows:
            out.write(json.dumps(run(row, functions[row["fn"]], lib, rules, limits), separators=(",", ":")) + "\n")
    print("run_calls: %d calls through %s" % (len(rows), lib_path))


def run(row, fn, lib, rules, limits):
    args = row["args"]
    env = dict(limits)
    keep = []  # the ctypes arrays, alive until the call returns
    c = {}
    derived = {}
    for p in fn["params"]:
        if p.get("role") == "in":
            tree = vqbapi.parse(p["reads"])
            if tree[0] == "name":
                derived[tree[1]] = p["name"]
    points_of = {}
    for p in fn["params"]:
        if p.get("role") != "in":
            continue
        flat = args[p["name"]]
        n = len(flat) // 2
        points_of[p["name"]] = n
        if "PointI" in p["type"]:
            a = (PointI * max(n, 1))(*[PointI(flat[2 * i], flat[2 * i + 1]) for i in range(n)])
        else:
            a = (PointD * max(n, 1))(*[PointD(double_of(flat[2 * i]), double_of(flat[2 * i + 1]))
                                       for i in range(n)])
        keep.append(a)
        c[p["name"]] = ctypes.cast(a, ctypes.c_void_p).value
    for p in fn["params"]:
        name = p["name"]
        if p.get("role"):
            continue
        if p.get("ignored"):
            c[name] = 0
        elif name in derived:
            c[name] = points_of[derived[name]]
        elif p["type"] == "PointD":
            x, y = args[name]
            c[name] = PointD(double_of(x), double_of(y))
        elif p["type"] in ("double", "float"):
            c[name] = double_of(args[name]) if name in args else float(p.get("default", 0))
        elif name in args:
            c[name] = args[name]
        elif name == (fn.get("writes") or {}).get("capacity"):
            c[name] = None  # the count, below
        elif "default" in p:
            env_here = dict(env)
            env_here.update({k: v for k, v in c.items() if isinstance(v, int)})
            env_here.update({k + "Points": v for k, v in points_of.items()})
            # length(a): the point count of input array a.
            rule = re.sub(r"\blength\((\w+)\)", r"\1Points", str(p["default"]))
            c[name] = vqbapi.evaluate(vqbapi.parse(rule), env_here, rules)
        elif name == "lastIndex":
            c[name] = points_of["chain"] - 1
        else:
            c[name] = 0  # a profile or flag left out
    for k, v in c.items():
        if isinstance(v, int):
            env[k] = v
    w = fn.get("writes")
    count = 0
    out_array = None
    if w:
        count = vqbapi.evaluate(vqbapi.parse(w["count"]), env, rules)
        if "capacity" in w:
            cap = w["capacity"]
            if c[cap] is None:
                c[cap] = min(count, 2**31 - 1)
            count = min(count, max(c[cap], 0))
        out_param = next(p for p in fn["params"] if p["name"] == w["param"])
        biases = [double_of(b) for b in args.get("biases", [])]
        size = max(count, len(biases), 1)
        # GUARDS sentinel entries on both sides; the array's own entries hold
        # the sentinel too, except the biases (and 0) in x of the slots.
        if "int32_t" in out_param["type"]:
            block = (ctypes.c_int32 * (size + 2 * GUARDS))(*([INT_SENTINEL] * (size + 2 * GUARDS)))
            elem = ctypes.c_int32
        else:
            sentinel = struct.unpack("<d", struct.pack("<Q", SENTINEL_BITS))[0]
            block = (PointD * (size + 2 * GUARDS))(*([PointD(sentinel, sentinel)] * (size + 2 * GUARDS)))
            elem = PointD
            if out_param.get("role") == "slots":
                for i in range(size):
                    block[GUARDS + i].x = biases[i] if i < len(biases) else 0.0
        out_array = (elem * size).from_buffer(block, GUARDS * ctypes.sizeof(elem))
        before = bytes(block)
        c[w["param"]] = ctypes.cast(out_array, ctypes.c_void_p).value
    ret = getattr(lib, fn["name"])(*[c[p["name"]] for p in fn["params"]])
    if w:
        accepted = fn["result"] != "bool" or ret != 0
        kept = count if accepted or w.get("on_refusal") == "keeps what it wrote" else 0
        problem = footprint(before, bytes(block), ctypes.sizeof(elem), kept, elem is PointD)
        if problem:
            raise SystemExit("run_calls: %s %s: %s" % (fn["name"], json.dumps(args)[:200], problem))
    result = dict(row)
    cause = None
    written = b""
    if fn["result"] == "bool":
        ok = ret != 0
        result["ret"] = 1 if ok else 0
        if ok or w.get("on_refusal") == "keeps what it wrote":
            written = ctypes.string_at(out_array, count * ctypes.sizeof(out_array._type_))
        if not ok:
            refusals = fn.get("refusals") or {}
            if "check" in refusals:
                cause = vqbapi.evaluate(vqbapi.parse(refusals["check"]), env, rules)
            cause = cause or refusals.get("otherwise", "the library returned 0")
    elif fn["result"] == "one":
        result["ret"] = ret
        written = ctypes.string_at(out_array, count * 4)
    elif fn["result"] == "double":
        result["ret"] = hex_of_double(ret)
    elif fn["result"] == "point":
        result["ret"] = [hex_of_double(ret.x), hex_of_double(ret.y)]
    else:
        result["ret"] = ret
    result["out"] = written.hex()
    result["cause"] = cause
    return result


if __name__ == "__main__":
    main()
