// The loader's choice between the two WebAssembly builds the module carries
// (src/loader.js): the SIMD128 build where the runtime validates SIMD, the
// scalar one where it does not or where VQB_JS_WASM=scalar pins it; and the
// build it chose is the one whose lane kernel runs.
import test from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";
import { vqb, testBuild, testModulePath, hexOf } from "./support.mjs";

const { wasmBuild, kernelName } = await testBuild();
const pinnedScalar = process.env.VQB_JS_WASM === "scalar";

// Calls whose every point goes through the lane kernels: the radial
// outlines, the ellipse loops and the polyline's segment directions.
const path = new Float64Array(2 * 2001);
for (let i = 0; i <= 2000; ++i) {
  path[2 * i] = (i * 7919) % 1009 - 500.25;
  path[2 * i + 1] = (i * 104729) % 997 - 498.5;
}
const biases = Array.from({ length: 3001 }, (_, i) => ((i * 37) % 201) - 100);
const calls = [
  ["getGearPoints", { cx: 400, cy: -3, teeth: 997, startAngle: 11, innerRadius: 300, outerRadius: 360,
                      hubCount: 7, hubRadius: 40 }],
  ["getStarPoints", { cx: 1, cy: 0, tips: 1001, startAngle: -90, outerRadius: 1000000, innerRadius: 3 }],
  ["plotEllipse", { radiusX: 1000, radiusY: 300, startAngle: 10, endAngle: 3010, count: 4001, biases }],
  ["plotEllipsePoints", { radiusX: 77, radiusY: 100000, startAngle: -45, count: 3003, stepAngle: 0.37,
                          biases }],
  ["plotEllipsePoints", { radiusX: 5000, radiusY: 7, startAngle: 30, count: 2999, accelerate: 1,
                          reverse: 1, sweep: 700 }],
  ["plotList", { path, count: 5003, biases }],
];

function digest(m) {
  return calls.map(([name, options]) => name + " " + hexOf(m[name](options))).join("\n");
}

test("the published module exports no test hook of the loader", () => {
  assert.equal(vqb.wasmBuild, undefined);
  assert.equal(vqb.kernelName, undefined);
});

test("the loader chose the SIMD128 build unless pinned to the scalar one", () => {
  // Node 18 and later validate SIMD128.
  assert.equal(wasmBuild, pinnedScalar ? "scalar" : "simd128");
  assert.equal(kernelName, wasmBuild, "the lane kernel of the build in use");
});

test("a runtime without SIMD gets the scalar build, with the same bits", () => {
  // A fresh Node whose WebAssembly.validate rejects every module, as a
  // runtime without SIMD rejects the probe; the scalar build must load and
  // compute what this process's build computes.
  const script = `WebAssembly.validate = () => false;
    const m = await import(${JSON.stringify(pathToFileURL(testModulePath).href)});
    const calls = ${JSON.stringify(calls.map(([n, o]) => [n, o.path ? { ...o, path: Array.from(o.path) } : o]))};
    const hex = (t) => Buffer.from(t.buffer, t.byteOffset, t.byteLength).toString("hex");
    console.log(m.wasmBuild + " " + m.kernelName);
    for (const [n, o] of calls) console.log(n + " " + hex(m[n](o)));`;
  const env = { ...process.env };
  delete env.VQB_JS_WASM;
  const out = execFileSync(process.execPath, ["--input-type=module", "-e", script], { env, encoding: "utf8" });
  const [chosen, ...lines] = out.trim().split("\n");
  assert.equal(chosen, "scalar scalar");
  assert.equal(lines.join("\n"), digest(vqb));
});
