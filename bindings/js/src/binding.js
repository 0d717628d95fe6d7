// The JavaScript face of the library: every export as a function of one
// options object, outputs sized by the counting rules and returned as typed
// arrays, refusals thrown as VorlanqBError. The functions themselves are
// generated from the API description (calls.js, after this file); here are
// the checks and the heap layout they share.
//
// Memory: a call's arrays live in the module's heap for the call only, in the
// scratch region or in blocks freed before it returns, on every path.

const wasm = await loadVorlanqBWasm();

// A refused call: the message names the export and the cause, as the other
// bindings word it; getQuadPoints keeps the points it wrote in partial.
class VorlanqBError extends Error {
  constructor(fn, cause, partial) {
    super(fn + " refused: " + cause);
    this.name = "VorlanqBError";
    this.function = fn;
    this.cause = cause;
    if (partial) this.partial = partial;
  }
}

const INT32_MAX = 2147483647;

// ---- Checks -------------------------------------------------------------------
// Each returns the value when it is what the C parameter takes and throws a
// TypeError naming the option otherwise; nothing is coerced.

const NO_OPTIONS = Object.freeze({});

// A value as a message shows it: strings quoted, so "4" and 4 read apart.
function shown(v) {
  if (typeof v === "string") return JSON.stringify(v);
  if (typeof v === "bigint") return v + "n";
  if (Array.isArray(v)) return "an array";
  if (v !== null && (typeof v === "object" || typeof v === "function")) return "an object";
  return String(v);
}

function notOptions(fn) {
  throw new TypeError(fn + ": expects one options object");
}

function unknownOption(fn, k, known) {
  throw new TypeError(fn + ": no option " + JSON.stringify(k) + " (options: " + known.join(", ") + ")");
}

function badValue(fn, name, v, what) {
  if (v === undefined) throw new TypeError(fn + ": " + name + " is required");
  throw new TypeError(fn + ": " + name + " must be " + what + ", not " + shown(v));
}

function int(fn, name, v) {
  if (typeof v === "number" && (v | 0) === v) return v | 0;
  return badValue(fn, name, v, "an integer in the 32-bit range");
}

function num(fn, name, v) {
  if (typeof v === "number") return v;
  return badValue(fn, name, v, "a number");
}

// A flag goes to C as 1 or 0.
function flag(fn, name, v) {
  if (v === undefined || v === false) return 0;
  if (v === true) return 1;
  if (typeof v === "number" && (v | 0) === v) return v !== 0 ? 1 : 0;
  return badValue(fn, name, v, "true, false or an integer in the 32-bit range");
}

function isPair(v) {
  return Array.isArray(v) && v.length === 2;
}

function isXY(v) {
  return v !== null && typeof v === "object" && "x" in v && "y" in v;
}

function pointX(fn, name, v) {
  if (isPair(v)) return num(fn, name + "[0]", v[0]);
  if (isXY(v)) return num(fn, name + ".x", v.x);
  return badValue(fn, name, v, "a point {x, y} or [x, y]");
}

function pointY(fn, name, v) {
  return isPair(v) ? num(fn, name + "[1]", v[1]) : num(fn, name + ".y", v.y);
}

// Points come as one flat list x0, y0, x1, y1, ... (an array of numbers or a
// typed array), as [x, y] pairs, or as {x, y} objects.
function isFlat(v) {
  return ArrayBuffer.isView(v) || typeof v[0] === "number";
}

function pointCount(fn, name, v) {
  if (v === null || typeof v !== "object" || typeof v.length !== "number")
    return badValue(fn, name, v, "a list of points");
  if (v.length === 0 || !isFlat(v)) return v.length;
  if (v.length % 2 !== 0) throw new TypeError(fn + ": " + name + " holds an odd count of coordinates");
  return v.length / 2;
}

function biasList(fn, v) {
  if (v === undefined) return undefined;
  if (v === null || typeof v !== "object" || typeof v.length !== "number")
    return badValue(fn, "biases", v, "a list of numbers");
  return v;
}

function tooFewPoints(fn, name, n, need, rule) {
  throw new RangeError(fn + ": " + name + " holds " + n + " points and the call reads " + need + " (" + rule + ")");
}

// More biases than points: an argument error, not a refusal of the library.
function tooManyBiases(fn, given, count) {
  throw new RangeError(fn + ": " + given + " biases for " + count + " points");
}

// ---- The module's heap --------------------------------------------------------
// A call's arrays go into one preallocated scratch region when they fit (the
// small calls), else into blocks of their own; releaseHeap() ends the call's
// use of both. JavaScript never runs inside a wasm call, so one region serves
// every call.

// The heap's byte size is at most 2^31; anything larger cannot be had.
const HEAP_LIMIT = 2147483648;
const SCRATCH_BYTES = 65536;
const scratch = wasm._malloc(SCRATCH_BYTES);
if (scratch === 0) throw new Error("vorlanqb: no memory for the binding's scratch region");
const scratchEnd = scratch + SCRATCH_BYTES;
let top = scratch;
const owned = [];

// Room for bytes (16-byte aligned), or 0 when the heap cannot give it.
function take(bytes) {
  const size = Math.ceil(bytes / 16) * 16;
  if (size <= scratchEnd - top) {
    const p = top;
    top += size;
    return p;
  }
  if (size >= HEAP_LIMIT) return 0;
  const p = wasm._malloc(size);
  if (p !== 0) owned.push(p);
  return p;
}

function releaseHeap() {
  top = scratch;
  if (owned.length !== 0) {
    for (const p of owned) wasm._free(p);
    owned.length = 0;
  }
}

function noMemory(fn, what) {
  throw new VorlanqBError(fn, "no memory for the " + what);
}

// Copies n points into the heap, doubles or (isInt) int32 pairs, checking
// every coordinate; returns their address.
function heapPoints(fn, name, v, n, isInt) {
  const p = take(n * (isInt ? 8 : 16));
  if (p === 0) noMemory(fn, n + " points of " + name);
  if (n === 0) return p;
  if (isInt) {
    const heap = wasm.HEAP32;
    const base = p >>> 2;
    if (isFlat(v)) {
      for (let i = 0; i < 2 * n; ++i) heap[base + i] = int(fn, name + "[" + i + "]", v[i]);
    } else {
      for (let i = 0; i < n; ++i) {
        const q = v[i];
        heap[base + 2 * i] = isPair(q) ? int(fn, name + "[" + i + "][0]", q[0])
                           : isXY(q) ? int(fn, name + "[" + i + "].x", q.x)
                           : badValue(fn, name + "[" + i + "]", q, "a point {x, y} or [x, y]");
        heap[base + 2 * i + 1] = isPair(q) ? int(fn, name + "[" + i + "][1]", q[1]) : int(fn, name + "[" + i + "].y", q.y);
      }
    }
    return p;
  }
  const heap = wasm.HEAPF64;
  const base = p >>> 3;
  if (v instanceof Float64Array) {
    heap.set(v, base);
  } else if (isFlat(v)) {
    for (let i = 0; i < 2 * n; ++i) {
      const x = v[i];
      heap[base + i] = typeof x === "number" ? x : badValue(fn, name + "[" + i + "]", x, "a number");
    }
  } else {
    for (let i = 0; i < n; ++i) {
      const q = v[i];
      const what = name + "[" + i + "]";
      heap[base + 2 * i] = pointX(fn, what, q);
      heap[base + 2 * i + 1] = pointY(fn, what, q);
    }
  }
  return p;
}

// count slots, zeroed, with the biases in x of the first ones.
function heapSlots(fn, count, biases) {
  const p = take(count * 16);
  if (p === 0) noMemory(fn, count + " entries the call writes");
  const heap = wasm.HEAPF64;
  const base = p >>> 3;
  heap.fill(0, base, base + 2 * count);
  if (biases !== undefined) {
    for (let i = 0; i < biases.length; ++i) {
      const b = biases[i];
      heap[base + 2 * i] = typeof b === "number" ? b : badValue(fn, "biases[" + i + "]", b, "a number");
    }
  }
  return p;
}

// Room for count entries of size bytes the call writes.
function heapOut(fn, count, size) {
  const p = take(count * size);
  if (p === 0) noMemory(fn, count + " entries the call writes");
  return p;
}

// Copies of what the call wrote (the heap's views are read after the call: a
// call may grow the memory). V8 keeps a typed array of more than 64 bytes in
// a backing store of its own, whose allocation costs ten times a small call;
// so results up to POOLED_BYTES are views into a shared block, as Node's
// Buffer pool does (their .buffer is that block; .slice() gives a copy with a
// buffer of its own). Larger results are copies of their own.
const POOL_BYTES = 16384;
const POOLED_BYTES = 2048;
let pool = new ArrayBuffer(POOL_BYTES);
let poolUsed = 0;

function readDoubles(p, count) {
  const n = 2 * count;
  const bytes = 8 * n;
  const heap = wasm.HEAPF64;
  const base = p >>> 3;
  if (bytes <= 64 || bytes > POOLED_BYTES) return heap.slice(base, base + n);
  // A block a caller has transferred away (detached) is replaced too.
  if (bytes > POOL_BYTES - poolUsed || pool.byteLength === 0) {
    pool = new ArrayBuffer(POOL_BYTES);
    poolUsed = 0;
  }
  const out = new Float64Array(pool, poolUsed, n);
  poolUsed += bytes;
  for (let i = 0; i < n; ++i) out[i] = heap[base + i];
  return out;
}

function readInts(p, count) {
  return wasm.HEAP32.slice(p >>> 2, (p >>> 2) + count);
}

function toPoints(flat) {
  const out = new Array(flat.length >> 1);
  for (let i = 0; i < out.length; ++i) out[i] = { x: flat[2 * i], y: flat[2 * i + 1] };
  return out;
}
