// A line, a quadratic or cubic curve or an ellipse arc walked in a fixed
// number of equal or accelerating steps.
#include <cmath>
#include <cstdint>

#include "batch.hpp"
#include "evaluators.hpp"
#include "frame.hpp"
#include "spacing.hpp"

namespace vqb {
namespace {

// Step i shifted by b percent of one step: i + b / 100 steps.
double shiftedStep(int32_t i, double bias) { return toDouble(i) + bias / 100; }

// The two walks of the curve and ellipse plotters, as distances along the
// walk handed to at(). Equal steps of unit each, step i shifted by its slot's
// bias. Accelerated: steps that grow by equal amounts and cover total; no
// slot is read. The table comes first, so a refused table leaves the array
// untouched.
template <class At>
VqbBool walkSteps(SampleSlot* slots, int32_t count, int32_t accelerate, double unit, double total,
                  At at) {
    if (!accelerate) {
        for (int32_t i = 0; i < count; ++i) slots[i] = at(unit * shiftedStep(i, slots[i].x));
        return kTrue;
    }
    const auto tableStore = calcAccelTable(total, int64_t{count} - 1);
    if (!tableStore) return kFalse;
    const double* table = tableStore.get();
    if (count <= 0) return kTrue;
    // One step (the table's only entry is NaN), or a total of 0, leaves the
    // scale 0 / 0; the walk then stays where it begins.
    if (count == 1 || total == 0) {
        for (int32_t i = 0; i < count; ++i) slots[i] = at(0);
        return kTrue;
    }
    const double scale = total / table[count - 1];
    for (int32_t i = 0; i < count; ++i) slots[i] = at(table[i] * scale);
    return kTrue;
}

// The Bezier plotters walk whole percentages: 100 in all, truncated.
template <class Curve>
VqbBool walkCurve(SampleSlot* slots, int32_t count, int32_t accelerate, Curve curve) {
    return walkSteps(slots, count, accelerate, 100 / toDouble(count), 100,
                     [&](double p) { return curve(truncToInt(p)); });
}

PointD pointOf(int32_t x, int32_t y) { return {toDouble(x), toDouble(y)}; }

}  // namespace
}  // namespace vqb

using namespace vqb;

extern "C" {

VqbBool VQB_CALL plotStraightPoints(PointD* points, int32_t /*ignored2*/, int32_t startX,
                                    int32_t startY, int32_t endX, int32_t endY, int32_t count,
                                    int32_t accelerate, int32_t includeFirst, int32_t includeLast) {
    if (points == nullptr &&
        vqbStraightPointCount(count, accelerate, includeFirst, includeLast) > 0)
        return kFalse;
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
    if (slots == nullptr && vqbSteppedPointCount(count, accelerate) > 0) return kFalse;
    return withPinnedFp([&] {
        const PointD start = pointOf(startX, startY);
        const PointD control = pointOf(controlX, controlY);
        const PointD end = pointOf(endX, endY);
        return walkCurve(slots, count, accelerate,
                         [&](int32_t p) { return quadPointAt(p, start, control, end); });
    });
}

VqbBool VQB_CALL plotCubicPoints(SampleSlot* slots, int32_t /*ignored2*/, int32_t startX,
                                 int32_t startY, int32_t control1X, int32_t control1Y,
                                 int32_t control2X, int32_t control2Y, int32_t endX, int32_t endY,
                                 int32_t count, int32_t accelerate) {
    if (slots == nullptr && vqbSteppedPointCount(count, accelerate) > 0) return kFalse;
    return withPinnedFp([&] {
        const PointD start = pointOf(startX, startY);
        const PointD control1 = pointOf(control1X, control1Y);
        const PointD control2 = pointOf(control2X, control2Y);
        const PointD end = pointOf(endX, endY);
        return walkCurve(slots, count, accelerate, [&](int32_t p) {
            return cubicPointAt(p, start, control1, control2, end);
        });
    });
}

VqbBool VQB_CALL plotEllipsePoints(SampleSlot* slots, int32_t /*ignored2*/, int32_t radiusX,
                                   int32_t radiusY, int32_t startAngle, int32_t /*ignored6*/,
                                   int32_t count, int32_t /*ignored8*/, int32_t accelerate,
                                   int32_t reverse, float stepAngle, int32_t sweep) {
    if (slots == nullptr && vqbSteppedPointCount(count, accelerate) > 0) return kFalse;
    return withPinnedFp([&] {
        const double start = toDouble(startAngle);
        const double rx = toDouble(radiusX), ry = toDouble(radiusY);
        // Equal steps of the float stepAngle, widened exactly; accelerated steps
        // cover sweep: the walks of walkSteps. Point i is ellipseArcPoint(start
        // + d, ...) (start - d when reversed) of its distance d along the walk,
        // formed in SIMD lanes (batch.hpp), the same bits. A NaN comes only
        // from an angle that is not finite, which the loop reports.
        batch::EllipseWalk walk{batch::EllipseWalk::Equal, nullptr,
                                static_cast<double>(stepAngle), 0, start, reverse != 0};
        const batch::EllipseArc arc{rx, ry, radiusX, radiusY};
        const double total = toDouble(sweep);
        std::unique_ptr<double[]> tableStore;
        if (accelerate) {
            tableStore = calcAccelTable(total, int64_t{count} - 1);
            if (!tableStore) return kFalse;
            if (count == 1 || total == 0) {
                walk.mode = batch::EllipseWalk::Still;
            } else if (count > 1) {
                walk.mode = batch::EllipseWalk::Table;
                walk.table = tableStore.get();
                walk.scale = total / walk.table[count - 1];
            }
        }
        const bool notFinite = count > 0 && batch::ellipseWalk(slots, count, walk, arc);
        return canonicalWritten(kTrue, slots, count, notFinite);
    });
}

}  // extern "C"
