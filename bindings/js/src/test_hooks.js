// What the tests need of the module and users do not: the header's own
// helpers compiled into the module (the rules test holds the generated ones
// against them) and the heap's bytes in use (the leak test). Linked into the
// test build of the module only, never into the package.

function heapInUse() {
  return wasm._vqbjs_heapInUse();
}

const headerHelpers = {};
for (const name of Object.keys(helpers)) {
  const f = wasm["_vqbjs_" + name];
  headerHelpers[name] = name.endsWith("Refusal")
    ? (...args) => { const p = f(...args); return p === 0 ? null : wasm.UTF8ToString(p); }
    : (...args) => f(...args);
}
Object.freeze(headerHelpers);

export { headerHelpers, heapInUse };
