// The JavaScript face of the library: every export as a function of one
// options object, outputs sized by the counting rules and returned as typed
// arrays, refusals thrown as VorlanqBError. It follows the tables of rules.js
// (generated from the API description) and the module's wasm exports.
//
// Memory: every call allocates its arrays in the module's heap and frees them
// before it returns, on every path.

const wasm = await createVorlanqBWasm();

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

const INT32_MIN = -2147483648;
const INT32_MAX = 2147483647;

function int32(fn, name, v) {
  if (typeof v !== "number" || !Number.isInteger(v) || v < INT32_MIN || v > INT32_MAX)
    throw new TypeError(fn + ": " + name + " must be an integer in the 32-bit range, not " + String(v));
  return v;
}

function flag(fn, name, v) {
  if (v === undefined || v === false) return 0;
  if (v === true) return 1;
  return int32(fn, name, v);
}

function number(fn, name, v) {
  if (typeof v !== "number") throw new TypeError(fn + ": " + name + " must be a number, not " + String(v));
  return v;
}

function point(fn, name, v) {
  if (Array.isArray(v) && v.length === 2) return { x: number(fn, name + "[0]", v[0]), y: number(fn, name + "[1]", v[1]) };
  if (v && typeof v === "object" && "x" in v && "y" in v)
    return { x: number(fn, name + ".x", v.x), y: number(fn, name + ".y", v.y) };
  throw new TypeError(fn + ": " + name + " must be a point {x, y} or [x, y]");
}

// Points in any of the accepted forms as one flat list x0, y0, x1, y1, ...
function flatPoints(fn, name, v) {
  if (v == null || typeof v.length !== "number") throw new TypeError(fn + ": " + name + " must be a list of points");
  if (v.length === 0) return [];
  const first = v[0];
  if (typeof first === "number") {
    if (v.length % 2 !== 0) throw new TypeError(fn + ": " + name + " holds an odd count of coordinates");
    return v;
  }
  const out = new Array(2 * v.length);
  for (let i = 0; i < v.length; ++i) {
    const p = point(fn, name + "[" + i + "]", v[i]);
    out[2 * i] = p.x;
    out[2 * i + 1] = p.y;
  }
  return out;
}

function toPoints(flat) {
  const out = new Array(flat.length >> 1);
  for (let i = 0; i < out.length; ++i) out[i] = { x: flat[2 * i], y: flat[2 * i + 1] };
  return out;
}

// Blocks of the module's heap for one call; release() frees them all.
class Arena {
  constructor() { this.blocks = []; }
  alloc(bytes) {
    const p = wasm._malloc(Math.max(bytes, 16));
    if (p === 0) return 0;
    this.blocks.push(p);
    return p;
  }
  release() {
    for (const p of this.blocks) wasm._free(p);
    this.blocks.length = 0;
  }
}

// The heap's byte size is at most 2^31; anything larger cannot be had.
const HEAP_LIMIT = 2147483648;

function writeDoubles(ptr, values) {
  const heap = wasm.HEAPF64;
  const base = ptr >>> 3;
  if (values instanceof Float64Array) {
    heap.set(values, base);
    return;
  }
  for (let i = 0; i < values.length; ++i) heap[base + i] = values[i];
}

function writeInts(fn, name, ptr, values) {
  const heap = wasm.HEAP32;
  const base = ptr >>> 2;
  for (let i = 0; i < values.length; ++i) heap[base + i] = int32(fn, name + " coordinate " + i, values[i]);
}

function callHelpers() {
  return Object.assign(Object.create(helpers), {
    calcQuadPoints: (chainPtr, n) => wasm._calcQuadPoints(chainPtr, n),
  });
}

function makeExport(info) {
  const fn = info.name;
  const known = new Set(info.options.map((o) => o.name));
  const elementOf = (param) => (param.type.indexOf("int32_t") >= 0 ? 4 : 16);

  return function (options) {
    const o = options === undefined ? {} : options;
    if (o === null || typeof o !== "object") throw new TypeError(fn + ": expects one options object");
    for (const k of Object.keys(o))
      if (!known.has(k)) throw new TypeError(fn + ": no option " + JSON.stringify(k) + " (options: " + [...known].join(", ") + ")");
    for (const opt of info.options)
      if (opt.required && o[opt.name] === undefined) throw new TypeError(fn + ": " + opt.name + " is required");

    // The C arguments by name: numbers, and module addresses for arrays.
    const a = {};
    const inputs = {};
    for (const p of info.params) {
      if (p.ignored) a[p.name] = 0;
      else if (p.role === "in") inputs[p.name] = flatPoints(fn, p.name, o[p.name]);
    }
    const lastIndexOf = Object.fromEntries(info.options.filter((x) => x.lastIndexOf).map((x) => [x.name, x.lastIndexOf]));
    for (const p of info.params) {
      if (p.ignored || p.role) continue;
      if (p.lengthOf) a[p.name] = inputs[p.lengthOf].length / 2;
      else if (lastIndexOf[p.name] && o[p.name] === undefined) a[p.name] = inputs[lastIndexOf[p.name]].length / 2 - 1;
      else if (p.enum) a[p.name] = o[p.name] === undefined ? 0 : int32(fn, p.name, o[p.name]);
      else if (p.flag) a[p.name] = flag(fn, p.name, o[p.name]);
      else if (p.type === "int32_t") a[p.name] = o[p.name] === undefined ? undefined : int32(fn, p.name, o[p.name]);
      else if (p.type === "double") a[p.name] = number(fn, p.name, o[p.name]);
      else if (p.type === "float") a[p.name] = Math.fround(number(fn, p.name, o[p.name]));
      else if (p.type === "PointD") a[p.name] = point(fn, p.name, o[p.name]);
    }

    if (info.byValue) return callByValue(info, a);

    const arena = new Arena();
    try {
      const h = callHelpers();
      for (const p of info.params) {
        if (p.role !== "in") continue;
        const flat = inputs[p.name];
        const n = flat.length / 2;
        if (info.reads) {
          const need = info.reads(a, h);
          if (n < need)
            throw new RangeError(fn + ": " + p.name + " holds " + n + " points and the call reads " + need +
                                 " (" + info.readsRule + ")");
        }
        const isInt = p.type.indexOf("PointI") >= 0;
        const ptr = arena.alloc(n * (isInt ? 8 : 16));
        if (ptr === 0) throw new VorlanqBError(fn, "no memory for the " + n + " points of " + p.name);
        if (isInt) writeInts(fn, p.name, ptr, flat);
        else writeDoubles(ptr, flat);
        a[p.name] = ptr;
      }

      let count = 0, outParam = null, outSize = 0;
      if (info.writes) {
        outParam = info.params.find((p) => p.name === info.writes);
        count = info.count(a, h);
        if (info.capacity) {
          if (a[info.capacity] === undefined) a[info.capacity] = Math.min(count, INT32_MAX);
          count = Math.min(count, Math.max(a[info.capacity], 0));
        }
        outSize = elementOf(outParam);
        // Fewer biases than points leave the rest 0; more have no slot to go to.
        if (outParam.role === "slots" && o.biases !== undefined) {
          if (o.biases === null || typeof o.biases.length !== "number")
            throw new TypeError(fn + ": biases must be a list of numbers");
          if (o.biases.length > count) throw new VorlanqBError(fn, o.biases.length + " biases for " + count + " points");
        }
        const bytes = count * outSize;
        const ptr = bytes < HEAP_LIMIT ? arena.alloc(bytes) : 0;
        if (ptr === 0) {
          const why = info.check ? info.check(a, h) : null;
          throw new VorlanqBError(fn, why || ("no memory for the " + count + " entries the call writes"));
        }
        if (outSize === 16) {
          const heap = wasm.HEAPF64;
          const base = ptr >>> 3;
          heap.fill(0, base, base + 2 * count);
          if (outParam.role === "slots" && o.biases !== undefined)
            for (let i = 0; i < o.biases.length; ++i) heap[base + 2 * i] = number(fn, "biases[" + i + "]", o.biases[i]);
        } else {
          wasm.HEAP32.fill(0, ptr >>> 2, (ptr >>> 2) + count);
        }
        a[info.writes] = ptr;
      }

      const args = info.params.map((p) => a[p.name]);
      const raw = wasm["_" + fn](...args);

      const read = (n) => {
        const ptr = a[info.writes];
        if (outSize === 4) return wasm.HEAP32.slice(ptr >>> 2, (ptr >>> 2) + n);
        return wasm.HEAPF64.slice(ptr >>> 3, (ptr >>> 3) + 2 * n);
      };
      if (info.result === "bool") {
        if ((raw & 0xff) === 0) {
          const why = (info.check && info.check(a, h)) || info.otherwise || "the library returned 0";
          throw new VorlanqBError(fn, why, info.keepsPartial ? read(count) : undefined);
        }
        return read(count);
      }
      if (info.result === "one") return read(count);
      return raw;
    } finally {
      arena.release();
    }
  };
}

function callByValue(info, a) {
  const fn = info.name;
  const pts = info.params.filter((p) => p.type === "PointD").flatMap((p) => [a[p.name].x, a[p.name].y]);
  const scalars = info.params.filter((p) => p.type === "double").map((p) => a[p.name]);
  const shim = wasm["_vqbjs_" + fn];
  if (info.result === "double") return shim(...scalars, ...pts);
  const out = wasm._malloc(16);
  if (out === 0) throw new VorlanqBError(fn, "no memory for the result");
  try {
    shim(out, ...scalars, ...pts);
    const heap = wasm.HEAPF64;
    return { x: heap[out >>> 3], y: heap[(out >>> 3) + 1] };
  } finally {
    wasm._free(out);
  }
}

const bound = {};
for (const info of FUNCTIONS) bound[info.name] = makeExport(info);
