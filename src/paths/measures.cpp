/*
 * Estimates the length of one quadratic or cubic Bezier segment from its control points alone, and
 * finds the point at a given distance along it. The point functions do not measure: the caller
 * passes in the length and the running distance at the segment's end, which become a percentage
 * for the curve evaluators. The exports wrap these same functions in withPinnedFp and pass each
 * result through canonical.
 */
#include "measures.hpp"

#include <cmath>

#include "evaluators.hpp"
#include "frame.hpp"

namespace vqb {
namespace {

// The width and height of the box of a segment's control points.
struct ControlBox {
    double width, height;
};

template <int N>
ControlBox controlBox(const PointD (&p)[N]) {
    // Seeding from the first point matters for NaN: a NaN there survives every comparison and
    // makes that side NaN, while a NaN in a later point is skipped.
    double minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < N; ++i) {
        if (p[i].x < minX) minX = p[i].x;
        if (p[i].x > maxX) maxX = p[i].x;
        if (p[i].y < minY) minY = p[i].y;
        if (p[i].y > maxY) maxY = p[i].y;
    }
    return {maxX - minX, maxY - minY};
}

ControlBox quadControlBox(PointD p0, PointD p1, PointD p2) {
    const PointD p[3] = {p0, p1, p2};
    return controlBox(p);
}

ControlBox cubicControlBox(PointD p0, PointD p1, PointD p2, PointD p3) {
    const PointD p[4] = {p0, p1, p2, p3};
    return controlBox(p);
}

double diagonal(const ControlBox& box) {
    return std::sqrt(box.width * box.width + box.height * box.height);
}

// The position mapped linearly onto the segment's parameter, cut to a whole
// percentage. Not clamped: outside the segment the curve is extrapolated. A
// zero length has no local position; the caller then takes p0.
int32_t localPercent(double position, double segmentEnd, double segmentLength) {
    const double start = segmentEnd - segmentLength;
    // With an end of 30, a length of 20 and a position of 15.1, start is 10 and local 25.5, which
    // is cut to 25. Positions within the same percent therefore share one point.
    const double local = ((position - start) / segmentLength) * 100;
    return truncToInt(local);
}

}  // namespace

// Points (0,0), (3,4), (6,0) give a 6 by 4 box and a length of about 7.21.
double quadLength(PointD p0, PointD p1, PointD p2) { return diagonal(quadControlBox(p0, p1, p2)); }

double cubicLength(PointD p0, PointD p1, PointD p2, PointD p3) {
    return diagonal(cubicControlBox(p0, p1, p2, p3));
}

PointD quadPointOnPath(double position, double segmentEnd, double segmentLength, PointD p0,
                       PointD p1, PointD p2) {
    // Tested before localPercent, which divides by the length. A NaN length is not equal to 0 and
    // goes on to the evaluator.
    if (segmentLength == 0) return p0;
    return quadPointAt(localPercent(position, segmentEnd, segmentLength), p0, p1, p2);
}

PointD cubicPointOnPath(double position, double segmentEnd, double segmentLength, PointD p0,
                        PointD p1, PointD p2, PointD p3) {
    if (segmentLength == 0) return p0;
    return cubicPointAt(localPercent(position, segmentEnd, segmentLength), p0, p1, p2, p3);
}

}  // namespace vqb

using namespace vqb;

extern "C" {

double VQB_CALL getCom1Quad(PointD p0, PointD p1, PointD p2) {
    return withPinnedFp([&] { return canonical(quadLength(p0, p1, p2)); });
}

double VQB_CALL getCom1Cubic(PointD p0, PointD p1, PointD p2, PointD p3) {
    return withPinnedFp([&] { return canonical(cubicLength(p0, p1, p2, p3)); });
}

PointD VQB_CALL getQPoint(double position, double segmentEnd, double segmentLength, PointD p0,
                          PointD p1, PointD p2) {
    return withPinnedFp([&] {
        return canonical(quadPointOnPath(position, segmentEnd, segmentLength, p0, p1, p2));
    });
}

PointD VQB_CALL getCPoint(double position, double segmentEnd, double segmentLength, PointD p0,
                          PointD p1, PointD p2, PointD p3) {
    return withPinnedFp([&] {
        return canonical(cubicPointOnPath(position, segmentEnd, segmentLength, p0, p1, p2, p3));
    });
}

}  // extern "C"
