// The curve evaluators the samplers and plotters share. Each takes and returns
// PointD by value and keeps nothing. The order of operations in each formula
// is fixed, because hosts compare results bit for bit: a factored or fused
// form rounds differently.
#ifndef VQB_CORE_EVALUATORS_HPP
#define VQB_CORE_EVALUATORS_HPP

#include <cmath>
#include <cstdint>

#include "trig.hpp"
#include "vorlanqb.h"

namespace vqb {

inline PointD linePointAt(double t, PointD start, PointD end) {
    const double f = t / 100;  // not t * 0.01: the product rounds differently
    const double dx = (end.x - start.x) * f;
    const double dy = (end.y - start.y) * f;
    return {start.x + dx, start.y + dy};
}

inline PointD quadPointAt(int32_t t, PointD start, PointD control, PointD end) {
    const double u = static_cast<double>(t) / 100;
    const double x =
        ((((1 - u) * 2) * (control.x - start.x)) + ((end.x - start.x) * u)) * u + start.x;
    const double y =
        ((((1 - u) * 2) * (control.y - start.y)) + ((end.y - start.y) * u)) * u + start.y;
    return {x, y};
}

inline PointD cubicPointAt(int32_t t, PointD start, PointD control1, PointD control2, PointD end) {
    const double u = static_cast<double>(t) / 100;
    const double v = 1 - u;
    const double a = (v * v) * v;
    const double b = (u * u) * u;
    const double c1 = ((3 * u) * v) * v;
    const double c2 = ((3 * u) * u) * v;
    const double x = (((a * start.x) + (c1 * control1.x)) + (c2 * control2.x)) + (b * end.x);
    const double y = (((a * start.y) + (c1 * control1.y)) + (c2 * control2.y)) + (b * end.y);
    return {x, y};
}

// Floored, not rounded: cos(270 deg) is a hair below zero, so x lands one
// pixel left of the centre there.
inline PointD ellipseArcPoint(double angle, double radiusX, double radiusY, int32_t centreX,
                              int32_t centreY) {
    const double r = angle / 57.29577951308232;
    const SinCos t = sinCos(r);
    const double x = std::floor(t.cos * radiusX) + static_cast<double>(centreX);
    const double y = static_cast<double>(centreY) - std::floor(t.sin * radiusY);
    return {x, y};
}

}  // namespace vqb

#endif
