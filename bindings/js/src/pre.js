// The module's WebAssembly is embedded in this file, so the loader never reads
// a file; its Node branch still names __dirname, which an ES module lacks.
var __dirname = "";
