// Every call frees what it allocated in the module's heap, refused calls and
// bad arguments too: the bytes in use return to where they were.
import test from "node:test";
import assert from "node:assert/strict";
import { testBuild } from "./support.mjs";

// The test build: the binding with the heap tally, which the published module
// does not export.
const vqb = await testBuild();

test("the heap does not grow over many calls", () => {
  const path = Array.from({ length: 200 }, (_, i) => [i, (i * 37) % 50]);
  const biases = new Float64Array(500).fill(10);
  const calls = [
    () => vqb.plotList({ path, count: 500, biases }),
    () => vqb.plotCurves({ path: path.slice(0, 7), count: 300, profile: 3 }),
    () => vqb.getGearPoints({ cx: 0, cy: 0, teeth: 40, startAngle: 0, innerRadius: 50, outerRadius: 60, hubCount: 12, hubRadius: 0 }),
    () => vqb.getQuadPoints({ chain: [[0, 0], [30, 40], [60, 0]], lastIndex: 2 }),
    () => vqb.getQPoint({ position: 1, segmentEnd: 2, segmentLength: 2, p0: [0, 0], p1: [1, 1], p2: [2, 0] }),
    () => vqb.getPointsStar({ indexCount: 1000 }),
    () => vqb.plotStraight({ count: 4, startX: 0, startY: 0, endX: 1, endY: 1, profile: 4 }),
    () => vqb.getQuadPoints({ chain: [[0, 0], [30, 40], [60, 0]], lastIndex: 2, capacity: 3 }),
    () => vqb.plotStraight({ count: 3, startX: 0, startY: 0, endX: 1, endY: 1, biases: [1] }),
    () => vqb.calcQuadPoints({ chain: [[0, 0], [1.5, 1]] }),
  ];
  const before = vqb.heapInUse();
  const memory = [];
  for (let round = 0; round < 300; ++round) {
    for (const call of calls) {
      try { call(); } catch (e) { if (!(e instanceof Error)) throw e; }
    }
    if (round === 10 || round === 299) memory.push(vqb.heapInUse());
  }
  assert.equal(vqb.heapInUse(), before, "bytes in use after 3000 calls");
  assert.deepEqual(memory, [before, before]);
});

test("small results share a block but never each other's entries", () => {
  const o = { cx: 0, cy: 0, corners: 6, startAngle: 0, radius: 100 };
  const a = vqb.getPolyPoints(o);
  const b = vqb.getPolyPoints(o);
  assert.deepEqual(Array.from(a), Array.from(b));
  a.fill(7);
  assert.notEqual(b[0], 7, "writing one result leaves the other alone");
  assert.deepEqual(Array.from(b), Array.from(vqb.getPolyPoints(o)));
  const own = b.slice();
  assert.equal(own.buffer.byteLength, own.byteLength, ".slice() has a buffer of its own");
  // A caller that transfers a result's block away detaches it; later calls
  // still give whole results.
  structuredClone(b.buffer, { transfer: [b.buffer] });
  assert.equal(b.length, 0);
  assert.deepEqual(Array.from(vqb.getPolyPoints(o)), Array.from(own));
});
