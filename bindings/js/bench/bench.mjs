// The module's speed beside the native library's, in one run:
//
//   node bench.mjs MODULE BENCH_NATIVE
//
// BENCH_NATIVE is the built bench_native (same inputs). Rounds alternate
// between the native program and the module, so that both see the same load
// on a shared machine; each side keeps its best time. A module time is one
// call through the binding, with its checks and its copying in and out; the
// small call (a 4-corner getPolyPoints) is timed over a batch. The ratio is
// module time over native time (targets: 1.1 or less for the bulk calls, 3 or
// less for the small one). Prints a report; never fails on speed.
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";

const [modulePath, nativeExe] = process.argv.slice(2);
const vqb = await import(pathToFileURL(modulePath).href);
const native = {};
function runNative() {
  for (const l of execFileSync(nativeExe, { encoding: "utf8" }).trim().split("\n")) {
    const [name, ns] = l.split(" ");
    native[name] = Math.min(native[name] ?? Infinity, Number(ns));
  }
}

const N = 100000;
const path = new Float64Array(2 * N);
for (let i = 0; i < N; ++i) {
  path[2 * i] = i;
  path[2 * i + 1] = (i * 37) % 101;
}

function best(call, runs = 40) {
  let b = Infinity;
  for (let r = 0; r < runs; ++r) {
    const t = process.hrtime.bigint();
    call();
    const d = Number(process.hrtime.bigint() - t);
    if (d < b) b = d;
  }
  return b;
}

const cases = {
  plotList: () => vqb.plotList({ path, count: N }),
  getGearPoints: () => vqb.getGearPoints({ cx: 400, cy: 400, teeth: 25000, startAngle: 0, innerRadius: 300,
                                           outerRadius: 360, hubCount: 0, hubRadius: 0 }),
};
// Small calls: the mean of a batch, so that the clock's own cost vanishes.
const SMALL_BATCH = 200000;
function bestSmall(runs = 5) {
  let b = Infinity;
  let sink = 0;
  for (let r = 0; r < runs; ++r) {
    const t = process.hrtime.bigint();
    for (let i = 0; i < SMALL_BATCH; ++i)
      sink += vqb.getPolyPoints({ cx: 0, cy: 0, corners: 4, startAngle: i & 7, radius: 100 })[4];
    const d = Number(process.hrtime.bigint() - t) / SMALL_BATCH;
    if (d < b) b = d;
  }
  if (Number.isNaN(sink)) throw new Error("no points");
  return b;
}

const module = {};
for (let round = 0; round < 3; ++round) {
  runNative();
  for (const [name, call] of Object.entries(cases)) module[name] = Math.min(module[name] ?? Infinity, best(call));
  module.getPolyPoints4 = Math.min(module.getPolyPoints4 ?? Infinity, bestSmall());
}
console.log("case             points   module us   native us   ratio");
const rows = Object.entries(cases).map(([name, call]) => [name, call().length / 2]);
rows.push(["getPolyPoints4", 5]);
for (const [name, points] of rows) {
  const m = module[name];
  const n = native[name];
  console.log(name.padEnd(16) + String(points).padStart(7) + (m / 1e3).toFixed(3).padStart(12) +
              (n / 1e3).toFixed(3).padStart(12) + (m / n).toFixed(2).padStart(8));
}
