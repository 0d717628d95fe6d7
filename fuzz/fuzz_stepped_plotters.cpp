// plotStraightPoints, plotQuadPoints, plotCubicPoints and plotEllipsePoints on
// fuzzed arguments. Input: selector (1 byte), ignored2, eight coordinates,
// count, accelerate, includeFirst, includeLast, reverse (ints), stepAngle
// (float), sweep (int), then one bias (double) per slot.
#include "fuzz_support.hpp"

using namespace vqbfuzz;

namespace {

struct Args {
    int32_t ignored2;
    int32_t c[8];
    int32_t count, accelerate, first, last, reverse;
    float stepAngle;
    int32_t sweep;
};

// Refused as vqbStraightRefusal says (an accelerated walk whose two tables of
// count + 1 entries have a negative size or leave 32 bits of bytes); else
// vqbStraightPointCount points.
VqbBool checkStraight(Args a) {
    const bool refused = vqbStraightRefusal(a.count, a.accelerate) != nullptr;
    if (!refused && vqbStraightPointCount(a.count, a.accelerate, a.first, a.last) > kMaxEntries) {
        a.count = foldAbove(a.count, 0, kMaxEntries);
    }
    const int64_t n = vqbStraightPointCount(a.count, a.accelerate, a.first, a.last);
    Trial<PointD> t(static_cast<size_t>(n), [](Guarded<PointD>&) {});
    const VqbBool r = t.run([&](PointD* p) {
        return plotStraightPoints(p, a.ignored2, a.c[0], a.c[1], a.c[2], a.c[3], a.count,
                                  a.accelerate, a.first, a.last);
    });
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    if (r) t.expectWritten(n, Fields::Both);
    return r;
}

// Refused as vqbSteppedRefusal says (an accelerated walk whose table of count
// entries has a negative size or leaves 32 bits of bytes); else
// vqbSteppedPointCount slots, with the biases taken from in.
VqbBool checkCurve(int which, Args a, Input& in) {
    const bool refused = vqbSteppedRefusal(a.count, a.accelerate) != nullptr;
    if (!refused) a.count = foldAbove(a.count, 0, kMaxEntries);
    const auto n = static_cast<size_t>(vqbSteppedPointCount(a.count, a.accelerate));
    const auto biases = takeBiases(in, n);
    const int32_t* c = a.c;
    Trial<PointD> t(n, [&](Guarded<PointD>& g) { fillSlots(g, biases); });
    const VqbBool r = t.run([&](SampleSlot* s) -> VqbBool {
        switch (which) {
            case 1:
                return plotQuadPoints(s, a.ignored2, c[0], c[1], c[2], c[3], c[4], c[5], a.count,
                                      a.accelerate);
            case 2:
                return plotCubicPoints(s, a.ignored2, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                                       c[7], a.count, a.accelerate);
            default:
                return plotEllipsePoints(s, a.ignored2, c[0], c[1], c[2], c[3], a.count, c[4],
                                         a.accelerate, a.reverse, a.stepAngle, a.sweep);
        }
    });
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    if (r) t.expectWritten(static_cast<int64_t>(n), Fields::Y);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Args a = {0, {7, 9, 57, 109, 107, 9, 30, 300}, 0, 0, 1, 1, 0, 37.5f, 300};
    for (const auto& b : vqbtest::kStraightWalkBoundaries) {
        a.count = b.count;
        a.accelerate = b.accelerate;
        a.first = b.includeFirst;
        a.last = b.includeLast;
        VQB_FUZZ_CHECK(checkStraight(a) == b.result);
    }
    for (const auto& b : vqbtest::kCurveWalkBoundaries) {
        a.count = b.count;
        a.accelerate = b.accelerate;
        for (int which = 1; which < 4; ++which) {
            Input none = noInput();
            VQB_FUZZ_CHECK(checkCurve(which, a, none) == b.result);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 4;
    Args a;
    a.ignored2 = in.i32();
    for (auto& v : a.c) v = in.i32();
    a.count = in.i32();
    a.accelerate = in.i32();
    a.first = in.i32();
    a.last = in.i32();
    a.reverse = in.i32();
    a.stepAngle = in.f32();
    a.sweep = in.i32();
    if (which == 0) {
        checkStraight(a);
    } else {
        checkCurve(which, a, in);
    }
    return 0;
}
