// The lane loops of batch.hpp, written once over the packed types of
// lanes.hpp and instantiated by each kernel's file (batch.cpp for SSE2,
// batch_avx2.cpp, batch_avx512.cpp) with that file's target. Everything here
// has internal linkage: an AVX2 copy of a function can never stand in for
// the one that runs on every CPU.
//
// Only include after lanes.hpp, batch.hpp and trig.hpp, and include nothing
// with inline functions of external linkage into the AVX files.
#ifndef VQB_CORE_BATCH_KERNELS_HPP
#define VQB_CORE_BATCH_KERNELS_HPP

#include "batch.hpp"
#include "lanes.hpp"
#include "trig.hpp"

// The lane functions go into their loops whole: called, they would pass
// their vectors through memory.
#if defined(_MSC_VER) && !defined(__clang__)
#  define VQB_LANE_INLINE __forceinline
#else
#  define VQB_LANE_INLINE inline __attribute__((always_inline))
#endif

namespace vqb {
namespace {

template <class V>
inline V neg(V a) {
    return V::xorBits(a, V::set1(-0.0));
}

inline double fromBits(uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// sin x and cos x in every lane, the scalar sinCos's fast path lane by lane:
// the Cody-Waite reduction for 2^-26 <= |x| < 6000 (both of its forms), the
// table row's kernel for the sine and for the cosine, and the rounding test.
// False when any lane needs more than that (a tiny, large or non-finite
// angle, or a rounding the double-double cannot decide): the caller then
// takes the scalar loop for the whole vector.
//
// The operations are those of sinAndCosFast in trig.cpp (reduce, rowKernel,
// decide), so the error analysis there covers every lane.
template <class V>
VQB_LANE_INLINE bool sinCosLanes(V x, V& sOut, V& cOut) {
    const trig_internal::LaneConstants& K = trig_internal::kLaneConstants;
    const V a = V::abs(x);
    const V big = V::set1(0x1.8p52);
    // 1.5 * 2^52 + k: the low bits of the sum are k itself.
    const V shifted = a * V::set1(K.stepsPerRadian) + big;
    const V kd = shifted - big;
    const V r1 = a - kd * V::set1(K.step1);
    // twoSum(r1, -(kd kStep2)), then twoSum(hi, lo - kd kStepShort3).
    const V b1 = neg(kd * V::set1(K.step2));
    const V s1 = r1 + b1;
    const V bb1 = s1 - r1;
    const V e1 = (r1 - (s1 - bb1)) + (b1 - bb1);
    const V b2 = e1 - kd * V::set1(K.stepShort3);
    V yh = s1 + b2;
    const V bb2 = yh - s1;
    V yl = (s1 - (yh - bb2)) + (b2 - bb2);
    V dy = V::set1(0x1p-107);
    // Row 0 (k a multiple of 512: the angle near a multiple of pi/2), where
    // the sine of y is the result itself, needs y to 2^-104 of itself: the
    // long form of the reduction, for the lanes on it.
    const V bit9 = V::shiftBitsLeft(shifted, 54);  // bit 9 of k on top, bits 0 .. 8 below it
    const V rowBits = V::andBits(bit9, V::set1(fromBits(0x7fc0000000000000ull)));
    const auto rowZero = V::eq(rowBits, V::set1(0.0));
    if (!V::none(rowZero)) {
        // twoSum(e1, -(kd kStep3)), the tail, twoSum(s1, s2.hi), twoSum(h.hi, h.lo + tail).
        const V b3 = neg(kd * V::set1(K.step3));
        const V s2 = e1 + b3;
        const V bb3 = s2 - e1;
        const V e2 = (e1 - (s2 - bb3)) + (b3 - bb3);
        const V tail = (e2 - kd * V::set1(K.step4)) - kd * V::set1(K.step5);
        const V hh = s1 + s2;
        const V bb4 = hh - s1;
        const V hl = (s1 - (hh - bb4)) + (s2 - bb4);
        const V b5 = hl + tail;
        const V zh = hh + b5;
        const V bb5 = zh - hh;
        const V zl = (hh - (zh - bb5)) + (b5 - bb5);
        yh = V::select(rowZero, zh, yh);
        yl = V::select(rowZero, zl, yl);
        dy = V::select(rowZero, V::abs(zh) * V::set1(0x1p-104) + kd * V::set1(0x1p-150), dy);
    }

    // The rows, one per lane: columns {S, Sl, C, Cl, halves of S, halves of C}.
    const double* rows[V::kWidth];
    for (int i = 0; i < V::kWidth; ++i) rows[i] = K.rows[shifted.lowBits(i) & 511u];
    V S, Sl, C, Cl, Sh, Shl, Ch, Chl;
    V::loadColumns(rows, 0, S, Sl);
    V::loadColumns(rows, 2, C, Cl);
    V::loadColumns(rows, 4, Sh, Shl);
    V::loadColumns(rows, 6, Ch, Chl);

    // The terms both kernels share.
    const V y2 = yh * yh;
    const V cy = y2 * (V::set1(trig_internal::kC2) + y2 * (V::set1(trig_internal::kC4) + y2 * V::set1(trig_internal::kC6))) - yh * yl;
    const V st = y2 * (V::set1(trig_internal::kS3) + y2 * (V::set1(trig_internal::kS5) + y2 * V::set1(trig_internal::kS7)));
    const V yst = yh * st;
    const V cut = V::set1(134217729.0) * yh;
    const V yhh = cut - (cut - yh);
    const V yhl = yh - yhh;
    const V errScale = V::set1(trig_internal::kSinCosError);

    // A cos y + B sin y, rounded when decided: rowKernel and decide.
    auto kernel = [&](V A, V Al, V Bh, V Bl, V Bhh, V Bhl, V& out) {
        const V p = Bh * yh;
        const V e = (((Bhh * yhh - p) + Bhh * yhl) + Bhl * yhh) + Bhl * yhl;
        const V sh = A + p;
        const V sl = p - (sh - A);
        V l = Al + Bl * yh;
        l = l + Bh * yl;
        l = l + e;
        l = l + sl;
        l = l + Bh * yst;
        l = l + A * cy;
        const V hi = sh + l;
        const V lo = l - (hi - sh);
        const V err = V::abs(hi) * errScale + dy;
        out = hi + (lo - err);
        const V up = hi + (lo + err);
        return V::eq(out, up);
    };
    V even, odd;  // the row's sine-type and cosine-type results
    const auto evenOk = kernel(S, Sl, C, Cl, Ch, Chl, even);
    const auto oddOk = kernel(C, Cl, neg(S), neg(Sl), neg(Sh), neg(Shl), odd);

    // Quadrant n = (k >> 9) & 3: bit 9 of k swaps the two, bit 10 negates
    // the sine, bit 9 xor bit 10 the cosine; a negative x negates the sine.
    const V signBit = V::set1(-0.0);
    const V bit10 = V::shiftBitsLeft(shifted, 53);
    const auto swap = V::topBit(bit9);
    const V sinSign = V::andBits(V::xorBits(bit10, x), signBit);
    const V cosSign = V::andBits(V::xorBits(bit9, bit10), signBit);
    sOut = V::xorBits(V::select(swap, odd, even), sinSign);
    cOut = V::xorBits(V::select(swap, even, odd), cosSign);

    const auto inRange = V::both(V::le(V::set1(0x1p-26), a), V::lt(a, V::set1(6000.0)));
    return V::all(V::both(V::both(evenOk, oddOk), inRange));
}

// atan x in every lane but those in `skip`, atanFirst of trig.cpp (the
// scalar arc tangent's plain-double stage) lane by lane: the same
// operations, so its error analysis covers every lane. False when a lane
// not skipped needs more (then atanLanes below, the second stage): |x|
// below 2^-27 or from 2^53 on, NaN, or a rounding the bound cannot decide.
template <class V, class Mask>
VQB_LANE_INLINE bool atanFirstLanes(V x, Mask skip, V& out) {
    const trig_internal::LaneConstants& K = trig_internal::kLaneConstants;
    const V one = V::set1(1.0);
    const V a = V::abs(x);
    // The row from the bits of a clamped as trig.cpp clamps it (max returns
    // its second operand for NaN, so every lane gets a row).
    const V clamped = V::min(V::max(a, V::set1(K.atanBitsLow)), V::set1(K.atanBitsHigh));
    const V top = V::shiftBitsRight(clamped, K.atanBitsShift);
    const double* rows[V::kWidth];
    const auto base = static_cast<uint32_t>(K.atanBitsBase);
    for (int i = 0; i < V::kWidth; ++i) rows[i] = K.atanBitsRows[top.lowBits(i) - base];
    V c, Th, Tl, E;
    V::loadColumns(rows, 0, c, Th);
    V::loadColumns(rows, 2, Tl, E);
    const V u = (a - c) / (one + a * c);
    const V w = u * u;
    const V q = w * (V::set1(trig_internal::kA3) +
                     w * (V::set1(trig_internal::kA5) +
                          w * (V::set1(trig_internal::kA7) + w * V::set1(trig_internal::kA9))));
    // fastTwoSum(Th, u), the low part, fastTwoSum(s.hi, lo).
    const V sh = Th + u;
    const V sl = u - (sh - Th);
    const V lo = (sl + Tl) + u * q;
    const V vh = sh + lo;
    const V vl = lo - (vh - sh);
    const V err = V::abs(u) * E + vh * V::set1(trig_internal::kAtanFirstRel);
    const V down = vh + (vl - err);
    const V up = vh + (vl + err);
    out = V::xorBits(down, V::andBits(x, V::set1(-0.0)));  // copysign: down is positive
    const auto fine = V::both(V::both(V::eq(down, up), V::le(V::set1(0x1p-27), a)),
                              V::lt(a, V::set1(0x1p53)));
    return V::all(V::either(fine, skip));
}

// atan x in every lane but those in `skip`, atanSecond of trig.cpp (the
// scalar arc tangent's double-double stage) lane by lane (the same
// operations, so its error analysis covers every lane); the
// skipped lanes hold whatever comes out. False when a lane not skipped needs
// more: |x| below 2^-27 or from 2^53 on, NaN, or a rounding the
// double-double cannot decide.
template <class V, class Mask>
VQB_LANE_INLINE bool atanLanes(V x, Mask skip, V& out) {
    const trig_internal::LaneConstants& K = trig_internal::kLaneConstants;
    const V one = V::set1(1.0), big = V::set1(0x1.8p52);
    const V a = V::abs(x);
    const auto inverted = V::lt(one, a);
    const V num = V::min(a, one), den = V::max(a, one);
    const V shifted = (num / den) * V::set1(256.0) + big;  // 1.5 * 2^52 + i
    const V id = shifted - big;
    const V c = id / V::set1(256.0);
    const V split = V::set1(134217729.0);
    // twoProdShort(den, c) and twoProdShort(num, c).
    const V dcut = split * den;
    const V dhh = dcut - (dcut - den), dhl = den - dhh;
    const V cdh = den * c;
    const V cdl = (dhh * c - cdh) + dhl * c;
    const V nh = num - cdh, nl = neg(cdl);
    const V ncut = split * num;
    const V nhh = ncut - (ncut - num), nhl = num - nhh;
    const V cnh = num * c;
    const V cnl = (nhh * c - cnh) + nhl * c;
    // twoSum(den, cn.hi).
    const V dh = den + cnh;
    const V bb = dh - den;
    const V dl = ((den - (dh - bb)) + (cnh - bb)) + cnl;
    // The case's sign rides on the reciprocal: sign * rd is rd or -rd.
    const V signBit = V::set1(-0.0);
    const V rd = one / dh;
    const V srd = V::select(inverted, neg(rd), rd);
    const V uh = nh * rd, suh = nh * srd;
    // twoProd(uh, dh).
    const V ucut = split * uh;
    const V uhh = ucut - (ucut - uh), uhl = uh - uhh;
    const V hcut = split * dh;
    const V dhh2 = hcut - (hcut - dh), dhl2 = dh - dhh2;
    const V udh = uh * dh;
    const V udl = (((uhh * dhh2 - udh) + uhh * dhl2) + uhl * dhh2) + uhl * dhl2;
    const V rem = (((nh - udh) - udl) + nl) - uh * dl;
    const V sul = rem * srd;
    const V u2 = uh * uh;
    const V poly = u2 * (V::set1(trig_internal::kA3) +
                         u2 * (V::set1(trig_internal::kA5) + u2 * V::set1(trig_internal::kA7)));
    const double* rows[V::kWidth];
    // i <= 256 in every lane that counts; the others (skipped, NaN) may hold
    // anything and read row 256.
    for (int i = 0; i < V::kWidth; ++i) {
        const uint32_t row = shifted.lowBits(i) & 511u;
        rows[i] = K.atanRows[row < 257 ? row : 256];
    }
    V T0, T1, T2, T3;
    V::loadColumns(rows, 0, T0, T1);
    V::loadColumns(rows, 2, T2, T3);
    const V Th = V::select(inverted, T2, T0), Tl = V::select(inverted, T3, T1);
    // fastTwoSum(Th, suh), the low part, fastTwoSum(s.hi, lo).
    const V sh = Th + suh;
    const V sl = suh - (sh - Th);
    const V lo = ((sl + Tl) + (sul + sul * (V::set1(3.0) * poly))) + suh * poly;
    const V vh = sh + lo;
    const V vl = lo - (vh - sh);
    const V err = V::abs(vh) * V::set1(trig_internal::kAtanError);
    const V down = vh + (vl - err);
    const V up = vh + (vl + err);
    out = V::xorBits(down, V::andBits(x, signBit));  // copysign: down is positive
    const auto fine = V::both(V::both(V::eq(down, up), V::le(V::set1(0x1p-27), a)),
                              V::lt(a, V::set1(0x1p53)));
    return V::all(V::either(fine, skip));
}

template <class V>
inline int64_t wholeVectors(int64_t n) {
    return n - n % V::kWidth;
}

template <class V>
void radialPlaneLanes(PointD* out, int64_t stride, int64_t first, int64_t n,
                      const batch::RadialPlan& plan, int m) {
    const V step = V::set1(plan.step), a0 = V::set1(plan.a0), off = V::set1(plan.offset[m]);
    const V radius = V::set1(plan.radius[m]), cx = V::set1(plan.cx), cy = V::set1(plan.cy);
    const V width = V::set1(V::kWidth);
    V k = V::iota(static_cast<double>(first));  // whole numbers: exact
    const int64_t whole = wholeVectors<V>(n);
    for (int64_t i = 0; i < whole; i += V::kWidth, k = k + width) {
        const V angle = (k * step + a0) - off;
        V s, c;
        if (sinCosLanes(angle, s, c)) {
            V::storePoints(out + i * stride, stride, cx + radius * c, cy - radius * s);
        } else {
            batch::scalar::radialPlane(out + i * stride, stride, first + i, V::kWidth, plan, m);
        }
    }
    batch::scalar::radialPlane(out + whole * stride, stride, first + whole, n - whole, plan, m);
}

// The planes m = 0 .. period - 1 in blocks of corners, so the points of a
// block are written while its lines are in the cache.
template <class V>
void radialLanes(PointD* out, int64_t first, int64_t count, const batch::RadialPlan& plan) {
    constexpr int64_t kBlock = 256;
    const int period = plan.period;
    for (int64_t b = 0; b < count; b += kBlock) {
        const int64_t n = count - b < kBlock ? count - b : kBlock;
        for (int m = 0; m < period; ++m)
            radialPlaneLanes<V>(out + b * period + m, period, first + b, n, plan, m);
    }
}

// applyBias (spacing.hpp) lane by lane: both moves formed, one selected.
template <class V>
inline V applyBiasLanes(V p, V e) {
    const V zero = V::set1(0.0), hundred = V::set1(100.0);
    if (V::all(V::eq(e, zero))) return p;
    const V back = ((e * p) / hundred) + p;
    const V ahead = (((hundred - p) * e) / hundred) + p;
    return V::select(V::lt(e, zero), back, V::select(V::lt(zero, e), ahead, p));
}

// ellipseArcPoint (evaluators.hpp) lane by lane, stored; false when the
// vector must go through the scalar loop.
template <class V>
VQB_LANE_INLINE bool ellipseLanes(SampleSlot* out, V angle, const batch::EllipseArc& arc) {
    const V r = angle / V::set1(57.29577951308232);
    V s, c;
    if (!sinCosLanes(r, s, c)) return false;
    const V x = V::floor(c * V::set1(arc.rx)) + V::set1(static_cast<double>(arc.centreX));
    const V y = V::set1(static_cast<double>(arc.centreY)) - V::floor(s * V::set1(arc.ry));
    V::storePoints(out, 1, x, y);
    return true;
}

// The lanes' sum of angle - angle: 0 in every lane until an angle is not
// finite (NonFiniteWatch of canonical_nan.hpp, lane by lane).
template <class V>
inline bool anyNotFinite(V watch, double scalarWatch) {
    return !V::all(V::eq(watch, V::set1(0.0))) || scalarWatch != scalarWatch;
}

template <class V>
bool ellipseSegmentLanes(SampleSlot* slots, int32_t count, const batch::EllipseSegment& seg,
                         const batch::EllipseArc& arc) {
    const V start = V::set1(seg.start), span = V::set1(seg.span), hundred = V::set1(100.0);
    const V ustep = V::set1(seg.uniformStep), width = V::set1(V::kWidth);
    V index = V::iota(0), watch = V::set1(0.0);
    double scalarWatch = 0;
    const auto whole = static_cast<int32_t>(wholeVectors<V>(count));
    for (int32_t i = 0; i < whole; i += V::kWidth, index = index + width) {
        const V pos = seg.table ? V::load(seg.table + i) : index * ustep;
        const V p = applyBiasLanes(pos, V::loadStrided(&slots[i].x, 2));
        const V angle = start + ((p * span) / hundred);
        watch = watch + (angle - angle);
        if (!ellipseLanes(slots + i, angle, arc))
            scalarWatch += batch::scalar::ellipseSegment(slots, i, i + V::kWidth, seg, arc);
    }
    scalarWatch += batch::scalar::ellipseSegment(slots, whole, count, seg, arc);
    return anyNotFinite(watch, scalarWatch);
}

template <class V>
bool ellipseWalkLanes(SampleSlot* slots, int32_t count, const batch::EllipseWalk& walk,
                      const batch::EllipseArc& arc) {
    const V start = V::set1(walk.start), width = V::set1(V::kWidth);
    const V unit = V::set1(walk.unit), scale = V::set1(walk.scale), hundred = V::set1(100.0);
    V index = V::iota(0), watch = V::set1(0.0);
    double scalarWatch = 0;
    const auto whole = static_cast<int32_t>(wholeVectors<V>(count));
    for (int32_t i = 0; i < whole; i += V::kWidth, index = index + width) {
        V d = V::set1(0.0);
        if (walk.mode == batch::EllipseWalk::Equal) {
            d = unit * (index + V::loadStrided(&slots[i].x, 2) / hundred);
        } else if (walk.mode == batch::EllipseWalk::Table) {
            d = V::load(walk.table + i) * scale;
        }
        const V angle = walk.reverse ? start - d : start + d;
        watch = watch + (angle - angle);
        if (!ellipseLanes(slots + i, angle, arc))
            scalarWatch += batch::scalar::ellipseWalk(slots, i, i + V::kWidth, walk, arc);
    }
    scalarWatch += batch::scalar::ellipseWalk(slots, whole, count, walk, arc);
    return anyNotFinite(watch, scalarWatch);
}

template <class V>
void sinCosArrayLanes(const double* x, double* s, double* c, int64_t n) {
    const int64_t whole = wholeVectors<V>(n);
    for (int64_t i = 0; i < whole; i += V::kWidth) {
        V vs, vc;
        if (sinCosLanes(V::load(x + i), vs, vc)) {
            vs.store(s + i);
            vc.store(c + i);
        } else {
            batch::scalar::sinCos(x + i, s + i, c + i, V::kWidth);
        }
    }
    batch::scalar::sinCos(x + whole, s + whole, c + whole, n - whole);
}

// The polyline segments' directions: for segment k from p[k] to p[k + 1],
// the cosine and sine of directionAngle(dx, dy) / 57.29577951308232, as
// batch::scalar::directions forms them.
template <class V>
void directionsLanes(const PointD* p, int64_t n, double* cosOut, double* sinOut) {
    const V degrees = V::set1(57.29577951308232), zero = V::set1(0.0);
    const int64_t whole = wholeVectors<V>(n);
    for (int64_t i = 0; i < whole; i += V::kWidth) {
        const V dx = V::loadStrided(&p[i + 1].x, 2) - V::loadStrided(&p[i].x, 2);
        const V dy = V::loadStrided(&p[i + 1].y, 2) - V::loadStrided(&p[i].y, 2);
        const auto vertical = V::eq(dx, zero);
        const V q = dy / dx;
        // Below 2^-27 (a level segment: 0) the arc tangent is q itself.
        const auto tiny = V::lt(V::abs(q), V::set1(0x1p-27));
        V t, s, c;
        const auto skip = V::either(vertical, tiny);
        bool done = atanFirstLanes(q, skip, t) || atanLanes(q, skip, t);
        if (done) {
            t = V::select(tiny, q, t);
            const V a = neg(t) * degrees;
            V angle = V::select(V::lt(dx, zero), a + V::set1(180.0), a);
            angle = V::select(vertical, V::select(V::lt(zero, dy), V::set1(270.0), V::set1(90.0)),
                              angle);
            done = sinCosLanes(angle / degrees, s, c);
        }
        if (done) {
            c.store(cosOut + i);
            s.store(sinOut + i);
        } else {
            batch::scalar::directions(p + i, V::kWidth, cosOut + i, sinOut + i);
        }
    }
    batch::scalar::directions(p + whole, n - whole, cosOut + whole, sinOut + whole);
}

template <class V>
void atanArrayLanes(const double* x, double* out, int64_t n) {
    const int64_t whole = wholeVectors<V>(n);
    const auto none = V::lt(V::set1(1.0), V::set1(0.0));
    for (int64_t i = 0; i < whole; i += V::kWidth) {
        V t;
        const V xi = V::load(x + i);
        if (atanFirstLanes(xi, none, t) || atanLanes(xi, none, t)) {
            t.store(out + i);
        } else {
            batch::scalar::atan(x + i, out + i, V::kWidth);
        }
    }
    batch::scalar::atan(x + whole, out + whole, n - whole);
}

template <class V>
constexpr batch::KernelTable laneKernels() {
    return {radialLanes<V>, ellipseSegmentLanes<V>, ellipseWalkLanes<V>, sinCosArrayLanes<V>,
            directionsLanes<V>, atanArrayLanes<V>};
}

}  // namespace
}  // namespace vqb

#endif
