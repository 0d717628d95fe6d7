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
    // Tooth k: the falling flank ends on the root, the root land, the rising
    // flank ends on the tip, the tip land (angle base(k) itself: b - 0 is b).
    const double offsets[4] = {quarter * 3, quarter * 2, quarter, 0};
    const double radii[4] = {inner, inner, outer, outer};
    f.ring(points + 1, 1, teeth, 4, offsets, radii);
    if (hubCount <= 2) return kTrue;
    // The hub ring sits right behind the outer ring's closing point, corner l
    // at l * hubStep + a0.
    const double hub = toDouble(hubRadius < 1 ? innerRadius / 3 : hubRadius);
    RadialFrame h(hubCount, 0, f.cx, f.cy);
    h.a0 = f.a0;
    const double none[1] = {0}, hubRadii[1] = {hub};
    h.ring(points + 4 * int64_t{teeth} + 1, 0, int64_t{hubCount} + 1, 1, none, hubRadii);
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
        const double none[1] = {0}, radii[1] = {toDouble(radius)};
        f.ring(points, 0, int64_t{corners} + 1, 1, none, radii);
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
        // The valley half a step before tip k, then tip k (b - 0 is b).
        const double offsets[2] = {half, 0}, radii[2] = {inner, outer};
        f.ring(points + 1, 1, tips, 2, offsets, radii);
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
