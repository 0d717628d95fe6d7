// The radial frame shared by the polygon, star, gear and burst outlines.
#ifndef VQB_SHAPES_RADIAL_HPP
#define VQB_SHAPES_RADIAL_HPP

#include <cmath>
#include <cstdint>

#include "batch.hpp"
#include "frame.hpp"
#include "trig.hpp"

namespace vqb {

constexpr double kFullTurn = 6.283185307179586;
constexpr double kHalfTurn = 3.141592653589793;

// One call's frame: the angle between corners and the start angle, in radians.
struct RadialFrame {
    double step;
    double a0;
    int32_t cx, cy;

    RadialFrame(int32_t corners, int32_t startAngle, int32_t centreX, int32_t centreY)
        : step(kFullTurn / toDouble(corners)),
          a0(toDouble(startAngle) / 180 * kHalfTurn),
          cx(centreX),
          cy(centreY) {}

    // Corner k's angle, multiplied out each time: adding the step up would
    // drift, and the closing point must be formed like every other.
    double base(int64_t k) const { return toDouble(k) * step + a0; }

    PointD at(double angle, double radius) const {
        const SinCos t = sinCos(angle);
        return {toDouble(cx) + radius * t.cos, toDouble(cy) - radius * t.sin};
    }

    // Corners first .. first + count - 1, each giving the points of
    // angles base(k) - offsets[m] at radii[m], m < period, in that order:
    // at() for each, in SIMD lanes (batch.hpp), the same bits.
    void ring(PointD* out, int64_t first, int64_t count, int period, const double* offsets,
              const double* radii) const {
        batch::RadialPlan plan{};
        plan.step = step;
        plan.a0 = a0;
        plan.cx = toDouble(cx);
        plan.cy = toDouble(cy);
        plan.period = period;
        for (int m = 0; m < period; ++m) {
            plan.offset[m] = offsets[m];
            plan.radius[m] = radii[m];
        }
        batch::radial(out, first, count, plan);
    }
};

constexpr int32_t kMinCorners = VQB_MIN_CORNERS;

}  // namespace vqb

#endif
