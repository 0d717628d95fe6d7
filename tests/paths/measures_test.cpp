// Segment length estimates and the point of one Bezier segment at a distance
// along a path.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- Length estimates: the diagonal of the control points' box --------------

struct LengthRow {
    int points;  // 3: getCom1Quad, 4: getCom1Cubic
    PointD p[4];
    double want;
    const char* catches;
};

double lengthOf(const LengthRow& r) {
    return r.points == 3 ? getCom1Quad(r.p[0], r.p[1], r.p[2])
                         : getCom1Cubic(r.p[0], r.p[1], r.p[2], r.p[3]);
}

TEST(SegmentLength, DiagonalOfControlBox) {
    const LengthRow rows[] = {
        {3, {{0, 0}, {3, 4}, {3, 0}, {}}, 5, "the quadratic's box: width 3 from p1/p2, height 4 from p1"},
        {3, {{0, 0}, {6, -8}, {0, 0}, {}}, 10,
         "measuring the chord p0..p2 (0 here) instead of the box"},
        {3, {{5, 7}, {-3, 7}, {2, 7}}, 8, "points on one horizontal line give their x extent"},
        {3, {{-4, 9}, {-4, 9}, {-4, 9}}, 0, "coincident points give 0"},
        {4, {{0, 0}, {1, 0}, {2, 0}, {3, 8}}, std::sqrt(73.0),
         "the cubic's height must include the fourth point's y"},
        {4, {{0, 0}, {0, 0}, {0, 0}, {-3, 4}}, 5,
         "the cubic's width must include the fourth point's x (min side)"},
        {4, {{0, 0}, {6, 8}, {-6, -8}, {0, 0}}, 20,
         "the extremes sit at the inner controls, not at the ends"},
        {4, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, std::sqrt(200.0), "square box 10 x 10"},
        {4, {{1.5, 1.5}, {1.5, 1.5}, {1.5, 1.5}, {1.5, 1.5}}, 0, "coincident cubic gives 0"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        const double got = lengthOf(r);
        EXPECT_LE(ulpDistance(got, r.want), 4u) << got << " want " << r.want;
    }
}

// The estimate depends on the box alone, so any order of the same points gives
// the same bits.
TEST(SegmentLength, OrderOfControlPointsDoesNotMatter) {
    std::array<PointD, 4> c = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
    const double first = getCom1Cubic(c[0], c[1], c[2], c[3]);
    EXPECT_LE(ulpDistance(first, std::sqrt(200.0)), 4u);
    auto less = [](const PointD& a, const PointD& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    };
    std::sort(c.begin(), c.end(), less);
    int orders = 0;
    do {
        ++orders;
        EXPECT_TRUE(sameBits(first, getCom1Cubic(c[0], c[1], c[2], c[3])))
            << c[0] << c[1] << c[2] << c[3];
    } while (std::next_permutation(c.begin(), c.end(), less));
    EXPECT_EQ(24, orders);

    std::array<PointD, 3> q = {{{0, 0}, {3, 0}, {3, 4}}};
    std::sort(q.begin(), q.end(), less);
    do {
        EXPECT_TRUE(sameBits(5.0, getCom1Quad(q[0], q[1], q[2]))) << q[0] << q[1] << q[2];
    } while (std::next_permutation(q.begin(), q.end(), less));
}

// ---- Point at a path position -------------------------------------------------

// tol 0: compare bits (the steps are exact there); otherwise an absolute
// tolerance around the curve's exact value, for parameters like 0.56 that have
// no exact double.
struct PointRow {
    double position, segmentEnd, segmentLength;
    PointD want;
    double tol;
    const char* catches;
};

void expectPoint(PointD got, const PointRow& r) {
    if (r.tol == 0) {
        EXPECT_TRUE(sameBits(got, r.want)) << got << " want " << r.want;
    } else {
        EXPECT_NEAR(got.x, r.want.x, r.tol) << got;
        EXPECT_NEAR(got.y, r.want.y, r.tol) << got;
    }
}

// The quadratic (0,0) (50,100) (100,0) is (100u, 200u(1 - u)) at parameter u.
const PointD kQ0 = {0, 0}, kQ1 = {50, 100}, kQ2 = {100, 0};

TEST(GetQPoint, WholePercentOfSegment) {
    const PointRow rows[] = {
        {5, 10, 10, {50, 50}, 0, "the worked case: half way gives parameter 0.5"},
        {105, 110, 10, {50, 50}, 0, "ignoring the segment's start (segmentEnd - segmentLength)"},
        {10.9, 100, 100, {10, 18}, 0, "rounding 10.9 up to 11 instead of truncating to 10"},
        {57, 100, 100, {56, 49.28}, 1e-12,
         "dividing before multiplying: (57 / 100) x 100 is 56.99999999999999, so 56"},
        {0, 10, 10, {0, 0}, 0, "the segment's start gives p0"},
        {30, 30, 10, {100, 0}, 0, "the segment's end gives percentage 100, the end point"},
        {-0.05, 10, 10, {0, 0}, 0, "-0.5 % must truncate toward zero to 0, not floor to -1"},
        {-0.15, 10, 10, {-1, -2.02}, 1e-12,
         "-1.5 % truncates to -1: the curve extrapolated to u = -0.01, not clamped"},
        {25, 10, 10, {250, -750}, 0, "250 % extrapolates beyond the end, not clamped"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        expectPoint(getQPoint(r.position, r.segmentEnd, r.segmentLength, kQ0, kQ1, kQ2), r);
    }
}

// The cubic (0,0) (0,100) (100,100) (100,0): at 25 % it is (15.625, 56.25),
// at 50 % (50, 75), both exact in doubles.
const PointD kC0 = {0, 0}, kC1 = {0, 100}, kC2 = {100, 100}, kC3 = {100, 0};

TEST(GetCPoint, WholePercentOfSegment) {
    const PointRow rows[] = {
        {25, 100, 100, {15.625, 56.25}, 0, "a quarter of the way"},
        {225, 300, 100, {15.625, 56.25}, 0, "ignoring the segment's start at 200"},
        {250.9, 300, 100, {50, 75}, 0, "50.9 % must truncate to 50"},
        {400, 400, 100, {100, 0}, 0, "the segment's end gives p3"},
        {199.5, 300, 100, {0, 0}, 0, "-0.5 % truncates toward zero to p0"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        expectPoint(getCPoint(r.position, r.segmentEnd, r.segmentLength, kC0, kC1, kC2, kC3), r);
    }
}

// A segment of length 0 has no percentage: the point is p0, whatever the
// position (x / 0 would otherwise truncate to an int limit). A NaN percentage
// truncates to 0, which is p0 as well.
TEST(PointAtPosition, ZeroLengthOrNaNGivesStart) {
    const PointD p0 = {7, -3};
    const struct {
        double position, segmentEnd, segmentLength;
        const char* catches;
    } rows[] = {
        {5, 10, 0, "(5 - 10) / 0 is -inf: must not become the INT32_MIN point"},
        {15, 10, 0, "(15 - 10) / 0 is +inf: must not become the INT32_MAX point"},
        {10, 10, 0, "0 / 0 is NaN"},
        {kNaN, 10, 5, "a NaN position truncates to 0"},
        {3, kNaN, 5, "a NaN segment end truncates to 0"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        EXPECT_TRUE(sameBits(p0, getQPoint(r.position, r.segmentEnd, r.segmentLength, p0,
                                           {20, 40}, {60, 0})));
        EXPECT_TRUE(sameBits(p0, getCPoint(r.position, r.segmentEnd, r.segmentLength, p0,
                                           {20, 40}, {60, 0}, {90, 90})));
    }
}

// A percentage beyond the int range saturates at the int limits. On the
// straight quadratic (0,0) (50,0) (100,0) the point at t % is (t, 0), so the
// result shows which int the percentage became.
TEST(GetQPoint, HugePercentageSaturates) {
    const PointD a = {0, 0}, b = {50, 0}, c = {100, 0};
    const struct {
        double position;
        double wantX;
        const char* catches;
    } rows[] = {
        {1e12, 2147483647.0, "above the range: INT32_MAX, not a wrapped or undefined int"},
        {kInf, 2147483647.0, "+inf: INT32_MAX"},
        {-1e12, -2147483648.0, "below the range: INT32_MIN"},
        {-kInf, -2147483648.0, "-inf: INT32_MIN"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        const PointD got = getQPoint(r.position, 100, 100, a, b, c);
        EXPECT_NEAR(got.x, r.wantX, 1e-6 * 2147483648.0) << got;
        EXPECT_EQ(0.0, got.y) << got;
    }
}

}  // namespace
