// The module's speed beside the native library's, in one run:
//
//   node bench.mjs MODULE BENCH_NATIVE
//
// BENCH_NATIVE is the built bench_native (same inputs). Rounds alternate
// between the native program and the module, so that both see the same load
// on a shared machine; each side keeps its best time. A module time is one
// call through the binding, with its copying in and out. The ratio is module
// time over native time (target: 2 or less). Prints a report; never fails on
// speed.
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
const module = {};
for (let round = 0; round < 3; ++round) {
  runNative();
  for (const [name, call] of Object.entries(cases)) module[name] = Math.min(module[name] ?? Infinity, best(call));
}
console.log("case           points   module ms   native ms   ratio");
for (const [name, call] of Object.entries(cases)) {
  const points = call().length / 2;
  const m = module[name];
  const n = native[name];
  console.log(name.padEnd(14) + String(points).padStart(7) + (m / 1e6).toFixed(3).padStart(12) +
              (n / 1e6).toFixed(3).padStart(12) + (m / n).toFixed(2).padStart(8));
}
