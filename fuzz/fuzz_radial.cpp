// getPolyPoints, getStarPoints and getGearPoints on fuzzed arguments.
// Input: selector (1 byte), cx, cy, corners, startAngle, radius1, radius2,
// hubCount, hubRadius (ints; each export takes those it has, in order).
#include "fuzz_support.hpp"

using namespace vqbfuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 3;
    const int32_t cx = in.i32(), cy = in.i32();
    int32_t corners = in.i32();
    const int32_t startAngle = in.i32(), r1 = in.i32(), r2 = in.i32();
    int32_t hubCount = in.i32();
    const int32_t hubRadius = in.i32();

    // Refused: fewer than 3 corners. Otherwise corners + 1, 2 tips + 1, or
    // 4 teeth + 1 points plus hubCount + 1 when hubCount >= 3.
    const bool refused = corners < 3;
    int64_t n = 0;
    if (!refused) {
        switch (which) {
            case 0:
                corners = foldAbove(corners, 3, kMaxEntries - 1);
                n = int64_t{corners} + 1;
                break;
            case 1:
                corners = foldAbove(corners, 3, kMaxEntries / 2 - 1);
                n = 2 * int64_t{corners} + 1;
                break;
            default:
                corners = foldAbove(corners, 3, 200);
                hubCount = foldAbove(hubCount, 3, 200);
                n = 4 * int64_t{corners} + 1 + (hubCount >= 3 ? int64_t{hubCount} + 1 : 0);
                break;
        }
    }
    Trial<PointD> t(static_cast<size_t>(n), [](Guarded<PointD>&) {});
    const VqbBool r = t.run([&](PointD* p) -> VqbBool {
        switch (which) {
            case 0:
                return getPolyPoints(p, cx, cy, corners, startAngle, r1);
            case 1:
                return getStarPoints(p, cx, cy, corners, startAngle, r1, r2);
            default:
                return getGearPoints(p, cx, cy, corners, startAngle, r1, r2, hubCount, hubRadius);
        }
    });
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    if (r) t.expectWritten(n, Fields::Both);
    return 0;
}
