// The four stepped plotters: equal and accelerated walks, the step-fraction
// bias, whole percentages, floored ellipse points, refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "boundaries.hpp"
#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

// Passed in every never-read position: a plotter that reads it as a count or
// a coordinate gives visibly wrong output (a negative count writes nothing).
constexpr int32_t kIgnored = -77;

// Each point of a walk that must come out bit for bit.
void expectPoints(Slots& s, size_t n, const PointD* want) {
    for (size_t i = 0; i < n; ++i) {
        EXPECT_TRUE(sameBits(s[i], want[i])) << "entry " << i << " " << s[i] << " want " << want[i];
    }
    EXPECT_TRUE(s.canaryIntact()) << "written past the " << n << " documented entries";
}

// ---- plotStraightPoints ----------------------------------------------------

struct StraightRow {
    int32_t count, accelerate, includeFirst, includeLast;
    size_t written;
    PointD want[4];
    const char* catches;
};

// The line (0, 0) to (100, 50).
const StraightRow kStraightRows[] = {
    {4, 0, 1, 1, 4, {{0, 0}, {25, 12.5}, {50, 25}, {75, 37.5}}, "dividing by count - 1, so the end point is visited"},
    {4, 1, 1, 1, 4, {{0, 0}, {10, 5}, {30, 15}, {60, 30}}, "accelerated table scaled to T(count - 1) instead of T(count)"},
    {4, 0, 0, 0, 2, {{25, 12.5}, {50, 25}}, "gaps left where the skipped first point would go"},
    {4, 0, 1, 0, 3, {{0, 0}, {25, 12.5}, {50, 25}}, "includeLast ignored"},
    {4, 0, 0, 1, 3, {{25, 12.5}, {50, 25}, {75, 37.5}}, "includeFirst ignored"},
    {4, 1, 0, 1, 3, {{10, 5}, {30, 15}, {60, 30}}, "include flags ignored in the accelerated walk"},
    {2, 1, 1, 1, 2, {{0, 0}, {100.0 / 3, 50.0 / 3}}, "accelerated count 2 not stopping at T(1) / T(2) of the way"},
    {2, 0, 0, 0, 0, {}, "count 2 without either end writing a point"},
    {1, 0, 1, 1, 1, {{0, 0}}, "count 1 with both flags writing its point twice"},
    {1, 1, 1, 0, 1, {{0, 0}}, "accelerated count 1 dropping its only point"},
    {1, 0, 0, 1, 0, {}, "count 1 point taken as the last step (only includeFirst decides)"},
};

TEST(PlotStraightPoints, IncludeFlagsAndPositions) {
    for (const auto& r : kStraightRows) {
        SCOPED_TRACE(r.catches);
        Slots s(r.written);
        ASSERT_EQ(1, plotStraightPoints(s.data(), kIgnored, 0, 0, 100, 50, r.count, r.accelerate,
                                        r.includeFirst, r.includeLast));
        expectPoints(s, r.written, r.want);
    }
}

TEST(PlotStraightPoints, ExtremeIntsFormExactDifferences) {
    // dx = INT32_MAX - INT32_MIN = 2^32 - 1 and dy its negative; in 32-bit
    // arithmetic both wrap to -1 and 1.
    Slots eq(2);
    ASSERT_EQ(1, plotStraightPoints(eq.data(), kIgnored, INT32_MIN, INT32_MAX, INT32_MAX,
                                    INT32_MIN, 2, 0, 1, 1));
    const PointD wantEq[2] = {{-2147483648.0, 2147483647.0}, {-0.5, -0.5}};
    expectPoints(eq, 2, wantEq);

    // Accelerated: factor (2^32 - 1) / 3 = 1431655765, exact.
    Slots acc(2);
    ASSERT_EQ(1, plotStraightPoints(acc.data(), kIgnored, INT32_MIN, INT32_MAX, INT32_MAX,
                                    INT32_MIN, 2, 1, 1, 1));
    const PointD wantAcc[2] = {{-2147483648.0, 2147483647.0}, {-715827883.0, 715827882.0}};
    expectPoints(acc, 2, wantAcc);
}

TEST(PlotStraightPoints, AcceleratedTableBeyondIntRange) {
    // 65536 steps: T(65536) = 2^31 + 32768 no longer fits an int. With
    // dx = 2^31 + 32768 the factor is exactly 1, so point i is INT32_MIN + T(i).
    const int32_t count = 65536;
    Slots s(count);
    ASSERT_EQ(1, plotStraightPoints(s.data(), kIgnored, INT32_MIN, 0, 32768, 0, count, 1, 1, 1));
    EXPECT_TRUE(sameBits(s[0], PointD{-2147483648.0, 0}));
    EXPECT_TRUE(sameBits(s[1], PointD{-2147483647.0, 0}));
    EXPECT_TRUE(sameBits(s[2], PointD{-2147483645.0, 0}));
    // T(65535) = 2147450880.
    EXPECT_TRUE(sameBits(s[65535], PointD{-32768.0, 0})) << s[65535];
    EXPECT_TRUE(s.canaryIntact());
}

// ---- plotQuadPoints / plotCubicPoints ----------------------------------------

struct CurveRow {
    int32_t count, accelerate;
    double bias[4];
    PointD want[4];
    const char* catches;
};

// Quadratic (0, 0), (50, 100), (100, 0): every point below is exact in doubles.
const CurveRow kQuadRows[] = {
    {4, 0, {0, 0, 0, 0}, {{0, 0}, {25, 37.5}, {50, 50}, {75, 37.5}}, "steps of 100 / (count - 1), or the end visited"},
    {4, 0, {200, 0, -100, 100}, {{50, 50}, {25, 37.5}, {25, 37.5}, {100, 0}}, "bias applied by the sampler rule instead of as a step fraction"},
    {4, 1, {50, 50, 50, 50}, {{0, 0}, {16, 26.88}, {50, 50}, {100, 0}}, "biases read by the accelerated walk"},
    {2, 1, {0, 0}, {{0, 0}, {100, 0}}, "accelerated walk not ending on the end point"},
    {1, 1, {0}, {{0, 0}}, "accelerated count 1 at a not-a-number position"},
    {1, 0, {0}, {{0, 0}}, "count 1 not at the start"},
};

TEST(PlotQuadPoints, WorkedWalks) {
    for (const auto& r : kQuadRows) {
        SCOPED_TRACE(r.catches);
        const size_t n = static_cast<size_t>(r.count);
        Slots s(n);
        for (size_t i = 0; i < n; ++i) s.setBias(i, r.bias[i]);
        ASSERT_EQ(1, plotQuadPoints(s.data(), kIgnored, 0, 0, 50, 100, 100, 0, r.count, r.accelerate));
        for (size_t i = 0; i < n; ++i) {
            // 16 percent is 0.16, which no double holds: that point is checked
            // against the exact curve value within a few units of the last place.
            const bool inexact = r.want[i].x == 16;
            if (inexact) {
                EXPECT_NEAR(s[i].x, 16, 1e-12);
                EXPECT_NEAR(s[i].y, 26.88, 1e-12);
            } else {
                EXPECT_TRUE(sameBits(s[i], r.want[i])) << "entry " << i << " " << s[i];
            }
        }
        EXPECT_TRUE(s.canaryIntact());
    }
}

// Cubic (0, 0), (0, 100), (100, 100), (100, 0).
const CurveRow kCubicRows[] = {
    {4, 0, {0, 0, 0, 0}, {{0, 0}, {15.625, 56.25}, {50, 75}, {84.375, 56.25}}, "coefficients of the cubic mixed up"},
    {4, 0, {0, -100, 100, 0}, {{0, 0}, {0, 0}, {84.375, 56.25}, {84.375, 56.25}}, "bias applied by the sampler rule instead of as a step fraction"},
    {2, 1, {0, 0}, {{0, 0}, {100, 0}}, "accelerated walk not ending on the end point"},
    {1, 1, {0}, {{0, 0}}, "accelerated count 1 at a not-a-number position"},
};

TEST(PlotCubicPoints, WorkedWalks) {
    for (const auto& r : kCubicRows) {
        SCOPED_TRACE(r.catches);
        const size_t n = static_cast<size_t>(r.count);
        Slots s(n);
        for (size_t i = 0; i < n; ++i) s.setBias(i, r.bias[i]);
        ASSERT_EQ(1, plotCubicPoints(s.data(), kIgnored, 0, 0, 0, 100, 100, 100, 100, 0, r.count,
                                     r.accelerate));
        expectPoints(s, n, r.want);
    }
}

TEST(PlotCubicPoints, AcceleratedFourSteps) {
    // Percentages 0, 16, 50, 100; at t = 0.16 the point is (6.8608, 40.32).
    Slots s(4);
    ASSERT_EQ(1, plotCubicPoints(s.data(), kIgnored, 0, 0, 0, 100, 100, 100, 100, 0, 4, 1));
    EXPECT_TRUE(sameBits(s[0], PointD{0, 0}));
    EXPECT_NEAR(s[1].x, 6.8608, 1e-12);
    EXPECT_NEAR(s[1].y, 40.32, 1e-12);
    EXPECT_TRUE(sameBits(s[2], PointD{50, 75}));
    EXPECT_TRUE(sameBits(s[3], PointD{100, 0}));
    EXPECT_TRUE(s.canaryIntact());
}

// Which whole percentage each point is evaluated at. On the quadratic
// (0, 0), (50, 0), (100, 0) a point's x is 100 u, and on the cubic
// (0, 0), (100, 0), (200, 0), (300, 0) it is 300 u; y is 0 on both. A
// percentage one off moves x by 1 or 3, far beyond the tolerance.
struct PercentRow {
    int32_t count, accelerate;
    std::vector<double> bias;
    std::vector<int> percent;
    const char* catches;
};

TEST(SteppedCurves, WholePercentages) {
    std::vector<int> twoHundred;
    for (int i = 0; i < 200; ++i) twoHundred.push_back(i / 2);
    const PercentRow rows[] = {
        {4, 1, {}, {0, 16, 50, 100}, "rounding 16.67 instead of truncating"},
        {10, 1, {}, {0, 2, 6, 13, 22, 33, 46, 62, 80, 100}, "accelerated table of count instead of count - 1 steps"},
        {4, 0, {-50, 50, 0, 0}, {-12, 37, 50, 75}, "flooring -12.5 instead of truncating toward zero"},
        {3, 0, {}, {0, 33, 66}, "rounding 66.67 up"},
        {200, 0, {}, twoHundred, "more than 100 equal steps not repeating percentages"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        const size_t n = static_cast<size_t>(r.count);
        Slots q(n), c(n);
        for (size_t i = 0; i < r.bias.size(); ++i) {
            q.setBias(i, r.bias[i]);
            c.setBias(i, r.bias[i]);
        }
        ASSERT_EQ(1, plotQuadPoints(q.data(), kIgnored, 0, 0, 50, 0, 100, 0, r.count, r.accelerate));
        ASSERT_EQ(1, plotCubicPoints(c.data(), kIgnored, 0, 0, 100, 0, 200, 0, 300, 0, r.count,
                                     r.accelerate));
        for (size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(q[i].x, r.percent[i], 1e-9) << "quad entry " << i;
            EXPECT_EQ(0.0, q[i].y) << "quad entry " << i;
            EXPECT_NEAR(c[i].x, 3.0 * r.percent[i], 1e-9) << "cubic entry " << i;
            EXPECT_EQ(0.0, c[i].y) << "cubic entry " << i;
        }
        EXPECT_TRUE(q.canaryIntact());
        EXPECT_TRUE(c.canaryIntact());
    }
}

TEST(PlotQuadPoints, CoordinateDifferencesFormedExactly) {
    // end.x - start.x = 2^32 - 1; at 50 percent x = 2147483647.5 / 2 - 2^31.
    // A 32-bit difference (-1) would give -2147483648.25.
    Slots s(2);
    ASSERT_EQ(1, plotQuadPoints(s.data(), kIgnored, INT32_MIN, 0, INT32_MIN, 0, INT32_MAX, 0, 2, 0));
    EXPECT_TRUE(sameBits(s[0], PointD{-2147483648.0, 0}));
    EXPECT_TRUE(sameBits(s[1], PointD{-1073741824.25, 0})) << s[1];
    EXPECT_TRUE(s.canaryIntact());
}

// ---- plotEllipsePoints ---------------------------------------------------------

struct EllipseRow {
    int32_t startAngle, count, accelerate, reverse;
    float stepAngle;
    int32_t sweep;
    double bias[5];
    PointD want[5];
    const char* catches;
};

// radiusX 100, radiusY 50: the ellipse in the box (0, 0) to (200, 100). The
// unused one of stepAngle and sweep is set to a value that would show.
const EllipseRow kEllipseRows[] = {
    {0, 5, 0, 0, 90.0f, 999, {}, {{200, 50}, {100, 0}, {0, 50}, {99, 100}, {200, 51}}, "rounding instead of flooring at 270 and 360 degrees"},
    {0, 5, 0, 1, 90.0f, 999, {}, {{200, 50}, {100, 100}, {0, 51}, {99, 0}, {200, 50}}, "reverse ignored"},
    {0, 2, 0, 0, 90.0f, 999, {100, -50}, {{100, 0}, {170, 15}}, "bias ignored, or applied by the sampler rule"},
    {0, 4, 1, 0, 7.0f, 90, {50, 50, 50, 50}, {{200, 50}, {196, 38}, {170, 15}, {100, 0}}, "accelerated angles taken from stepAngle or shifted by the biases"},
    {90, 4, 1, 1, 7.0f, 90, {}, {{100, 0}, {125, 2}, {170, 15}, {200, 50}}, "reverse ignored in the accelerated walk"},
    {90, 3, 1, 0, 7.0f, 0, {}, {{100, 0}, {100, 0}, {100, 0}}, "sweep 0 dividing 0 by 0 (not-a-number points)"},
    {180, 1, 1, 0, 7.0f, 90, {}, {{0, 50}}, "accelerated count 1 at a not-a-number angle"},
};

TEST(PlotEllipsePoints, WorkedWalks) {
    for (const auto& r : kEllipseRows) {
        SCOPED_TRACE(r.catches);
        const size_t n = static_cast<size_t>(r.count);
        for (int round = 0; round < 2; ++round) {  // a fresh array each time: same bits
            Slots s(n);
            for (size_t i = 0; i < n; ++i) s.setBias(i, r.bias[i]);
            ASSERT_EQ(1, plotEllipsePoints(s.data(), kIgnored, 100, 50, r.startAngle, kIgnored,
                                           r.count, kIgnored, r.accelerate, r.reverse, r.stepAngle,
                                           r.sweep));
            expectPoints(s, n, r.want);
        }
    }
}

TEST(PlotEllipsePoints, AcceleratedEndCarriesTheScaleRounding) {
    // sweep 30 in 11 points ends at 30.000000000000004 degrees: sin times 50
    // is a hair above 25, so y = 50 - 25. Exactly 30 degrees would give 26.
    Slots s(11);
    ASSERT_EQ(1, plotEllipsePoints(s.data(), kIgnored, 100, 50, 0, kIgnored, 11, kIgnored, 1, 0,
                                   0.0f, 30));
    EXPECT_TRUE(sameBits(s[0], PointD{200, 50}));
    EXPECT_TRUE(sameBits(s[10], PointD{186, 25})) << s[10];
    EXPECT_TRUE(s.canaryIntact());
}

TEST(PlotEllipsePoints, StepAngleIsAFloatWidened) {
    // A bias of 10^8 percent puts slot 0 at 10^6 steps. 0.1f is
    // 0.10000000149011612, so the angle is 100000.00149011612 degrees
    // (280.0015 after whole turns), and on radius 100000 x = 100000 +
    // floor(17367.38). Reading the step as the double 0.1 gives x = 117364.
    Slots s(1);
    s.setBias(0, 1e8);
    ASSERT_EQ(1, plotEllipsePoints(s.data(), kIgnored, 100000, 100000, 0, kIgnored, 1, kIgnored, 0,
                                   0, 0.1f, 0));
    EXPECT_TRUE(sameBits(s[0], PointD{117367, 198481})) << s[0];
    EXPECT_TRUE(s.canaryIntact());
}

// ---- counts of 0 and below, refused tables ----------------------------------------

// Every boundary row that writes nothing (an empty walk or a refused table),
// on four slots with a bias set: any write shows, and so does a result other
// than the row's.
int callQuad(PointD* p, int32_t count, int32_t accelerate) {
    return plotQuadPoints(p, kIgnored, 0, 0, 50, 100, 100, 0, count, accelerate);
}
int callCubic(PointD* p, int32_t count, int32_t accelerate) {
    return plotCubicPoints(p, kIgnored, 0, 0, 0, 100, 100, 100, 100, 0, count, accelerate);
}
int callEllipse(PointD* p, int32_t count, int32_t accelerate) {
    return plotEllipsePoints(p, kIgnored, 100, 50, 0, kIgnored, count, kIgnored, accelerate, 0,
                             90.0f, 90);
}

template <class Call>
void expectUntouched(const char* catches, int32_t count, int32_t accelerate, int expected,
                     Call call) {
    SCOPED_TRACE(catches);
    SCOPED_TRACE(::testing::Message() << "count " << count << " accelerate " << accelerate);
    Slots s(4);
    s.setBias(0, 50);
    const auto before = s.bytes();
    EXPECT_EQ(expected, call(s.data()));
    EXPECT_TRUE(before == s.bytes()) << "array written";
}

TEST(SteppedPlotters, EmptyAndRefusedWalksWriteNothing) {
    {
        SCOPED_TRACE("plotStraightPoints");
        for (const auto& r : kStraightWalkBoundaries) {
            if (r.written != 0) continue;
            expectUntouched(r.catches, r.count, r.accelerate, r.result, [&r](PointD* p) {
                return plotStraightPoints(p, kIgnored, 0, 0, 100, 50, r.count, r.accelerate,
                                          r.includeFirst, r.includeLast);
            });
        }
    }
    const struct {
        const char* name;
        int (*call)(PointD*, int32_t, int32_t);
    } walks[] = {{"plotQuadPoints", callQuad},
                 {"plotCubicPoints", callCubic},
                 {"plotEllipsePoints", callEllipse}};
    for (const auto& w : walks) {
        SCOPED_TRACE(w.name);
        for (const auto& r : kCurveWalkBoundaries) {
            if (r.written != 0) continue;
            expectUntouched(r.catches, r.count, r.accelerate, r.result,
                            [&](PointD* p) { return w.call(p, r.count, r.accelerate); });
        }
    }
}

}  // namespace
