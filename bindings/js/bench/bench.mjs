// The module's speed beside the native library's, in one run:
//
//   node bench.mjs MODULE BENCH_NATIVE
//
// BENCH_NATIVE is the built bench_native (same inputs). Both WebAssembly
// builds the module carries are timed (simd128, the one this Node gets, and
// scalar, loaded again with VQB_JS_WASM=scalar), and the native library
// unpinned (the kernel it chooses: the widest this CPU has) and pinned to
// each of its kernels with VQB_TRIG_KERNEL (a kernel the CPU lacks falls
// back to the chosen one). Rounds alternate between the native program and
// the module, so that both see the same load on a shared machine; each side
// keeps its best time. A module time is one call through the binding, with
// its checks and its copying in and out; the small call (a 4-corner
// getPolyPoints) is timed over a batch. A ratio is module time over native
// time (targets: 1.1 or less for the bulk calls, 3 or less for the small
// one), against the native library unpinned and pinned to sse2 (the lane
// width of SIMD128). Prints a report; never fails on speed.
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";

const [modulePath, nativeExe] = process.argv.slice(2);
const moduleUrl = pathToFileURL(modulePath).href;
// The loader reads VQB_JS_WASM as the module loads: a second URL loads a
// second instance, with the scalar build.
const simd = await import(moduleUrl);
const savedPin = process.env.VQB_JS_WASM;
process.env.VQB_JS_WASM = "scalar";
const scalar = await import(moduleUrl + "?scalar");
if (savedPin === undefined) delete process.env.VQB_JS_WASM;
else process.env.VQB_JS_WASM = savedPin;
const builds = { simd128: simd, scalar };

const kernels = ["unpinned", "scalar", "sse2", "avx2", "avx512"];
const native = Object.fromEntries(kernels.map((k) => [k, {}]));
function runNative() {
  for (const k of kernels) {
    const env = { ...process.env };
    delete env.VQB_TRIG_KERNEL;
    if (k !== "unpinned") env.VQB_TRIG_KERNEL = k;
    for (const l of execFileSync(nativeExe, { encoding: "utf8", env }).trim().split("\n")) {
      const [name, ns] = l.split(" ");
      native[k][name] = Math.min(native[k][name] ?? Infinity, Number(ns));
    }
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
  plotList: (vqb) => vqb.plotList({ path, count: N }),
  getGearPoints: (vqb) => vqb.getGearPoints({ cx: 400, cy: 400, teeth: 25000, startAngle: 0, innerRadius: 300,
                                               outerRadius: 360, hubCount: 0, hubRadius: 0 }),
};
// Small calls: the mean of a batch, so that the clock's own cost vanishes.
const SMALL_BATCH = 200000;
function bestSmall(vqb, runs = 5) {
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

const module = Object.fromEntries(Object.keys(builds).map((b) => [b, {}]));
const keep = (table, name, t) => { table[name] = Math.min(table[name] ?? Infinity, t); };
for (let round = 0; round < 3; ++round) {
  runNative();
  for (const [build, vqb] of Object.entries(builds)) {
    for (const [name, call] of Object.entries(cases)) keep(module[build], name, best(() => call(vqb)));
    keep(module[build], "getPolyPoints4", bestSmall(vqb));
  }
}
const rows = Object.entries(cases).map(([name, call]) => [name, call(simd).length / 2]);
rows.push(["getPolyPoints4", 5]);
const us = (ns) => (ns / 1e3).toFixed(3);

console.log("times in us, best of 3 rounds");
console.log("case             points" + Object.keys(builds).map((b) => ("wasm " + b).padStart(14)).join("") +
            kernels.map((k) => ("native " + k).padStart(16)).join(""));
for (const [name, points] of rows) {
  console.log(name.padEnd(16) + String(points).padStart(7) +
              Object.keys(builds).map((b) => us(module[b][name]).padStart(14)).join("") +
              kernels.map((k) => us(native[k][name]).padStart(16)).join(""));
}
console.log("");
console.log("ratios, module over native");
const against = ["unpinned", "sse2"];
console.log("case            " + Object.keys(builds).flatMap((b) => against.map((k) => (b + "/" + k).padStart(17))).join(""));
for (const [name] of rows) {
  console.log(name.padEnd(16) + Object.keys(builds).flatMap((b) =>
    against.map((k) => (module[b][name] / native[k][name]).toFixed(2).padStart(17))).join(""));
}
