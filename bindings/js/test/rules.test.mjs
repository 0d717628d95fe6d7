// The binding's counting and refusal rules are generated from the API
// description; here they are held against the C header's own helpers
// (compiled into the module), and every output against its rule.
import test from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { vqb, testBuild } from "./support.mjs";

// The header's helpers compiled into the test build (not the published module).
const { headerHelpers } = await testBuild();

const api = JSON.parse(readFileSync(new URL("../../../api/vorlanqb.api.json", import.meta.url), "utf8"));

const edges = [-2147483648, -720, -361, -5, -2, -1, 0, 1, 2, 3, 4, 9, 10, 11, 17, 90, 359, 360, 361,
               268435455, 268435456, 536870910, 536870911, 536870912, 2147483647];

test("the published module exports no test hook", () => {
  assert.equal(vqb.headerHelpers, undefined);
  assert.equal(vqb.heapInUse, undefined);
});

test("every generated helper equals the header's helper", () => {
  const names = Object.keys(vqb.helpers);
  assert.deepEqual(names, api.helpers.map((h) => h.name), "one function per helper of the description");
  assert.deepEqual(Object.keys(headerHelpers), names);
  for (const name of names) {
    const js = vqb.helpers[name], c = headerHelpers[name];
    const arity = js.length;
    // Every combination of edges for up to two arguments, then a spread of
    // combinations for three and four.
    const rows = [];
    if (arity <= 2) {
      for (const a of edges) for (const b of edges) rows.push([a, b].slice(0, arity));
    } else {
      for (let i = 0; i < 4000; ++i) rows.push(Array.from({ length: arity }, (_, k) => edges[(i * (7 + 3 * k) + k * 5 + (i >> (2 * k))) % edges.length]));
    }
    for (const args of rows) assert.equal(js(...args), c(...args), name + "(" + args.join(", ") + ")");
  }
});

test("each output holds as many points as its rule gives", () => {
  const h = vqb.helpers;
  const rows = [
    [vqb.plotStraightPoints({ startX: 0, startY: 0, endX: 9, endY: 9, count: 7, includeFirst: true }), h.vqbStraightPointCount(7, 0, 1, 0)],
    [vqb.plotStraightPoints({ startX: 0, startY: 0, endX: 9, endY: 9, count: 1, includeFirst: 1, includeLast: 1 }), 1],
    [vqb.plotRectanglePoints({ width: 50, height: 20, step: 7, startAngle: 300, endAngle: 60 }), h.vqbRectanglePointCount(7, 300, 60)],
    [vqb.getGearPoints({ cx: 0, cy: 0, teeth: 5, startAngle: 0, innerRadius: 5, outerRadius: 9, hubCount: 6, hubRadius: 2 }), h.vqbGearPointCount(5, 6)],
    [vqb.getGearPoints({ cx: 0, cy: 0, teeth: 5, startAngle: 0, innerRadius: 5, outerRadius: 9, hubCount: 2, hubRadius: 2 }), 21],
    [vqb.getStarPoints({ cx: 0, cy: 0, tips: 6, startAngle: 0, innerRadius: 5, outerRadius: 9 }), 13],
    [vqb.getRoundRectPoints({ left: 0, top: 0, width: 10, height: 10 }), 17],
    [vqb.plotEllipsePoints({ radiusX: 5, radiusY: 5, startAngle: 0, count: 6, stepAngle: 15, sweep: 0 }), 6],
  ];
  for (const [out, n] of rows) assert.equal(out.length, 2 * n);
});

test("the table describes all 26 exports and hides exactly the ignored parameters", () => {
  assert.deepEqual(vqb.FUNCTIONS.map((f) => f.name), api.functions.map((f) => f.name));
  assert.equal(vqb.FUNCTIONS.length, 26);
  for (const f of vqb.FUNCTIONS) {
    assert.equal(typeof vqb[f.name], "function", f.name + " is exported");
    const shown = new Set(f.options.map((o) => o.name));
    for (const p of f.params) if (p.ignored) assert.ok(!shown.has(p.name), f.name + " hides " + p.name);
  }
});
