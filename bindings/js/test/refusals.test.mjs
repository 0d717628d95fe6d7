// Refused calls throw VorlanqBError naming the cause in the header's words;
// inputs the binding cannot pass on throw TypeError or RangeError instead.
import test from "node:test";
import assert from "node:assert/strict";
import { vqb } from "./support.mjs";

const line = { startX: 0, startY: 0, endX: 100, endY: 0 };
const refused = [
  ["plotStraight", { ...line, count: 4, profile: 4 }, "profile is above 3"],
  ["plotStraight", { ...line, count: -1 }, "count is negative"],
  ["plotStraight", { ...line, count: 536870912 }, "count is above VQB_MAX_SAMPLES (2^29 - 1)"],
  ["plotEllipse", { count: 3, radiusX: 5, radiusY: 5, startAngle: 0, endAngle: 90, profile: 9 }, "profile is above 3"],
  ["plotList", { path: [[0, 0], [1, 1]], count: -5 }, "count is negative"],
  ["plotCurves", { path: [], count: 2, profile: 7 }, "profile is above 3"],
  ["plotStraightPoints", { ...line, count: -2, accelerate: true }, "an accelerated walk with count below -1"],
  ["plotQuadPoints", { ...line, controlX: 50, controlY: 100, count: -1, accelerate: 1 },
   "an accelerated walk with a negative count"],
  ["plotRectanglePoints", { width: 200, height: 100, step: 0, startAngle: 0, endAngle: 360 }, "step is below 1"],
  ["getPolyPoints", { cx: 0, cy: 0, corners: 2, startAngle: 0, radius: 50 }, "fewer than 3 corners"],
  ["getStarPoints", { cx: 0, cy: 0, tips: -1, startAngle: 0, innerRadius: 5, outerRadius: 9 }, "fewer than 3 corners"],
  ["getGearPoints", { cx: 0, cy: 0, teeth: 0, startAngle: 0, innerRadius: 5, outerRadius: 9, hubCount: 4,
                      hubRadius: 0 }, "fewer than 3 corners"],
  ["getBurstPoints", { cx: 0, cy: 0, spikes: 2, startAngle: 0, innerRadius: 5, outerRadius: 9 }, "fewer than 3 corners"],
  ["getRoundRectPoints", { left: 0, top: 0, width: 9, height: 100 }, "width is below 10"],
  ["getRoundRectPoints", { left: 0, top: 0, width: 10, height: 9 }, "height is below 10"],
];

// With biases given, the refusal rule still decides first: a refused call
// names its own cause, not the count of biases against the 0 points it would
// write.
for (const [fn, o, cause] of refused.slice(0, 6))
  refused.push([fn, { ...o, biases: [1, 2] }, cause]);

test("refusals name their cause", () => {
  for (const [fn, o, cause] of refused) {
    assert.throws(() => vqb[fn](o), (e) => {
      assert.ok(e instanceof vqb.VorlanqBError, fn + " throws VorlanqBError, not " + e);
      assert.equal(e.name, "VorlanqBError");
      assert.equal(e.function, fn);
      assert.equal(e.cause, cause, fn + " names the cause");
      assert.equal(e.message, fn + " refused: " + cause);
      assert.ok(e.message.includes(cause), "the message carries the cause");
      return true;
    }, fn + " " + JSON.stringify(o));
  }
});

test("a table the module cannot hold is refused as no memory, with the export's own words", () => {
  // 2^29 - 1 slots are within the rules but need 8 GiB: the 32-bit module
  // cannot have them. The accelerated line's count + 1 table cannot either.
  assert.throws(() => vqb.plotStraight({ ...line, count: 536870911 }),
                (e) => e instanceof vqb.VorlanqBError && /memory/.test(e.cause));
  assert.throws(() => vqb.plotStraightPoints({ ...line, count: 300000000, accelerate: true }),
                (e) => e instanceof vqb.VorlanqBError && /memory/.test(e.cause));
});

test("getQuadPoints out of capacity keeps the points it wrote", () => {
  const chain = [[0, 0], [3, 4], [6, 0]];
  const whole = vqb.getQuadPoints({ chain, lastIndex: 2 });
  assert.throws(() => vqb.getQuadPoints({ chain, lastIndex: 2, capacity: 9 }), (e) => {
    assert.ok(e instanceof vqb.VorlanqBError);
    assert.equal(e.cause, "capacity points are written and one more is due");
    assert.equal(e.partial.length, 18, "the first 9 points");
    assert.deepEqual(Array.from(e.partial), Array.from(whole.subarray(0, 18)), "the same points as the whole call");
    return true;
  });
  assert.throws(() => vqb.getQuadPoints({ chain, lastIndex: 3 }), RangeError, "lastIndex 3 reads a fourth point");
});

test("getQuadPoints without lastIndex takes the whole chain, its last index", () => {
  const five = [[0, 0], [3, 4], [6, 0], [9, 4], [12, 0]];
  assert.deepEqual(Array.from(vqb.getQuadPoints({ chain: five })), Array.from(vqb.getQuadPoints({ chain: five, lastIndex: 4 })));
  assert.equal(vqb.getQuadPoints({ chain: five }).length, 40, "two segments of 10 points");
  // 4 points: lastIndex 3 reads a fifth; an argument error, never the
  // complete segments alone.
  assert.throws(() => vqb.getQuadPoints({ chain: five.slice(0, 4) }), RangeError);
  assert.equal(vqb.getQuadPoints({ chain: [] }).length, 0, "an empty chain: lastIndex -1 reads nothing");
});

test("the binding's own checks", () => {
  const cases = [
    [() => vqb.plotStraight({ ...line }), TypeError, "count is required"],
    [() => vqb.plotStraight({ ...line, count: 2, ignored7: 0 }), TypeError, "ignored parameters are not options"],
    [() => vqb.plotStraight({ ...line, count: 2.5 }), TypeError, "ints must be integers"],
    [() => vqb.plotStraight({ ...line, count: 2 ** 31 }), TypeError, "ints must fit 32 bits"],
    [() => vqb.plotStraight({ ...line, count: 3, biases: [1, 2, 3, 4] }), RangeError, "more biases than points"],
    [() => vqb.plotStraight({ ...line, count: 3, biases: 5 }), TypeError, "biases are a list"],
    [() => vqb.plotList({ path: [1, 2, 3], count: 2 }), TypeError, "an odd coordinate list"],
    [() => vqb.getCom1Quad({ p0: 1, p1: [0, 0], p2: [0, 0] }), TypeError, "a point must be a point"],
    [() => vqb.calcQuadPoints({ chain: [[0.5, 1]] }), TypeError, "chain points are ints"],
    [() => vqb.reorientLast(3), TypeError, "one options object"],
    [() => vqb.plotList({ path: [0, 0, "10", "0"], count: 2 }), TypeError, "a flat path's strings are not coordinates"],
    [() => vqb.plotList({ path: [0, 0, {}, 0], count: 2 }), TypeError, "a flat path's objects are not coordinates"],
    [() => vqb.plotList({ path: [[0, 0], [null, 1]], count: 2 }), TypeError, "a pair's null is not a coordinate"],
    [() => vqb.plotList({ path: [{ x: 0, y: "1" }, { x: 1, y: 1 }], count: 2 }), TypeError, "a point's string is not a coordinate"],
    [() => vqb.plotList({ path: [[0, 0], [1, 1]], count: 2, biases: [null, 50] }), TypeError, "a null bias"],
    [() => vqb.plotList({ path: [[0, 0], [1, 1]], count: 2, biases: ["5"] }), TypeError, "a string bias"],
    [() => vqb.getQuadPoints({ chain: [0, 0, "3", 4, 6, 0], lastIndex: 2 }), TypeError, "a flat chain's string"],
    [() => vqb.getCom1Quad({ p0: [0, "0"], p1: [0, 0], p2: [0, 0] }), TypeError, "a point's string coordinate"],
    [() => vqb.plotStraight({ ...line, count: true }), TypeError, "a boolean count"],
    [() => vqb.plotStraight({ ...line, count: 3, profile: "1" }), TypeError, "a string profile"],
  ];
  for (const [call, type, why] of cases) assert.throws(call, type, why);
});

test("a message shows a string quoted, apart from the number it spells", () => {
  assert.throws(() => vqb.plotStraight({ ...line, count: "4" }),
                (e) => e instanceof TypeError && e.message === 'plotStraight: count must be an integer in the 32-bit range, not "4"');
  assert.throws(() => vqb.plotStraight({ ...line, count: 4.5 }),
                (e) => e instanceof TypeError && e.message.endsWith(", not 4.5"));
  assert.throws(() => vqb.plotList({ path: [0, 0, "10", "0"], count: 2 }),
                (e) => e instanceof TypeError && e.message === 'plotList: path[2] must be a number, not "10"');
});

test("a count of 0 and a path with no segment are no refusals", () => {
  assert.equal(vqb.plotStraight({ ...line, count: 0 }).length, 0);
  assert.deepEqual(Array.from(vqb.plotList({ path: [[5, 5]], count: 2 })), [0, 0, 0, 0]);
  assert.equal(vqb.plotStraightPoints({ ...line, count: -5 }).length, 0, "unaccelerated: no points, no refusal");
});
