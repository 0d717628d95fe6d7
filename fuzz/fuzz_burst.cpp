// getBurstPoints and calcBurstPoints on fuzzed arguments. Input: selector
// (1 byte), cx, cy, spikes, startAngle, innerRadius, outerRadius (ints;
// calcBurstPoints takes spikes and the two radii).
#include "fuzz_support.hpp"

using namespace vqbfuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 2;
    const int32_t cx = in.i32(), cy = in.i32();
    int32_t spikes = in.i32();
    const int32_t startAngle = in.i32(), inner = in.i32(), outer = in.i32();

    if (which == 1) {
        const int32_t len = calcBurstPoints(spikes, inner, outer);
        VQB_FUZZ_CHECK(len == calcBurstPoints(spikes, inner, outer));
        VQB_FUZZ_CHECK(len >= 0);  // a truncated distance, NaN taken to 0
        // A negative count gives the length of its absolute value.
        if (spikes != INT32_MIN) VQB_FUZZ_CHECK(len == calcBurstPoints(-spikes, inner, outer));
        return 0;
    }

    // Refused: fewer than 3 spikes. Otherwise 4 spikes + 1 points.
    const bool refused = spikes < 3;
    if (!refused) spikes = foldAbove(spikes, 3, (kMaxEntries - 1) / 4);
    const int64_t n = refused ? 0 : 4 * int64_t{spikes} + 1;
    Trial<PointD> t(static_cast<size_t>(n), [](Guarded<PointD>&) {});
    const VqbBool r = t.run(
        [&](PointD* p) { return getBurstPoints(p, cx, cy, spikes, startAngle, inner, outer); });
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    if (r) t.expectWritten(n, Fields::Both);
    return 0;
}
