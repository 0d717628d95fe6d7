// The four segment samplers: positions from the spacing table, each moved by
// the bias in its own slot, then evaluated on one line, curve or arc.
#include "batch.hpp"
#include "evaluators.hpp"
#include "frame.hpp"
#include "spacing.hpp"

namespace vqb {
namespace {

// The positions are in place before the first slot is touched, so a refusal leaves
// the caller's array as it was. Slot i's bias is read just before slot i is
// overwritten, which keeps one array usable for biases in and points out.
template <class PointFor>
VqbBool sampleSegment(SampleSlot* slots, int32_t count, int32_t profile, PointFor pointFor) {
    const SpacingPositions positions(profile, count);
    if (!positions.ok()) return kFalse;
    for (int32_t i = 0; i < count; ++i) {
        const double p = applyBias(positions[i], slots[i].x);
        slots[i] = pointFor(p);
    }
    return kTrue;
}

PointD pointOf(int32_t x, int32_t y) { return {toDouble(x), toDouble(y)}; }

// The arc runs counter-clockwise from startAngle; an end below the start
// passes through 360. The difference is formed in 64 bits so that no pair of
// angles overflows.
double arcSpan(int32_t startAngle, int32_t endAngle) {
    if (startAngle <= endAngle) return toDouble(int64_t{endAngle} - startAngle);
    return 360 - toDouble(int64_t{startAngle} - endAngle);
}

}  // namespace
}  // namespace vqb

using namespace vqb;

extern "C" {

VqbBool VQB_CALL plotStraight(SampleSlot* slots, int32_t count, int32_t startX, int32_t startY,
                              int32_t endX, int32_t endY, int32_t /*ignored7*/, int32_t profile) {
    if (slots == nullptr && vqbSamplerPointCount(count, profile) > 0) return kFalse;
    return withPinnedFp([&] {
        const PointD start = pointOf(startX, startY);
        const PointD end = pointOf(endX, endY);
        // A NaN comes only from a position that is not finite (0 times
        // infinity): the pass runs only after such a position.
        NonFiniteWatch watch;
        const VqbBool ok = sampleSegment(slots, count, profile, [&](double p) {
            return linePointAt(watch.seen(p), start, end);
        });
        return canonicalWritten(ok, slots, count, watch.any());
    });
}

VqbBool VQB_CALL plotQuad(SampleSlot* slots, int32_t count, int32_t startX, int32_t startY,
                          int32_t controlX, int32_t controlY, int32_t endX, int32_t endY,
                          int32_t /*ignored9*/, int32_t profile) {
    if (slots == nullptr && vqbSamplerPointCount(count, profile) > 0) return kFalse;
    return withPinnedFp([&] {
        const PointD start = pointOf(startX, startY);
        const PointD control = pointOf(controlX, controlY);
        const PointD end = pointOf(endX, endY);
        // Truncated after the bias: the bias acts on the fractional position.
        return sampleSegment(slots, count, profile, [&](double p) {
            return quadPointAt(truncToInt(p), start, control, end);
        });
    });
}

VqbBool VQB_CALL plotCubic(SampleSlot* slots, int32_t count, int32_t startX, int32_t startY,
                           int32_t control1X, int32_t control1Y, int32_t control2X,
                           int32_t control2Y, int32_t endX, int32_t endY, int32_t /*ignored11*/,
                           int32_t profile) {
    if (slots == nullptr && vqbSamplerPointCount(count, profile) > 0) return kFalse;
    return withPinnedFp([&] {
        const PointD start = pointOf(startX, startY);
        const PointD control1 = pointOf(control1X, control1Y);
        const PointD control2 = pointOf(control2X, control2Y);
        const PointD end = pointOf(endX, endY);
        return sampleSegment(slots, count, profile, [&](double p) {
            return cubicPointAt(truncToInt(p), start, control1, control2, end);
        });
    });
}

VqbBool VQB_CALL plotEllipse(SampleSlot* slots, int32_t count, int32_t radiusX, int32_t radiusY,
                             int32_t startAngle, int32_t endAngle, int32_t /*ignored7*/,
                             int32_t /*ignored8*/, int32_t profile) {
    if (slots == nullptr && vqbSamplerPointCount(count, profile) > 0) return kFalse;
    return withPinnedFp([&] {
        const double span = arcSpan(startAngle, endAngle);
        const double start = toDouble(startAngle);
        const double rx = toDouble(radiusX);
        const double ry = toDouble(radiusY);
        // The radii double as the centre: the ellipse fills the box (0, 0) to
        // (2 radiusX, 2 radiusY). Angles are not reduced modulo 360. Slot i
        // is ellipseArcPoint(start + ((p * span) / 100), ...) of its biased
        // position p, formed in SIMD lanes (batch.hpp), the same bits. A NaN
        // comes only from an angle that is not finite, which the loop reports.
        const SpacingPositions positions(profile, count);
        if (!positions.ok()) return kFalse;
        const batch::EllipseSegment seg{positions.table(), positions.uniformStepSize(), start,
                                        span};
        const bool notFinite = batch::ellipseSegment(slots, count, seg, {rx, ry, radiusX, radiusY});
        return canonicalWritten(kTrue, slots, count, notFinite);
    });
}

}  // extern "C"
