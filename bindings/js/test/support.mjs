// What the tests share: the module under test (VQB_JS_MODULE, else the wasm
// preset's build) and bit-level views of doubles.
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
export const modulePath = process.env.VQB_JS_MODULE ||
  path.join(here, "..", "..", "..", "build", "wasm", "bindings", "js", "package", "vorlanqb.mjs");
export const vqb = await import(pathToFileURL(modulePath).href);
// The test build: the same binding plus the test-only hooks (headerHelpers,
// heapInUse), which the published module does not export.
export const testModulePath = process.env.VQB_JS_TEST_MODULE ||
  path.join(here, "..", "..", "..", "build", "wasm", "bindings", "js", "test_build", "vorlanqb_test.mjs");
export async function testBuild() {
  return import(pathToFileURL(testModulePath).href);
}

const buf = new DataView(new ArrayBuffer(8));

export function bits(v) {
  buf.setFloat64(0, v, true);
  return buf.getBigUint64(0, true);
}

export function fromHex(s) {
  buf.setBigUint64(0, BigInt("0x" + s), false);
  return buf.getFloat64(0, false);
}

// A "d:<16 hex digits>" value of the native table as a number; ints pass.
export function decode(v) {
  if (typeof v === "string" && v.startsWith("d:")) return fromHex(v.slice(2));
  if (Array.isArray(v)) return v.map(decode);
  return v;
}

// The bytes of a typed array as lowercase hex, in memory order (little-endian).
export function hexOf(typed) {
  const b = new Uint8Array(typed.buffer, typed.byteOffset, typed.byteLength);
  let s = "";
  for (const x of b) s += x.toString(16).padStart(2, "0");
  return s;
}

// Doubles from a hex string of little-endian bytes.
export function doublesOfHex(s) {
  const n = s.length / 16;
  const out = new Float64Array(n);
  const view = new DataView(out.buffer);
  for (let i = 0; i < s.length / 2; ++i) view.setUint8(i, parseInt(s.slice(2 * i, 2 * i + 2), 16));
  return out;
}

// The distance of two doubles in units in the last place (0 for equal bits;
// Infinity across signs or with NaN).
export function ulps(a, b) {
  if (Number.isNaN(a) || Number.isNaN(b)) return Number.isNaN(a) && Number.isNaN(b) ? 0 : Infinity;
  if (a === b) return bits(a) === bits(b) ? 0 : 1; // 0 and -0
  if (Math.sign(a) !== Math.sign(b)) return Infinity;
  const d = bits(a) - bits(b);
  return Number(d < 0n ? -d : d);
}

// Bits, not tolerances: each element of got equals want bit for bit.
export function sameBits(got, want) {
  if (got.length !== want.length) return false;
  for (let i = 0; i < got.length; ++i) if (bits(got[i]) !== bits(want[i])) return false;
  return true;
}
