// The module against the native library: tests/calls/run_calls.py runs the
// shared call table (tests/support/calls.jsonl, all 26 exports) through the
// native build and writes each call's options, result bits and refusal cause
// (VQB_NATIVE_TABLE names that file); every row is replayed here through the
// WebAssembly module, and a refusal must name the same cause.
//
// Every export must agree bit for bit: the library computes its sine, cosine
// and arc tangent itself, so the module and the native build give the same
// bits. A build on the platform's math library (VQB_PLATFORM_TRIG: glibc
// natively, musl in the module) may differ in the last bits of the nine that
// call them; set STRICT_TRIG to false to hold those to a few units in the
// last place and report the share of identical results.
import test from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { vqb, decode, hexOf, doublesOfHex, ulps, bits } from "./support.mjs";

const STRICT_TRIG = true;
// The most a trigonometric result may be off, when not strict, in ulps of the
// row's largest magnitude (seen: 1 for the outlines, up to 10 where plotList
// and plotRectanglePoints scale an arc tangent's direction by a length).
const TRIG_ULPS = 16;
const TRIG = new Set(["plotEllipse", "plotEllipsePoints", "plotList", "plotRectanglePoints", "getPolyPoints",
                      "getStarPoints", "getGearPoints", "getBurstPoints", "calcBurstPoints"]);

const tablePath = process.env.VQB_NATIVE_TABLE;

function options(row) {
  const o = {};
  for (const [k, v] of Object.entries(row.args)) o[k] = decode(v);
  return o;
}

// Compares doubles; returns null when they agree as required, else a reason.
// A trigonometric difference is measured in units in the last place of the
// row's largest magnitude: a coordinate near 0 formed as 400 - 399.99 carries
// the rounding of 400, however many of its own last places that is.
function compareDoubles(fn, got, want, tally) {
  if (got.length !== want.length) return got.length / 2 + " points, native " + want.length / 2;
  tally.rows += 1;
  if (got.every((v, i) => bits(v) === bits(want[i]))) {
    tally.identical += 1;
    return null;
  }
  if (STRICT_TRIG || !TRIG.has(fn)) return "bits differ";
  let scale = 0;
  for (const v of want) if (Number.isFinite(v)) scale = Math.max(scale, Math.abs(v));
  const ulp = scale > 0 ? 2 ** (Math.floor(Math.log2(scale)) - 52) : Number.MIN_VALUE;
  let worst = 0;
  for (let i = 0; i < got.length; ++i) {
    if (bits(got[i]) === bits(want[i])) continue;
    const d = Math.abs(got[i] - want[i]);
    // Floored coordinates and truncated lengths step by a whole unit where a
    // last-bit difference meets a whole number.
    if (Number.isInteger(got[i]) && Number.isInteger(want[i]) && d === 1) {
      tally.steps += 1;
      continue;
    }
    worst = Math.max(worst, d / ulp);
  }
  tally.worst = Math.max(tally.worst, worst);
  return worst > TRIG_ULPS ? worst.toFixed(1) + " ulps of the row's scale apart" : null;
}

test("every row of the native table, replayed through the module", { skip: !tablePath && "VQB_NATIVE_TABLE is not set" }, (t) => {
  const rows = readFileSync(tablePath, "utf8").trim().split("\n").map((l) => JSON.parse(l));
  const tallies = {};
  const failures = [];
  for (const row of rows) {
    const fn = row.fn;
    const tally = (tallies[fn] ||= { rows: 0, identical: 0, steps: 0, worst: 0 });
    const o = options(row);
    const info = vqb.FUNCTIONS.find((f) => f.name === fn);
    let why = null;
    if (info.result === "bool") {
      let got = null, error = null;
      try { got = vqb[fn](o); } catch (e) { error = e; }
      if (row.ret === 0) {
        tally.rows += 1;
        if (!(error instanceof vqb.VorlanqBError)) why = "native refused, the module " + (error || "accepted");
        else if (error.cause !== row.cause) why = "refused for " + JSON.stringify(error.cause) + ", native " + JSON.stringify(row.cause);
        else if (info.keepsPartial && hexOf(error.partial) !== row.out) why = "kept other points than native";
        else tally.identical += 1;
      } else if (error) {
        tally.rows += 1;
        why = "module threw " + error.message;
      } else {
        why = compareDoubles(fn, got, doublesOfHex(row.out), tally);
      }
    } else if (info.result === "one") {
      tally.rows += 1;
      const got = vqb[fn](o);
      if (hexOf(got) !== row.out) why = "indices differ";
      else tally.identical += 1;
    } else if (info.result === "int") {
      const got = vqb[fn](o);
      tally.rows += 1;
      if (got === row.ret) tally.identical += 1;
      else if (!(TRIG.has(fn) && !STRICT_TRIG && Math.abs(got - row.ret) <= 1)) why = got + ", native " + row.ret;
      else tally.steps += 1;
    } else if (info.result === "double") {
      why = compareDoubles(fn, [vqb[fn](o)], [decode(row.ret)], tally);
    } else {
      const p = vqb[fn](o);
      why = compareDoubles(fn, [p.x, p.y], decode(row.ret), tally);
    }
    if (why) failures.push(fn + " " + JSON.stringify(o) + ": " + why);
  }

  const names = Object.keys(tallies);
  assert.equal(names.length, 26, "the table calls every export");
  const lines = [];
  for (const fn of names) {
    const s = tallies[fn];
    const share = (100 * s.identical / s.rows).toFixed(1);
    lines.push((TRIG.has(fn) ? "trig  " : "exact ") + fn.padEnd(20) + s.identical + "/" + s.rows +
               " identical (" + share + " %)" + (s.worst ? ", at most " + s.worst.toFixed(2) + " ulps apart" : "") +
               (s.steps ? ", " + s.steps + " whole-unit steps" : ""));
  }
  const trigRows = names.filter((n) => TRIG.has(n)).reduce((a, n) => a + tallies[n].rows, 0);
  const trigSame = names.filter((n) => TRIG.has(n)).reduce((a, n) => a + tallies[n].identical, 0);
  lines.push("trigonometric exports: " + trigSame + "/" + trigRows + " rows bit-identical (" +
             (100 * trigSame / trigRows).toFixed(1) + " %), strict " + STRICT_TRIG);
  for (const l of lines) t.diagnostic(l);
  console.log(lines.join("\n"));
  assert.deepEqual(failures.slice(0, 20), [], failures.length + " rows disagree");
});
