// getCom1Quad, getCom1Cubic, getQPoint and getCPoint on fuzzed doubles: every
// NaN they return is the canonical one.
// Input: selector (1 byte), position, segmentEnd, segmentLength, then four
// points (all doubles).
#include "fuzz_support.hpp"

using namespace vqbfuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 4;
    const double position = in.f64(), segmentEnd = in.f64(), segmentLength = in.f64();
    // All four points are read for every selector, so a given byte means the same coordinate in
    // each case, though the quadratic calls leave p3 unused.
    const PointD p0 = in.point(), p1 = in.point(), p2 = in.point(), p3 = in.point();
    const bool anyNaN = hasNaN(p0) || hasNaN(p1) || hasNaN(p2) || hasNaN(p3);

    switch (which) {
        case 0: {
            const double l = getCom1Quad(p0, p1, p2);
            // Bits are compared because == would fail on two equal NaNs and would take -0.0 for
            // 0.0.
            VQB_FUZZ_CHECK(sameBits(l, getCom1Quad(p0, p1, p2)));
            VQB_FUZZ_CHECK(canonicalNaN(l));
            // Written as a negation so that a NaN passes: l >= 0 would be false for it.
            VQB_FUZZ_CHECK(!(l < 0));  // a diagonal
            // The estimate depends only on the box, whatever the order.
            if (!anyNaN) {
                VQB_FUZZ_CHECK(sameBits(l, getCom1Quad(p2, p0, p1)));
                VQB_FUZZ_CHECK(sameBits(l, getCom1Quad(p1, p2, p0)));
            }
            break;
        }
        case 1: {
            const double l = getCom1Cubic(p0, p1, p2, p3);
            VQB_FUZZ_CHECK(sameBits(l, getCom1Cubic(p0, p1, p2, p3)));
            VQB_FUZZ_CHECK(canonicalNaN(l));
            VQB_FUZZ_CHECK(!(l < 0));
            if (!anyNaN) {
                // The first order is a rotation; the second keeps p2 in third place and moves the
                // other three, so it is not one.
                VQB_FUZZ_CHECK(sameBits(l, getCom1Cubic(p3, p0, p1, p2)));
                VQB_FUZZ_CHECK(sameBits(l, getCom1Cubic(p1, p3, p2, p0)));
            }
            break;
        }
        case 2: {
            const PointD q = getQPoint(position, segmentEnd, segmentLength, p0, p1, p2);
            VQB_FUZZ_CHECK(sameBits(q, getQPoint(position, segmentEnd, segmentLength, p0, p1, p2)));
            VQB_FUZZ_CHECK(canonicalNaN(q));
            // With length 0 the result is the start point, whatever position and segmentEnd hold,
            // NaN included. The test also matches -0.0, while a NaN length skips it. A NaN
            // coordinate of p0 is expected back in canonical form, not with its own bits.
            if (segmentLength == 0) VQB_FUZZ_CHECK(sameBits(q, canonicalNaNs(p0)));
            break;
        }
        // Selector remainder 3, such as byte 7: the cubic counterpart, which also gives p0 at
        // length 0.
        default: {
            const PointD q = getCPoint(position, segmentEnd, segmentLength, p0, p1, p2, p3);
            VQB_FUZZ_CHECK(
                sameBits(q, getCPoint(position, segmentEnd, segmentLength, p0, p1, p2, p3)));
            VQB_FUZZ_CHECK(canonicalNaN(q));
            if (segmentLength == 0) VQB_FUZZ_CHECK(sameBits(q, canonicalNaNs(p0)));
            break;
        }
    }
    return 0;
}
