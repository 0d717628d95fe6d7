// The cut-corner rectangle and the two index helpers.
#include <cstdint>

#include "frame.hpp"

using namespace vqb;

namespace {
constexpr int32_t kMinSide = VQB_MIN_RECT_SIDE;
}

extern "C" {

VqbBool VQB_CALL getRoundRectPoints(PointD* points, int32_t left, int32_t top, int32_t /*ignored4*/,
                                    int32_t width, int32_t height) {
    if (points == nullptr && vqbRoundRectPointCount(width, height) > 0) return kFalse;
    return withPinnedFp([&] {
        if (width < kMinSide || height < kMinSide) return kFalse;
        const double px = toDouble(width) / 100, py = toDouble(height) / 100;
        const double l = toDouble(left), t = toDouble(top);
        // Formed in 64 bits: a side near the int limit still ends where it should.
        const double r = toDouble(int64_t{left} + width), b = toDouble(int64_t{top} + height);
        // Four points a side at 2, 15, 85 and 98 percent, each corner cut from the
        // 98 percent point of one side to the 2 percent point of the next.
        // Percentages run from left (top and bottom) and from top (the sides), so
        // the bottom and left sides are visited from 98 down to 2. One side a line:
        // clang-format off
        const PointD outline[VQB_ROUND_RECT_POINTS] = {
            {l + 15 * px, t}, {l + 85 * px, t}, {l + 98 * px, t},
            {r, t + 2 * py},  {r, t + 15 * py}, {r, t + 85 * py}, {r, t + 98 * py},
            {l + 98 * px, b}, {l + 85 * px, b}, {l + 15 * px, b}, {l + 2 * px, b},
            {l, t + 98 * py}, {l, t + 85 * py}, {l, t + 15 * py}, {l, t + 2 * py},
            {l + 2 * px, t},  {l + 15 * px, t},
        };
        // clang-format on
        for (int i = 0; i < VQB_ROUND_RECT_POINTS; ++i) points[i] = outline[i];
        return kTrue;
    });
}

// getPointsStar and reorientLast do integer work only: no instruction of
// theirs reads or changes the floating-point state, on any build (the 32-bit
// one included: no 64-bit integer, which the x87 might carry), so they skip
// the guard every other export pins it with. tests/check_no_fp.cmake reads
// their machine code to keep it so.
int32_t VQB_CALL getPointsStar(int32_t* indices, int32_t indexCount) {
    if (indices == nullptr && indexCount > 0) return 0;
    for (int32_t i = 0; i < indexCount; ++i) indices[i] = i;
    return 1;
}

int32_t VQB_CALL reorientLast(int32_t direction) {
    // The opposite of each of the eight codes; everything else falls to 3.
    switch (direction) {
        case 0: return 4;
        case 1: return 5;
        case 2: return 6;
        case 3: return 7;
        case 4: return 0;
        case 5: return 1;
        case 6: return 2;
        default: return 3;
    }
}

}  // extern "C"
