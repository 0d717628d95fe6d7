// The rectangle perimeter walk: side spans by angle, both directions, the
// one 360 taken off, points written per span, degenerate rectangles, refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "boundaries.hpp"
#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

constexpr int32_t kIgnored = -77;

int walk(PointD* p, int32_t width, int32_t height, int32_t step, int32_t from, int32_t to,
         int32_t clockwise) {
    return plotRectanglePoints(p, kIgnored, kIgnored, kIgnored, width, height, step, from, to,
                               kIgnored, kIgnored, clockwise);
}

// The side spans come out of atan. With the library's own correctly rounded
// arc tangent every bit of a point is fixed, on every platform, and the points
// are compared bit for bit. A build on the platform's atan (VQB_PLATFORM_TRIG)
// compares within the few units in the last place its atan may be off.
#if VQB_PLATFORM_TRIG
bool samePoint(PointD got, PointD want) { return closeTo(got, want); }
#else
bool samePoint(PointD got, PointD want) { return sameBits(got, want); }
#endif

// 200 x 100, by hand from the correctly rounded atan(2) = 1.1071487177940904:
// H = atan(100 / 50) * 180 / pi * 2 degrees per horizontal side, V = (360 -
// 2 H) / 2 per vertical side, sx = 200 / H and sy = 100 / V units per degree.
// H + V is exactly 180, and H + V + H is 306.86989764584405.
constexpr double kH = 126.86989764584402;
constexpr double kV = 53.13010235415598;
constexpr double kSx = 1.5764180764005808;
constexpr double kSy = 1.882172169242541;

// The worked case gives its points to four decimals; each exact point below
// is the side formula of its angle, written out by hand, and is checked
// against those figures too.
constexpr double k4 = 5.1e-5;

struct AngleRow {
    int angle;
    PointD clockwise, counterClockwise;            // the worked figures
    PointD exactClockwise, exactCounterClockwise;  // the side formulas
};
// clang-format off
const AngleRow kWorked[] = {
    {0, {0, 0}, {0, 0}, {0 * kSx, 0}, {0, 0 * kSy}},
    {10, {15.7642, 0}, {0, 18.8217}, {10 * kSx, 0}, {0, 10 * kSy}},
    {50, {78.8209, 0}, {0, 94.1086}, {50 * kSx, 0}, {0, 50 * kSy}},
    {60, {94.5851, 0}, {10.8298, 100}, {60 * kSx, 0}, {(60 - kV) * kSx, 100}},
    {120, {189.1702, 0}, {105.4149, 100}, {120 * kSx, 0}, {(120 - kV) * kSx, 100}},
    {130, {200, 5.8914}, {121.1791, 100}, {200, (130 - kH) * kSy}, {(130 - kV) * kSx, 100}},
    // 180 is not below H + V: the next side, at its start.
    {180, {200, 100}, {200, 100}, {200 - ((180 - kH) - kV) * kSx, 100},
     {200, 100 - ((180 - kH) - kV) * kSy}},
    {190, {184.2358, 100}, {200, 81.1783}, {200 - ((190 - kH) - kV) * kSx, 100},
     {200, 100 - ((190 - kH) - kV) * kSy}},
    {230, {121.1791, 100}, {200, 5.8914}, {200 - ((230 - kH) - kV) * kSx, 100},
     {200, 100 - ((230 - kH) - kV) * kSy}},
    {240, {105.4149, 100}, {189.1702, 0}, {200 - ((240 - kH) - kV) * kSx, 100},
     {200 - (((240 - kH) - kV) - kV) * kSx, 0}},
    {300, {10.8298, 100}, {94.5851, 0}, {200 - ((300 - kH) - kV) * kSx, 100},
     {200 - (((300 - kH) - kV) - kV) * kSx, 0}},
    {310, {0, 94.1086}, {78.8209, 0}, {0, 100 - (((310 - kH) - kV) - kH) * kSy},
     {200 - (((310 - kH) - kV) - kV) * kSx, 0}},
    {350, {0, 18.8217}, {15.7642, 0}, {0, 100 - (((350 - kH) - kV) - kH) * kSy},
     {200 - (((350 - kH) - kV) - kV) * kSx, 0}},
    {360, {0, 0}, {0, 0}, {0, 100 - (((360 - kH) - kV) - kH) * kSy},
     {200 - (((360 - kH) - kV) - kV) * kSx, 0}},
};
// clang-format on

// The constants are what their formulas give, and the hand points agree with
// the worked figures: the expectations below cannot be off themselves.
TEST(PlotRectanglePoints, HandConstantsAgree) {
    EXPECT_TRUE(sameBits(kV, (360 - 2 * kH) / 2));
    EXPECT_TRUE(sameBits(kSx, 200 / kH));
    EXPECT_TRUE(sameBits(kSy, 100 / kV));
    EXPECT_TRUE(sameBits(180.0, kH + kV));
    for (const auto& r : kWorked) {
        SCOPED_TRACE(r.angle);
        EXPECT_NEAR(r.exactClockwise.x, r.clockwise.x, k4);
        EXPECT_NEAR(r.exactClockwise.y, r.clockwise.y, k4);
        EXPECT_NEAR(r.exactCounterClockwise.x, r.counterClockwise.x, k4);
        EXPECT_NEAR(r.exactCounterClockwise.y, r.counterClockwise.y, k4);
    }
}

TEST(PlotRectanglePoints, WorkedFullTurn) {
    for (int32_t clockwise : {1, 0}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        Slots s(37);
        ASSERT_EQ(1, walk(s.data(), 200, 100, 10, 0, 360, clockwise));
        EXPECT_TRUE(s.canaryIntact()) << "more than 37 points for 0 to 360 by 10";
        for (const auto& r : kWorked) {
            const PointD want = clockwise ? r.exactClockwise : r.exactCounterClockwise;
            const PointD got = s[static_cast<size_t>(r.angle / 10)];
            EXPECT_TRUE(samePoint(got, want))
                << "angle " << r.angle << " " << got << " want " << want;
        }
        // Every point, listed or not, lies on the perimeter: a side formula
        // applied on the wrong side leaves it.
        for (size_t i = 0; i < 37; ++i) {
            const PointD p = s[i];
            const bool onVertical = std::fabs(p.x) < 1e-9 || std::fabs(p.x - 200) < 1e-9;
            const bool onHorizontal = std::fabs(p.y) < 1e-9 || std::fabs(p.y - 100) < 1e-9;
            EXPECT_TRUE(onVertical || onHorizontal) << "angle " << i * 10 << " " << p;
            EXPECT_TRUE(p.x >= -1e-9 && p.x <= 200 + 1e-9 && p.y >= -1e-9 && p.y <= 100 + 1e-9)
                << "angle " << i * 10 << " " << p;
        }
        // The same call again gives the same bits.
        Slots again(37);
        ASSERT_EQ(1, walk(again.data(), 200, 100, 10, 0, 360, clockwise));
        EXPECT_TRUE(s.bytes() == again.bytes());
    }
}

// 140 x 110, whose spans come out differently when the degrees are formed in
// another order (a / pi * 180 * 2, or a times a constant 180 / pi): by hand
// from the correctly rounded atan(14 / 11) = 0.9048270894157867, H =
// 103.68554682526187 and V = 76.31445317473813 (H + V is 180 again).
TEST(PlotRectanglePoints, SpansFormedInTheirOrder) {
    const double h = 103.68554682526187, v = 76.31445317473813;
    const double sx = 1.3502364050404998, sy = 1.4414045495173982;
    EXPECT_TRUE(sameBits(v, (360 - 2 * h) / 2));
    EXPECT_TRUE(sameBits(sx, 140 / h));
    EXPECT_TRUE(sameBits(sy, 110 / v));
    EXPECT_TRUE(sameBits(180.0, h + v));
    // Angles 0, 30, ..., 360: thresholds at 103.7, 180 and 283.7 clockwise,
    // at 76.3, 180 and 256.3 counter-clockwise.
    // clang-format off
    const PointD clockwise[13] = {
        {0 * sx, 0}, {30 * sx, 0}, {60 * sx, 0}, {90 * sx, 0},
        {140, (120 - h) * sy}, {140, (150 - h) * sy},
        {140 - ((180 - h) - v) * sx, 110}, {140 - ((210 - h) - v) * sx, 110},
        {140 - ((240 - h) - v) * sx, 110}, {140 - ((270 - h) - v) * sx, 110},
        {0, 110 - (((300 - h) - v) - h) * sy}, {0, 110 - (((330 - h) - v) - h) * sy},
        {0, 110 - (((360 - h) - v) - h) * sy},
    };
    // clang-format on
    // clang-format off
    const PointD counterClockwise[13] = {
        {0, 0 * sy}, {0, 30 * sy}, {0, 60 * sy},
        {(90 - v) * sx, 110}, {(120 - v) * sx, 110}, {(150 - v) * sx, 110},
        {140, 110 - ((180 - h) - v) * sy}, {140, 110 - ((210 - h) - v) * sy},
        {140, 110 - ((240 - h) - v) * sy},
        {140 - (((270 - h) - v) - v) * sx, 0}, {140 - (((300 - h) - v) - v) * sx, 0},
        {140 - (((330 - h) - v) - v) * sx, 0}, {140 - (((360 - h) - v) - v) * sx, 0},
    };
    // clang-format on
    for (int32_t cw : {1, 0}) {
        SCOPED_TRACE(cw ? "clockwise" : "counter-clockwise");
        Slots s(13);
        ASSERT_EQ(1, walk(s.data(), 140, 110, 30, 0, 360, cw));
        for (size_t i = 0; i < 13; ++i) {
            const PointD want = cw ? clockwise[i] : counterClockwise[i];
            EXPECT_TRUE(samePoint(s[i], want))
                << "angle " << 30 * i << " " << s[i] << " want " << want;
        }
        EXPECT_TRUE(s.canaryIntact());
    }
}

struct WalkRow {
    int32_t width, height, step, from, to, clockwise;
    std::vector<PointD> want;     // the side formulas, by hand
    std::vector<PointD> figures;  // the same points as the worked cases give them
    double tolerance;             // of the figures
    const char* catches;
};

TEST(PlotRectanglePoints, SpansAndAngles) {
    // The square: atan(1) gives H = V = 90 exactly, and 100 / 90 per degree.
    const double q = 100.0 / 90;
    // clang-format off
    const WalkRow rows[] = {
        {100, 100, 45, 0, 360, 1,
         {{0 * q, 0}, {45 * q, 0}, {100, (90 - 90.0) * q}, {100, (135 - 90.0) * q},
          {100 - ((180 - 90.0) - 90) * q, 100}, {100 - ((225 - 90.0) - 90) * q, 100},
          {0, 100 - (((270 - 90.0) - 90) - 90) * q}, {0, 100 - (((315 - 90.0) - 90) - 90) * q},
          {0, 100 - (((360 - 90.0) - 90) - 90) * q}},
         {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {50, 100}, {0, 100}, {0, 50}, {0, 0}},
         1e-9, "square: corners off the 45-degree marks"},
        {200, 100, 10, 350, 10, 1,
         {{0, 100 - (((350 - kH) - kV) - kH) * kSy}, {0, 100 - (((360 - kH) - kV) - kH) * kSy},
          {10 * kSx, 0}},
         {{0, 18.8217}, {0, 0}, {15.7642, 0}}, k4,
         "negative span not wrapped by 360, or 360 itself reduced to 0"},
        {200, 100, 30, 0, 95, 1,
         {{0 * kSx, 0}, {30 * kSx, 0}, {60 * kSx, 0}, {90 * kSx, 0}, {120 * kSx, 0}},
         {{0, 0}, {47.2925, 0}, {94.5851, 0}, {141.8776, 0}, {189.1702, 0}}, k4,
         "walk stopping before passing endAngle"},
        {200, 100, 10, -30, 0, 1, {{-30 * kSx, 0}, {-20 * kSx, 0}, {-10 * kSx, 0}, {0 * kSx, 0}},
         {{-47.2925, 0}, {-31.5284, 0}, {-15.7642, 0}, {0, 0}}, k4,
         "negative angles clamped or wrapped instead of extending the top side"},
        {200, 100, 10, 45, 45, 0, {{0, 45 * kSy}}, {{0, 84.6977}}, k4,
         "equal angles writing none or a full turn"},
        // acc reaches 810; one 360 off leaves 450, past the left side's end.
        // Reducing modulo 360 would give 90, the point (141.8776, 0).
        {200, 100, 810, 0, 810, 1, {{0 * kSx, 0}, {0, 100 - (((450 - kH) - kV) - kH) * kSy}},
         {{0, 0}, {0, -169.3955}}, k4, "angles reduced modulo 360 instead of one 360 taken off"},
        // span -400 + 360 = -40: one point when step exceeds 40, none otherwise.
        {200, 100, 50, 400, 0, 1, {{40 * kSx, 0}}, {{63.0567, 0}}, k4,
         "span still negative after +360 writing nothing"},
        {200, 100, 40, 400, 0, 1, {}, {}, k4,
         "span still negative: a step of exactly -span writing a point"},
        {200, 100, 10, 400, 0, 1, {}, {}, k4, "span still negative after +360 walking on"},
    };
    // clang-format on
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        ASSERT_EQ(r.want.size(), r.figures.size());
        Slots s(r.want.size());
        ASSERT_EQ(1, walk(s.data(), r.width, r.height, r.step, r.from, r.to, r.clockwise));
        for (size_t i = 0; i < r.want.size(); ++i) {
            EXPECT_TRUE(samePoint(s[i], r.want[i]))
                << "point " << i << " " << s[i] << " want " << r.want[i];
            EXPECT_NEAR(r.want[i].x, r.figures[i].x, r.tolerance) << "hand point " << i;
            EXPECT_NEAR(r.want[i].y, r.figures[i].y, r.tolerance) << "hand point " << i;
        }
        EXPECT_TRUE(s.canaryIntact()) << "more than " << r.want.size() << " points";
    }
}

TEST(PlotRectanglePoints, ExtremeAnglesFormExactSums) {
    {
        // span = INT32_MAX - INT32_MIN = 2^32 - 1 in steps of INT32_MAX: the
        // angles INT32_MIN, -1, then 2^31 - 2 and 2^32 - 3, each less 360.
        // Wrapped 32-bit sums give a span of 359 and no point at all.
        SCOPED_TRACE("span of 2^32 - 1");
        Slots s(4);
        ASSERT_EQ(1, walk(s.data(), 200, 100, INT32_MAX, INT32_MIN, INT32_MAX, 1));
        const PointD want[4] = {
            {-2147483648.0 * kSx, 0},
            {-1 * kSx, 0},
            // Past the last threshold: the left side extended upward.
            {0, 100 - (((2147483286.0 - kH) - kV) - kH) * kSy},
            {0, 100 - (((4294966933.0 - kH) - kV) - kH) * kSy},
        };
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(samePoint(s[i], want[i])) << "point " << i << " " << s[i];
        }
        EXPECT_NEAR(want[2].y, -4041932597.2407, 1e-3);
        EXPECT_NEAR(want[3].y, -8083866551.5276, 1e-3);
        EXPECT_TRUE(s.canaryIntact());
    }
    {
        // startAngle - step = -2^32 + 1; wrapped to 1 it would end the walk
        // before its single point.
        SCOPED_TRACE("start - step below the int range");
        Slots s(1);
        ASSERT_EQ(1, walk(s.data(), 200, 100, INT32_MAX, INT32_MIN, INT32_MIN, 1));
        EXPECT_TRUE(samePoint(s[0], PointD{-2147483648.0 * kSx, 0})) << s[0];
        EXPECT_TRUE(s.canaryIntact());
    }
    {
        // span = INT32_MIN - INT32_MAX + 360, still far below 0: nothing.
        // A 32-bit difference (1) would make the span positive and write two.
        SCOPED_TRACE("span of -(2^32 - 1)");
        Slots s(2);
        const auto before = s.bytes();
        ASSERT_EQ(1, walk(s.data(), 200, 100, INT32_MAX, INT32_MAX, INT32_MIN, 1));
        EXPECT_TRUE(before == s.bytes());
    }
}

TEST(PlotRectanglePoints, DegenerateRectanglesStayFinite) {
    // A side of 0: atan(0) = 0 or atan(inf) = pi / 2 (exact in every math
    // library), so the spans are 0 and 180 and the one scale is 100 / 180;
    // the scale of the sides that span 0 degrees is 0, not 0 / 0. With no
    // rectangle at all every scale is 0.
    const double u = 100.0 / 180;
    struct Row {
        int32_t width, height, clockwise;
        PointD want[5];  // angles 0, 90, 180, 270, 360
        PointD figures[5];
        const char* catches;
    };
    // clang-format off
    const Row rows[] = {
        {0, 100, 1, {{0, 0}, {0, 90 * u}, {0, 100}, {0, 100 - 90 * u}, {0, 100 - 180 * u}},
         {{0, 0}, {0, 50}, {0, 100}, {0, 50}, {0, 0}},
         "width 0: 0 / 0 scale on the top and bottom sides"},
        {0, 100, 0, {{0, 0}, {0, 90 * u}, {0, 100}, {0, 100 - 90 * u}, {0, 0}},
         {{0, 0}, {0, 50}, {0, 100}, {0, 50}, {0, 0}},
         "width 0, counter-clockwise: 0 / 0 scale on the closing top side"},
        {100, 0, 1, {{0, 0}, {90 * u, 0}, {100, 0}, {100 - 90 * u, 0}, {0, 0}},
         {{0, 0}, {50, 0}, {100, 0}, {50, 0}, {0, 0}},
         "height 0: 0 / 0 scale on the left and right sides"},
        {100, 0, 0, {{0, 0}, {90 * u, 0}, {100, 0}, {100 - 90 * u, 0}, {100 - 180 * u, 0}},
         {{0, 0}, {50, 0}, {100, 0}, {50, 0}, {0, 0}}, "height 0, counter-clockwise"},
        {0, 0, 1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
         "both 0: atan(0 / 0) leaving not-a-number points"},
        {0, 0, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, "both 0, counter-clockwise"},
    };
    // clang-format on
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        Slots s(5);
        ASSERT_EQ(1, walk(s.data(), r.width, r.height, 90, 0, 360, r.clockwise));
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_TRUE(std::isfinite(s[i].x) && std::isfinite(s[i].y))
                << "point " << i << " " << s[i];
            EXPECT_TRUE(sameBits(s[i], r.want[i])) << "point " << i << " " << s[i];
            EXPECT_NEAR(r.want[i].x, r.figures[i].x, 1e-9) << "hand point " << i;
            EXPECT_NEAR(r.want[i].y, r.figures[i].y, 1e-9) << "hand point " << i;
        }
        EXPECT_TRUE(s.canaryIntact());
    }
}

TEST(PlotRectanglePoints, StepBelowOneIsRefused) {
    for (const auto& r : kRectBoundaries) {
        if (r.result) continue;
        SCOPED_TRACE(r.catches);
        Slots s(4);
        const auto before = s.bytes();
        EXPECT_EQ(0, walk(s.data(), r.width, r.height, r.step, r.from, r.to, r.clockwise));
        EXPECT_TRUE(before == s.bytes()) << "array written";
    }
}

}  // namespace
