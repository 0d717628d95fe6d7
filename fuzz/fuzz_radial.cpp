// getPolyPoints, getStarPoints and getGearPoints on fuzzed arguments.
// Input: selector (1 byte), cx, cy, corners, startAngle, radius1, radius2,
// hubCount, hubRadius (ints; each export takes those it has, in order).
#include "fuzz_support.hpp"

using namespace vqbfuzz;

namespace {

// Refused as vqbCornersRefusal says; else as many points as
// vqbPolyPointCount, vqbStarPointCount or vqbGearPointCount gives.
VqbBool check(int which, int32_t cx, int32_t cy, int32_t corners, int32_t startAngle, int32_t r1,
              int32_t r2, int32_t hubCount, int32_t hubRadius) {
    // Decided on corners as they came, before any folding, and on corners alone: no value of
    // hubCount changes the expected result.
    const bool refused = vqbCornersRefusal(corners) != nullptr;
    int64_t n = 0;
    switch (which) {
        case 0:
            // Folding must come before the count is taken, because the array size and the call
            // below both use the folded corners. A refused value stays as it is, so the export
            // gets the very argument it has to refuse.
            if (!refused) corners = foldAbove(corners, 3, kMaxEntries - 1);
            n = vqbPolyPointCount(corners);
            break;
        case 1:
            if (!refused) corners = foldAbove(corners, 3, kMaxEntries / 2 - 1);
            n = vqbStarPointCount(corners);
            break;
        default:
            if (!refused) {
                corners = foldAbove(corners, 3, 200);
                hubCount = foldAbove(hubCount, 3, 200);
            }
            n = vqbGearPointCount(corners, hubCount);
            break;
    }
    // The array holds exactly n entries and needs no biases, hence the empty fill.
    Trial<PointD> t(static_cast<size_t>(n), [](Guarded<PointD>&) {});
    const VqbBool r = t.run([&](PointD* p) -> VqbBool {
        switch (which) {
            case 0: return getPolyPoints(p, cx, cy, corners, startAngle, r1);
            case 1: return getStarPoints(p, cx, cy, corners, startAngle, r1, r2);
            default:
                return getGearPoints(p, cx, cy, corners, startAngle, r1, r2, hubCount, hubRadius);
        }
    });
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    if (r) t.expectWritten(n, Fields::Both);
    return r;
}

}  // namespace

// One expected result serves all three outlines, since the refusal depends on corners alone. The
// hub count of 5 lies within 3 to 200, where an accepted gear call needs it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const auto& b : vqbtest::kCornerBoundaries) {
        for (int which = 0; which < 3; ++which) {
            VQB_FUZZ_CHECK(check(which, 5, 7, b.corners, 0, 50, 100, 5, 20) == b.result);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 3;
    // Reading into named variables fixes the byte order of the input; as arguments of one call the
    // reads could run in any order.
    const int32_t cx = in.i32(), cy = in.i32();
    const int32_t corners = in.i32();
    const int32_t startAngle = in.i32(), r1 = in.i32(), r2 = in.i32();
    const int32_t hubCount = in.i32();
    const int32_t hubRadius = in.i32();
    // The result is dropped here because check has already compared it with the refusal.
    check(which, cx, cy, corners, startAngle, r1, r2, hubCount, hubRadius);
    return 0;
}
