// getBurstPoints and calcBurstPoints on fuzzed arguments. Input: selector
// (1 byte), cx, cy, spikes, startAngle, innerRadius, outerRadius (ints;
// calcBurstPoints takes spikes and the two radii).
#include "fuzz_support.hpp"

using namespace vqbfuzz;

namespace {

// Refused as vqbCornersRefusal says; else vqbBurstPointCount points.
VqbBool checkOutline(int32_t cx, int32_t cy, int32_t spikes, int32_t startAngle, int32_t inner,
                     int32_t outer) {
    const bool refused = vqbCornersRefusal(spikes) != nullptr;
    if (!refused) spikes = foldAbove(spikes, 3, (kMaxEntries - 1) / 4);
    const int64_t n = vqbBurstPointCount(spikes);
    Trial<PointD> t(static_cast<size_t>(n), [](Guarded<PointD>&) {});
    const VqbBool r = t.run(
        [&](PointD* p) { return getBurstPoints(p, cx, cy, spikes, startAngle, inner, outer); });
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    if (r) t.expectWritten(n, Fields::Both);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const auto& b : vqbtest::kCornerBoundaries) {
        VQB_FUZZ_CHECK(checkOutline(5, 7, b.corners, 0, 50, 100) == b.result);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 2;
    const int32_t cx = in.i32(), cy = in.i32();
    const int32_t spikes = in.i32();
    const int32_t startAngle = in.i32(), inner = in.i32(), outer = in.i32();

    if (which == 1) {
        const int32_t len = calcBurstPoints(spikes, inner, outer);
        VQB_FUZZ_CHECK(len == calcBurstPoints(spikes, inner, outer));
        VQB_FUZZ_CHECK(len >= 0);  // a truncated distance, NaN taken to 0
        // A negative count gives the length of its absolute value.
        if (spikes != INT32_MIN) VQB_FUZZ_CHECK(len == calcBurstPoints(-spikes, inner, outer));
        return 0;
    }
    checkOutline(cx, cy, spikes, startAngle, inner, outer);
    return 0;
}
