// A line, a quadratic or cubic curve or an ellipse arc walked in a fixed
// number of equal or accelerating steps.
#include <cmath>
#include <cstdint>

#include "evaluators.hpp"
#include "frame.hpp"
#include "spacing.hpp"

namespace vqb {
namespace {

// The cubic over int control points: the same terms in the same order as
// cubicPointAt, so the two agree to the bit on widened coordinates.
PointD intCubicPointAt(int32_t percent, int32_t startX, int32_t startY, int32_t control1X,
                       int32_t control1Y, int32_t control2X, int32_t control2Y, int32_t endX,
                       int32_t endY) {
    const double t = toDouble(percent) / 100;
    const double u = 1 - t;
    const double a = (u * u) * u;
    const double c1 = ((3 * t) * u) * u;
    const double c2 = ((3 * t) * t) * u;
    const double b = (t * t) * t;
    const double x = toDouble(startX) * a + toDouble(control1X) * c1 + toDouble(control2X) * c2 +
                     toDouble(endX) * b;
    const double y = toDouble(startY) * a + toDouble(control1Y) * c1 + toDouble(control2Y) * c2 +
                     toDouble(endY) * b;
    return {x, y};
}

// Step i shifted by b percent of one step: i + b / 100 steps.
double shiftedStep(int32_t i, double bias) { return toDouble(i) + bias / 100; }

// The whole-percent walk of the two Bezier plotters. Equal steps take each
// slot's bias; the accelerated walk reads no slot. Its table comes first, so
// a refused table leaves the array untouched.
template <class Curve>
VqbBool walkCurve(SampleSlot* slots, int32_t count, int32_t accelerate, Curve curve) {
    if (!accelerate) {
        const double h = 100 / toDouble(count);
        for (int32_t i = 0; i < count; ++i) {
            slots[i] = curve(truncToInt(shiftedStep(i, slots[i].x) * h));
        }
        return kTrue;
    }
    const auto tableStore = calcAccelTable(100, int64_t{count} - 1);
    if (!tableStore) return kFalse;
    const double* table = tableStore.get();
    if (count <= 0) return kTrue;
    // With one step the table's only entry is NaN; the truncation takes NaN to
    // 0, so the single point is the curve's start.
    const double scale = 100 / table[count - 1];
    for (int32_t i = 0; i < count; ++i) slots[i] = curve(truncToInt(table[i] * scale));
    return kTrue;
}

}  // namespace
}  // namespace vqb

using namespace vqb;

extern "C" {

VqbBool VQB_CALL plotStraightPoints(PointD* points, int32_t /*ignored2*/, int32_t startX,
                                    int32_t startY, int32_t endX, int32_t endY, int32_t count,
                                    int32_t accelerate, int32_t includeFirst, int32_t includeLast) {
    return withPinnedFp([&] {
        const int64_t dxInt = int64_t{endX} - startX;
        const int64_t dyInt = int64_t{endY} - startY;
        const double dx = toDouble(dxInt), dy = toDouble(dyInt);
        const double x0 = toDouble(startX), y0 = toDouble(startY);
        std::unique_ptr<double[]> tableXStore, tableYStore;
        if (accelerate) {
            tableXStore = calcAccelTable(dx, count);
            tableYStore = calcAccelTable(dy, count);
            if (!tableXStore || !tableYStore) return kFalse;
        }
        const double* tableX = tableXStore.get();
        const double* tableY = tableYStore.get();
        const double stepX = dx / toDouble(count);
        const double stepY = dy / toDouble(count);
        int64_t n = 0;
        for (int32_t i = 0; i < count; ++i) {
            const bool wanted =
                i == 0 ? includeFirst != 0 : (i == count - 1 ? includeLast != 0 : true);
            if (!wanted) continue;
            if (accelerate) {
                points[n] = {x0 + tableX[i], y0 + tableY[i]};
            } else {
                points[n] = {x0 + toDouble(i) * stepX, y0 + toDouble(i) * stepY};
            }
            ++n;
        }
        return kTrue;
    });
}

VqbBool VQB_CALL plotQuadPoints(SampleSlot* slots, int32_t /*ignored2*/, int32_t startX,
                                int32_t startY, int32_t controlX, int32_t controlY, int32_t endX,
                                int32_t endY, int32_t count, int32_t accelerate) {
    return withPinnedFp([&] {
        const PointD start = {toDouble(startX), toDouble(startY)};
        const PointD control = {toDouble(controlX), toDouble(controlY)};
        const PointD end = {toDouble(endX), toDouble(endY)};
        return walkCurve(slots, count, accelerate,
                         [&](int32_t p) { return quadPointAt(p, start, control, end); });
    });
}

VqbBool VQB_CALL plotCubicPoints(SampleSlot* slots, int32_t /*ignored2*/, int32_t startX,
                                 int32_t startY, int32_t control1X, int32_t control1Y,
                                 int32_t control2X, int32_t control2Y, int32_t endX, int32_t endY,
                                 int32_t count, int32_t accelerate) {
    return withPinnedFp([&] {
        return walkCurve(slots, count, accelerate, [&](int32_t p) {
            return intCubicPointAt(p, startX, startY, control1X, control1Y, control2X, control2Y,
                                   endX, endY);
        });
    });
}

VqbBool VQB_CALL plotEllipsePoints(SampleSlot* slots, int32_t /*ignored2*/, int32_t radiusX,
                                   int32_t radiusY, int32_t startAngle, int32_t /*ignored6*/,
                                   int32_t count, int32_t /*ignored8*/, int32_t accelerate,
                                   int32_t reverse, float stepAngle, int32_t sweep) {
    return withPinnedFp([&] {
        const double start = toDouble(startAngle);
        const double rx = toDouble(radiusX), ry = toDouble(radiusY);
        auto point = [&](double d) {
            const double a = reverse ? start - d : start + d;
            return ellipseArcPoint(a, rx, ry, radiusX, radiusY);
        };
        if (!accelerate) {
            const double step = static_cast<double>(stepAngle);  // widened exactly
            for (int32_t i = 0; i < count; ++i) slots[i] = point(step * shiftedStep(i, slots[i].x));
            return kTrue;
        }
        const auto tableStore = calcAccelTable(toDouble(sweep), int64_t{count} - 1);
        if (!tableStore) return kFalse;
        const double* table = tableStore.get();
        if (count <= 0) return kTrue;
        // One step, or a sweep of 0, leaves the scale 0 / 0; the walk then stays
        // at startAngle, where it begins.
        if (count == 1 || sweep == 0) {
            for (int32_t i = 0; i < count; ++i) slots[i] = point(0);
            return kTrue;
        }
        const double scale = toDouble(sweep) / table[count - 1];
        for (int32_t i = 0; i < count; ++i) slots[i] = point(table[i] * scale);
        return kTrue;
    });
}

}  // extern "C"
