// Linked into the test build only (vorlanqb_test.mjs): the name of the lane
// kernel the library runs, "simd128" in the SIMD128 build and "scalar" in
// the other, for the test that the loader handed in the build it chose.
#include "batch.hpp"

extern "C" const char* vqbjs_kernelName() {
    return vqb::batch::kernelName(vqb::batch::activeKernel());
}
