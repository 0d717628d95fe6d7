// The library's documented worked cases, through the JavaScript module: the
// exact figures where they are given exactly, the rounded ones rounded.
import test from "node:test";
import assert from "node:assert/strict";
import { vqb, sameBits } from "./support.mjs";

const exact = [
  { fn: "plotStraight", o: { count: 4, startX: 0, startY: 0, endX: 100, endY: 200 },
    want: [0, 0, 25, 50, 50, 100, 75, 150], catches: "the end point produced, or positions off by one slot" },
  { fn: "plotStraight", o: { count: 4, startX: 0, startY: 0, endX: 100, endY: 200, biases: [0, 50, 0, 0] },
    want: [0, 0, 62.5, 125, 50, 100, 75, 150], catches: "biases not written into x of their own slot" },
  { fn: "plotQuad", o: { count: 3, startX: 0, startY: 0, controlX: 50, controlY: 100, endX: 100, endY: 0 },
    want: [0, 0, 33, 44.22, 66, 44.88], catches: "positions not truncated to whole percentages" },
  { fn: "plotCubic", o: { count: 4, startX: 0, startY: 0, control1X: 0, control1Y: 100, control2X: 100,
    control2Y: 100, endX: 100, endY: 0 },
    want: [0, 0, 15.625, 56.25, 50, 75, 84.375, 56.25], catches: "control points passed in the wrong order" },
  { fn: "plotEllipse", o: { count: 4, radiusX: 100, radiusY: 50, startAngle: 0, endAngle: 360 },
    want: [200, 50, 100, 0, 0, 50, 99, 100], catches: "rounding instead of flooring at 270 degrees" },
  { fn: "plotEllipse", o: { count: 4, radiusX: 100, radiusY: 50, startAngle: 270, endAngle: 90 },
    want: [99, 100, 170, 86, 200, 51, 170, 15], catches: "angles reduced modulo 360" },
  { fn: "plotList", o: { path: [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 10, y: 10 }], count: 4 },
    want: [0, 0, 5, 0, 10, 0, 9.999999999999998, 5], catches: "path points read in the wrong order or layout" },
  { fn: "plotList", o: { path: [0, 0, 100, 0, 100, 100], count: 2, biases: [100, 100] },
    want: [99.99999999999999, 100, 99.99999999999999, 100], catches: "flat coordinate lists misread" },
  { fn: "plotList", o: { path: [[0, 0], [10, 0]], count: 2, biases: [0, -200] },
    want: [0, 0, -5, 0], catches: "[x, y] pairs misread, or negative targets clamped" },
];

test("worked cases, bit for bit", () => {
  for (const r of exact) {
    const got = vqb[r.fn](r.o);
    assert.ok(got instanceof Float64Array, r.fn + " returns a Float64Array");
    assert.ok(sameBits(got, r.want), r.fn + ": " + r.catches + ": got " + Array.from(got).join(", "));
  }
});

function rounded(got, decimals) {
  const f = 10 ** decimals;
  return Array.from(got, (v) => Math.round(v * f) / f + 0); // + 0 folds -0
}

test("getGearPoints worked example: 22 points, outer ring and hub ring", () => {
  const got = vqb.getGearPoints({ cx: 0, cy: 0, teeth: 4, startAngle: 0, innerRadius: 50, outerRadius: 100,
                                  hubCount: 4, hubRadius: 0 });
  assert.equal(got.length, 44, "16 + 1 outer points and 4 + 1 hub points");
  const r = rounded(got, 1);
  const rows = { 0: [100, 0], 1: [46.2, -19.1], 2: [35.4, -35.4], 3: [38.3, -92.4], 4: [0, -100],
                 5: [-19.1, -46.2], 6: [-35.4, -35.4], 7: [-92.4, -38.3], 8: [-100, 0], 16: [100, 0],
                 17: [16, 0], 18: [0, -16], 19: [-16, 0], 20: [0, 16], 21: [16, 0] };
  for (const [i, p] of Object.entries(rows))
    assert.deepEqual([r[2 * i], r[2 * i + 1]], p, "point " + i + " (hub radius 50 / 3 = 16 from hubRadius 0)");
});

test("getBurstPoints worked example and calcBurstPoints lengths", () => {
  const got = rounded(vqb.getBurstPoints({ cx: 0, cy: 0, spikes: 4, startAngle: 0, innerRadius: 50,
                                           outerRadius: 100 }), 1);
  assert.equal(got.length, 34);
  const rows = { 0: [100, 0], 1: [50, -20.7], 2: [35.4, -35.4], 3: [20.7, -50], 4: [0, -100], 5: [-20.7, -50],
                 6: [-35.4, -35.4], 7: [-50, -20.7], 8: [-100, 0], 16: [100, 0] };
  for (const [i, p] of Object.entries(rows)) assert.deepEqual([got[2 * i], got[2 * i + 1]], p, "point " + i);
  const lengths = [[3, 50, 100, 86], [8, 40, 100, 64], [5, 100, 100, 61], [1, 50, 100, 150], [2, 30, 40, 50],
                   [-4, 50, 100, 73]];
  for (const [spikes, innerRadius, outerRadius, want] of lengths)
    assert.equal(vqb.calcBurstPoints({ spikes, innerRadius, outerRadius }), want, "calcBurstPoints(" + spikes + ")");
});

test("plotRectanglePoints worked example, both directions", () => {
  const o = { width: 200, height: 100, step: 10, startAngle: 0, endAngle: 360 };
  const cw = rounded(vqb.plotRectanglePoints({ ...o, clockwise: true }), 4);
  const ccw = rounded(vqb.plotRectanglePoints({ ...o, clockwise: 0 }), 4);
  assert.equal(cw.length, 74, "37 points");
  assert.equal(ccw.length, 74, "37 points");
  const rows = [[0, [0, 0], [0, 0]], [10, [15.7642, 0], [0, 18.8217]], [50, [78.8209, 0], [0, 94.1086]],
                [60, [94.5851, 0], [10.8298, 100]], [120, [189.1702, 0], [105.4149, 100]],
                [130, [200, 5.8914], [121.1791, 100]], [180, [200, 100], [200, 100]],
                [190, [184.2358, 100], [200, 81.1783]], [230, [121.1791, 100], [200, 5.8914]],
                [240, [105.4149, 100], [189.1702, 0]], [360, [0, 0], [0, 0]]];
  for (const [angle, a, b] of rows) {
    const i = angle / 10;
    assert.deepEqual([cw[2 * i], cw[2 * i + 1]], a, "clockwise at " + angle);
    assert.deepEqual([ccw[2 * i], ccw[2 * i + 1]], b, "counter-clockwise at " + angle);
  }
});

test("measures and single points", () => {
  // Box of (0, 0), (3, 0), (3, 4): diagonal 5. Cubic box of (0, 0) .. (6, 8): 10.
  assert.equal(vqb.getCom1Quad({ p0: { x: 0, y: 0 }, p1: { x: 3, y: 0 }, p2: { x: 3, y: 4 } }), 5);
  assert.equal(vqb.getCom1Cubic({ p0: [0, 0], p1: [6, 0], p2: [6, 8], p3: [0, 8] }), 10);
  // Halfway along a segment 0 .. 10 ending at 10: t = 50 %, the quadratic
  // (0,0) (10,0) (10,10) at one half is (7.5, 2.5).
  assert.deepEqual(vqb.getQPoint({ position: 5, segmentEnd: 10, segmentLength: 10, p0: [0, 0], p1: [10, 0],
                                   p2: [10, 10] }), { x: 7.5, y: 2.5 });
  // The cubic (0,0) (0,100) (100,100) (100,0) at one half is (50, 75).
  assert.deepEqual(vqb.getCPoint({ position: 50, segmentEnd: 100, segmentLength: 100, p0: [0, 0], p1: [0, 100],
                                   p2: [100, 100], p3: [100, 0] }), { x: 50, y: 75 });
  assert.deepEqual(vqb.getQPoint({ position: 3, segmentEnd: 10, segmentLength: 0, p0: [4, 5], p1: [1, 1],
                                   p2: [2, 2] }), { x: 4, y: 5 }, "length 0 gives p0");
});

test("index helpers and the quadratic chain", () => {
  const idx = vqb.getPointsStar({ indexCount: 5 });
  assert.ok(idx instanceof Int32Array);
  assert.deepEqual(Array.from(idx), [0, 1, 2, 3, 4]);
  assert.equal(vqb.getPointsStar({ indexCount: -2 }).length, 0);
  assert.deepEqual([0, 1, 2, 3, 4, 5, 6, 7, 8, -1].map((direction) => vqb.reorientLast({ direction })),
                   [4, 5, 6, 7, 0, 1, 2, 3, 3, 3]);
  // Legs (0,0)-(3,4) and (3,4)-(6,0) are 5 long each: 10 points.
  const chain = [[0, 0], [3, 4], [6, 0]];
  assert.equal(vqb.calcQuadPoints({ chain }), 10);
  const pts = vqb.getQuadPoints({ chain, lastIndex: 2 });
  assert.equal(pts.length, 20);
  assert.deepEqual(Array.from(vqb.getQuadPoints({ chain })), Array.from(pts), "lastIndex left out: the whole chain");
  assert.equal(vqb.getQuadPoints({ chain: [...chain, [9, 4], [12, 0]] }).length, 2 * (10 + 10), "two more legs of 5");
  assert.deepEqual([pts[0], pts[1]], [0, 0], "the first point is the chain's start");
});

test("toPoints and the profile names", () => {
  assert.deepEqual(vqb.toPoints(new Float64Array([1, 2, 3, 4])), [{ x: 1, y: 2 }, { x: 3, y: 4 }]);
  assert.deepEqual(vqb.Profile, { Uniform: 0, Accelerating: 1, SlowMiddle: 2, FastMiddle: 3 });
  const a = vqb.plotStraight({ count: 5, startX: 0, startY: 0, endX: 100, endY: 0, profile: vqb.Profile.Accelerating });
  const u = vqb.plotStraight({ count: 5, startX: 0, startY: 0, endX: 100, endY: 0 });
  assert.notDeepEqual(Array.from(a), Array.from(u), "the profile reaches the library");
});
