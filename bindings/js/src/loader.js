// Which of the two WebAssembly builds embedded in this file the runtime gets.
// The SIMD128 build runs the per-point loops two lanes at a time; a runtime
// without SIMD rejects a whole module that holds one SIMD instruction, so the
// scalar build is the loader's own (its data URI) and the SIMD128 one, linked
// with the same glue, is handed in through instantiateWasm only where a
// one-function SIMD module validates. Both give the same bits. In Node,
// VQB_JS_WASM=scalar pins the scalar build.
const SIMD128_WASM = "@VQB_SIMD128_WASM_BASE64@";

// (func (result v128) i32.const 0 i8x16.splat i8x16.popcnt)
const SIMD128_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1,
                                      0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);

function chooseWasmBuild() {
  const env = typeof process === "object" && process !== null && process.env ? process.env : {};
  if (env.VQB_JS_WASM === "scalar") return "scalar";
  return WebAssembly.validate(SIMD128_PROBE) ? "simd128" : "scalar";
}

function base64Bytes(text) {
  const s = atob(text);
  const out = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i);
  return out;
}

const wasmBuild = chooseWasmBuild();

function loadVorlanqBWasm() {
  if (wasmBuild === "scalar") return createVorlanqBWasm();
  let failed;
  const failure = new Promise((resolve, reject) => { failed = reject; });
  const options = {
    instantiateWasm(imports, done) {
      WebAssembly.instantiate(base64Bytes(SIMD128_WASM), imports)
        .then((r) => done(r.instance, r.module), failed);
      return {};
    },
  };
  return Promise.race([createVorlanqBWasm(options), failure]);
}
