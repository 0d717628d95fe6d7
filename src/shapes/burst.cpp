// The burst: sharp tips on the outer circle, straight valley floors that touch
// the inner circle.
#include "radial.hpp"

using namespace vqb;

extern "C" {

VqbBool VQB_CALL getBurstPoints(PointD* points, int32_t cx, int32_t cy, int32_t spikes,
                                int32_t startAngle, int32_t innerRadius, int32_t outerRadius) {
    if (points == nullptr && vqbBurstPointCount(spikes) > 0) return kFalse;
    return withPinnedFp([&] {
        if (spikes < kMinCorners) return kFalse;
        const RadialFrame f(spikes, startAngle, cx, cy);
        const double inner = toDouble(innerRadius), outer = toDouble(outerRadius);
        const double half = f.step / 2;
        const double quarter = f.step / 4;
        // A quarter step either side of the valley's middle, this far out lies on
        // the inner circle's tangent there: the valley's three points are collinear.
        const double valleyEnd = inner / vqb::cos(quarter);
        points[0] = f.at(f.a0, outer);
        // Spike k: the valley's three points, then the tip (b - 0 is b).
        const double offsets[4] = {quarter * 3, half, quarter, 0};
        const double radii[4] = {valleyEnd, inner, valleyEnd, outer};
        f.ring(points + 1, 1, spikes, 4, offsets, radii);
        return kTrue;
    });
}

int32_t VQB_CALL calcBurstPoints(int32_t spikes, int32_t innerRadius, int32_t outerRadius) {
    return withPinnedFp([&] {
        // Points 0 and 2 of the burst about the origin starting at angle 0: tip 0
        // and the middle of the valley after it. The origin's coordinates (0 + x,
        // 0 - y) can change only the sign of a zero or a NaN, and the differences
        // are taken absolutely, so no such sign reaches the length. spikes 0
        // makes the angle NaN, and the result 0.
        const RadialFrame f(spikes, 0, 0, 0);
        const double half = f.step / 2;
        const PointD tip = f.at(f.a0, toDouble(outerRadius));
        const PointD valley = f.at(f.base(1) - half, toDouble(innerRadius));
        const double dx = std::fabs(tip.x - valley.x);
        const double dy = std::fabs(tip.y - valley.y);
        return truncToInt(std::sqrt(dx * dx + dy * dy));
    });
}

}  // extern "C"
