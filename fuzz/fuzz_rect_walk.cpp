// plotRectanglePoints on fuzzed arguments. Input: its eleven ints in order
// (ignored2, ignored3, ignored4, width, height, step, startAngle, endAngle,
// ignored10, ignored11, clockwise).
#include "fuzz_support.hpp"

using namespace vqbfuzz;

namespace {

// Refused as vqbRectangleRefusal says (such a walk never ends); else
// vqbRectanglePointCount points.
VqbBool check(int32_t (&a)[11]) {
    int32_t& step = a[5];
    const int32_t from = a[6], to = a[7];
    const bool refused = vqbRectangleRefusal(step) != nullptr;
    if (!refused && vqbRectanglePointCount(step, from, to) > kMaxEntries) {
        // A longer step keeps the angles as they came and the walk short.
        int64_t span = int64_t{to} - from;
        if (span < 0) span += 360;
        step = static_cast<int32_t>(span / (kMaxEntries - 1) + 1);
    }
    const int64_t n = vqbRectanglePointCount(step, from, to);
    Trial<PointD> t(static_cast<size_t>(n), [](Guarded<PointD>&) {});
    const VqbBool r = t.run([&](PointD* p) {
        return plotRectanglePoints(p, a[0], a[1], a[2], a[3], a[4], step, from, to, a[8], a[9],
                                   a[10]);
    });
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    if (r) t.expectWritten(n, Fields::Both);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using vqbtest::kMax;
    using vqbtest::kMin;
    for (const auto& b : vqbtest::kRectBoundaries) {
        int32_t a[11] = {kMin,   kMax, 0,  b.width, b.height,   b.step,
                         b.from, b.to, -1, 1,       b.clockwise};
        VQB_FUZZ_CHECK(check(a) == b.result);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    int32_t a[11];
    for (auto& v : a) v = in.i32();
    check(a);
    return 0;
}
