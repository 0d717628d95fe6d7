// The perimeter of a width x height rectangle walked by perimeter angle, from
// its top-left corner, clockwise (top side first) or counter-clockwise.
#include <cmath>
#include <cstdint>

#include "frame.hpp"
#include "trig.hpp"

namespace vqb {
namespace {

// The angles each side subtends at the centre, and the distance per degree
// along each kind of side.
struct RectFrame {
    double width, height;
    double h, v;    // spans of a horizontal and of a vertical side, degrees
    double sx, sy;  // distance per degree along them
};

RectFrame rectFrame(int32_t width, int32_t height) {
    RectFrame f{};
    f.width = toDouble(width);
    f.height = toDouble(height);
    if (width == 0 && height == 0) {
        // No rectangle at all: take a square's spans; every scale is 0 and
        // every point lands on (0, 0).
        f.h = 90;
    } else {
        f.h = vqb::atan((f.width * 0.5) / (f.height * 0.5)) * 180 / 3.141592653589793 * 2;
    }
    f.v = (360 - 2 * f.h) / 2;
    // A side that spans 0 degrees has length 0; its scale is 0, not 0 / 0.
    f.sx = f.h == 0 ? 0 : f.width / f.h;
    f.sy = f.v == 0 ? 0 : f.height / f.v;
    return f;
}

PointD clockwisePoint(const RectFrame& f, double a) {
    if (a < f.h) return {a * f.sx, 0};
    if (a < f.h + f.v) return {f.width, (a - f.h) * f.sy};
    if (a < f.h + f.v + f.h) return {f.width - (a - f.h - f.v) * f.sx, f.height};
    return {0, f.height - (a - f.h - f.v - f.h) * f.sy};
}

PointD counterClockwisePoint(const RectFrame& f, double a) {
    if (a < f.v) return {0, a * f.sy};
    if (a < f.h + f.v) return {(a - f.v) * f.sx, f.height};
    if (a < f.h + f.v + f.v) return {f.width, f.height - (a - f.h - f.v) * f.sy};
    return {f.width - (a - f.h - f.v - f.v) * f.sx, 0};
}

}  // namespace
}  // namespace vqb

using namespace vqb;

extern "C" {

VqbBool VQB_CALL plotRectanglePoints(PointD* points, int32_t /*ignored2*/, int32_t /*ignored3*/,
                                     int32_t /*ignored4*/, int32_t width, int32_t height,
                                     int32_t step, int32_t startAngle, int32_t endAngle,
                                     int32_t /*ignored10*/, int32_t /*ignored11*/,
                                     int32_t clockwise) {
    if (points == nullptr && vqbRectanglePointCount(step, startAngle, endAngle) > 0) return kFalse;
    return withPinnedFp([&] {
        // A step of 0 or less never reaches the end angle: refused before any write.
        if (step <= 0) return kFalse;
        int64_t span = int64_t{endAngle} - startAngle;
        if (span < 0) span += 360;  // once: an end far below the start stays below
        const RectFrame f = rectFrame(width, height);
        const double stop = toDouble(int64_t{startAngle} + span);
        double acc = toDouble(int64_t{startAngle} - step);
        const double stepD = toDouble(step);
        int64_t n = 0;
        while (stop > acc) {
            acc = acc + stepD;
            // One 360 is taken off, and only above 360: 360 itself stays 360.
            const double a = acc > 360 ? acc - 360 : acc;
            points[n] = clockwise ? clockwisePoint(f, a) : counterClockwisePoint(f, a);
            ++n;
        }
        return kTrue;
    });
}

}  // extern "C"
