// Compiled with tsc --noEmit against the package's vorlanqb.d.ts: correct
// calls type-check, and each @ts-expect-error line is a mistake the
// declarations must reject.
import {
  plotStraight, plotList, getGearPoints, getQPoint, getCom1Quad, getPointsStar, reorientLast, getQuadPoints,
  plotEllipsePoints, toPoints, helpers, Profile, VorlanqBError, FUNCTIONS, LIMITS, VERSION, type Point,
} from "vorlanqb";

const xy: Float64Array = plotStraight({ count: 4, startX: 0, startY: 0, endX: 100, endY: 200 });
const biased: Float64Array = plotList({ path: [{ x: 0, y: 0 }, { x: 10, y: 0 }], count: 3, profile: Profile.FastMiddle,
                                        biases: [0, 50, 100] });
const flat: Float64Array = plotList({ path: [0, 0, 10, 0, 10, 10], count: 4 });
const pairs: Float64Array = plotList({ path: [[0, 0], [10, 0]], count: 2 });
const gear: Point[] = toPoints(getGearPoints({ cx: 0, cy: 0, teeth: 4, startAngle: 0, innerRadius: 50, outerRadius: 100,
                                              hubCount: 4, hubRadius: 0 }));
const p: Point = getQPoint({ position: 1, segmentEnd: 2, segmentLength: 2, p0: { x: 0, y: 0 }, p1: { x: 1, y: 1 },
                             p2: { x: 2, y: 0 } });
const len: number = getCom1Quad({ p0: { x: 0, y: 0 }, p1: { x: 3, y: 0 }, p2: { x: 3, y: 4 } });
const idx: Int32Array = getPointsStar({ indexCount: 5 });
const opposite: number = reorientLast({ direction: 2 });
const walk = plotEllipsePoints({ radiusX: 10, radiusY: 5, startAngle: 0, count: 4, stepAngle: 15, sweep: 0,
                                 accelerate: false, reverse: 1 });
const chain = getQuadPoints({ chain: [[0, 0], [3, 4], [6, 0]], lastIndex: 2, capacity: 10 });
const n: number = helpers.vqbGearPointCount(4, 4);
const cause: string | null = helpers.vqbCornersRefusal(2);
const max: number = LIMITS.VQB_MAX_SAMPLES;
const version: string = VERSION;
const names: string[] = FUNCTIONS.map((f) => f.name);
try {
  plotStraight({ count: 4, startX: 0, startY: 0, endX: 1, endY: 1, profile: Profile.FastMiddle });
} catch (e) {
  if (e instanceof VorlanqBError) {
    const why: string = e.cause;
    const fn: string = e.function;
    console.log(why, fn, e.partial?.length);
  }
}

// @ts-expect-error ignored parameters are not options
plotStraight({ count: 4, startX: 0, startY: 0, endX: 1, endY: 1, ignored7: 0 });
// @ts-expect-error a profile is one of Profile: 4 is refused
plotStraight({ count: 4, startX: 0, startY: 0, endX: 1, endY: 1, profile: 4 });
// @ts-expect-error a profile is a number of Profile, not a string
plotList({ path: [], count: 1, profile: "1" });
// @ts-expect-error count is required
plotStraight({ startX: 0, startY: 0, endX: 1, endY: 1 });
// @ts-expect-error the points come back as a Float64Array, not an Int32Array
const wrong: Int32Array = plotStraight({ count: 4, startX: 0, startY: 0, endX: 1, endY: 1 });
// @ts-expect-error a measure is a number
const notPoint: Point = getCom1Quad({ p0: { x: 0, y: 0 }, p1: { x: 3, y: 0 }, p2: { x: 3, y: 4 } });
// @ts-expect-error the path is read from the array: no pathCount
plotList({ path: [], pathCount: 0, count: 1 });

console.log(xy, biased, flat, pairs, gear, p, len, idx, opposite, walk, chain, n, cause, max, version, names, wrong, notPoint);
