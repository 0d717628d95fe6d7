// Closed outlines of regular polygons, stars and gears with an optional hub.
#include "radial.hpp"

namespace vqb {
namespace {

// Each point is written once, in ring order; a ring of n corners ends on its
// own closing point a full turn after the first.
VqbBool writeGear(PointD* points, const RadialFrame& f, int32_t teeth, int32_t innerRadius,
                  int32_t outerRadius, int32_t hubCount, int32_t hubRadius) {
    const double inner = toDouble(innerRadius), outer = toDouble(outerRadius);
    const double quarter = f.step / 4;
    points[0] = f.at(f.a0, outer);
    for (int64_t k = 1; k <= teeth; ++k) {
        const double b = f.base(k);
        PointD* tooth = points + 4 * k - 3;
        tooth[0] = f.at(b - quarter * 3, inner);  // falling flank ends on the root
        tooth[1] = f.at(b - quarter * 2, inner);  // root land
        tooth[2] = f.at(b - quarter, outer);      // rising flank ends on the tip
        tooth[3] = f.at(b, outer);                // tip land
    }
    if (hubCount <= 2) return kTrue;
    // The hub ring sits right behind the outer ring's closing point.
    const double hub = toDouble(hubRadius < 1 ? innerRadius / 3 : hubRadius);
    const double hubStep = kFullTurn / toDouble(hubCount);
    PointD* ring = points + 4 * int64_t{teeth} + 1;
    for (int64_t l = 0; l <= hubCount; ++l) ring[l] = f.at(toDouble(l) * hubStep + f.a0, hub);
    return kTrue;
}

}  // namespace
}  // namespace vqb

using namespace vqb;

extern "C" {

VqbBool VQB_CALL getPolyPoints(PointD* points, int32_t cx, int32_t cy, int32_t corners,
                               int32_t startAngle, int32_t radius) {
    if (points == nullptr && vqbPolyPointCount(corners) > 0) return kFalse;
    return withPinnedFp([&] {
        if (corners < kMinCorners) return kFalse;
        const RadialFrame f(corners, startAngle, cx, cy);
        const double r = toDouble(radius);
        for (int64_t k = 0; k <= corners; ++k) points[k] = f.at(f.base(k), r);
        return kTrue;
    });
}

VqbBool VQB_CALL getStarPoints(PointD* points, int32_t cx, int32_t cy, int32_t tips,
                               int32_t startAngle, int32_t innerRadius, int32_t outerRadius) {
    if (points == nullptr && vqbStarPointCount(tips) > 0) return kFalse;
    return withPinnedFp([&] {
        if (tips < kMinCorners) return kFalse;
        const RadialFrame f(tips, startAngle, cx, cy);
        const double inner = toDouble(innerRadius), outer = toDouble(outerRadius);
        const double half = f.step / 2;
        points[0] = f.at(f.a0, outer);
        for (int64_t k = 1; k <= tips; ++k) {
            const double b = f.base(k);
            points[2 * k - 1] = f.at(b - half, inner);  // valley, half a step before tip k
            points[2 * k] = f.at(b, outer);
        }
        return kTrue;
    });
}

VqbBool VQB_CALL getGearPoints(PointD* points, int32_t cx, int32_t cy, int32_t teeth,
                               int32_t startAngle, int32_t innerRadius, int32_t outerRadius,
                               int32_t hubCount, int32_t hubRadius) {
    if (points == nullptr && vqbGearPointCount(teeth, hubCount) > 0) return kFalse;
    return withPinnedFp([&] {
        if (teeth < kMinCorners) return kFalse;
        const RadialFrame f(teeth, startAngle, cx, cy);
        return writeGear(points, f, teeth, innerRadius, outerRadius, hubCount, hubRadius);
    });
}

}  // extern "C"
