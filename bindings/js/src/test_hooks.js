// Test-only exports, appended to the binding in the test build
// (vorlanqb_test.mjs) and never in the published module: the header's C
// helpers, for the test that holds the generated JavaScript rules against
// them, the heap's bytes in use, for the test that every call frees what
// it took, and which WebAssembly build the loader chose with the lane kernel
// that build runs.
const headerHelpers = {};
for (const name of Object.keys(helpers)) {
  const f = wasm["_vqbjs_" + name];
  headerHelpers[name] = name.endsWith("Refusal")
    ? (...args) => { const p = f(...args); return p === 0 ? null : wasm.UTF8ToString(p); }
    : (...args) => f(...args);
}
Object.freeze(headerHelpers);

function heapInUse() {
  return wasm._vqbjs_heapInUse();
}

const kernelName = wasm.UTF8ToString(wasm._vqbjs_kernelName());

export { headerHelpers, heapInUse, wasmBuild, kernelName };
