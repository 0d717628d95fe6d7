// plotStraightPoints, plotQuadPoints, plotCubicPoints and plotEllipsePoints on
// fuzzed arguments. Input: selector (1 byte), ignored2, eight coordinates,
// count, accelerate, includeFirst, includeLast, reverse (ints), stepAngle
// (float), sweep (int), then one bias (double) per slot.
#include "fuzz_support.hpp"

using namespace vqbfuzz;

namespace {

// count - 2 points, plus one per include flag; none for count <= 0; for
// count 1 one point when includeFirst is set.
int64_t straightPoints(int32_t count, int32_t first, int32_t last) {
    if (count <= 0) return 0;
    if (count == 1) return first != 0 ? 1 : 0;
    return int64_t{count} - 2 + (first != 0) + (last != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 4;
    const int32_t ignored2 = in.i32();
    int32_t c[8];
    for (auto& v : c) v = in.i32();
    int32_t count = in.i32();
    const int32_t accelerate = in.i32();
    const int32_t first = in.i32(), last = in.i32(), reverse = in.i32();
    const float stepAngle = in.f32();
    const int32_t sweep = in.i32();

    if (which == 0) {
        // Refused: an accelerated walk whose table of count + 1 entries has a
        // negative size (count <= -2) or leaves 32 bits of bytes.
        const bool refused = accelerate != 0 && (count <= -2 || count >= (1 << 29) - 1);
        if (!refused && straightPoints(count, first, last) > kMaxEntries) {
            count = foldAbove(count, 0, kMaxEntries);
        }
        const int64_t n = refused ? 0 : straightPoints(count, first, last);
        Trial<PointD> t(static_cast<size_t>(n), [](Guarded<PointD>&) {});
        const VqbBool r = t.run([&](PointD* p) {
            return plotStraightPoints(p, ignored2, c[0], c[1], c[2], c[3], count, accelerate, first,
                                      last);
        });
        VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
        if (r) t.expectWritten(n, Fields::Both);
        return 0;
    }

    // Refused: an accelerated walk whose table of count entries has a
    // negative size or leaves 32 bits of bytes. Otherwise count slots.
    const bool refused = accelerate != 0 && (count <= -1 || count >= (1 << 29));
    if (!refused) count = foldAbove(count, 0, kMaxEntries);
    const size_t n = refused || count <= 0 ? 0 : static_cast<size_t>(count);
    const auto biases = takeBiases(in, n);
    Trial<PointD> t(n, [&](Guarded<PointD>& g) { fillSlots(g, biases); });
    const VqbBool r = t.run([&](SampleSlot* s) -> VqbBool {
        switch (which) {
            case 1:
                return plotQuadPoints(s, ignored2, c[0], c[1], c[2], c[3], c[4], c[5], count,
                                      accelerate);
            case 2:
                return plotCubicPoints(s, ignored2, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7],
                                       count, accelerate);
            default:
                return plotEllipsePoints(s, ignored2, c[0], c[1], c[2], c[3], count, c[4],
                                         accelerate, reverse, stepAngle, sweep);
        }
    });
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    if (r) t.expectWritten(static_cast<int64_t>(n), Fields::Y);
    return 0;
}
