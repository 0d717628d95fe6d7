// The rectangle perimeter walk: side spans by angle, both directions, the
// one 360 taken off, points written per span, degenerate rectangles, refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

constexpr int32_t kIgnored = -77;

int walk(PointD* p, int32_t width, int32_t height, int32_t step, int32_t from, int32_t to,
         int32_t clockwise) {
    return plotRectanglePoints(p, kIgnored, kIgnored, kIgnored, width, height, step, from, to,
                               kIgnored, kIgnored, clockwise);
}

// Figures given to four decimals; the side spans come out of atan.
constexpr double k4 = 5.1e-5;

// 200 x 100: H = 126.8699 degrees per horizontal side, V = 53.1301 per
// vertical side, sx = 1.5764 and sy = 1.8822 units per degree.
struct AngleRow {
    int angle;
    PointD clockwise, counterClockwise;
};
const AngleRow kWorked[] = {
    {0, {0, 0}, {0, 0}},
    {10, {15.7642, 0}, {0, 18.8217}},
    {50, {78.8209, 0}, {0, 94.1086}},
    {60, {94.5851, 0}, {10.8298, 100}},
    {120, {189.1702, 0}, {105.4149, 100}},
    {130, {200, 5.8914}, {121.1791, 100}},
    {180, {200, 100}, {200, 100}},
    {190, {184.2358, 100}, {200, 81.1783}},
    {230, {121.1791, 100}, {200, 5.8914}},
    {240, {105.4149, 100}, {189.1702, 0}},
    {300, {10.8298, 100}, {94.5851, 0}},
    {310, {0, 94.1086}, {78.8209, 0}},
    {350, {0, 18.8217}, {15.7642, 0}},
    {360, {0, 0}, {0, 0}},
};

TEST(PlotRectanglePoints, WorkedFullTurn) {
    for (int32_t clockwise : {1, 0}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        Slots s(37);
        ASSERT_EQ(1, walk(s.data(), 200, 100, 10, 0, 360, clockwise));
        EXPECT_TRUE(s.canaryIntact()) << "more than 37 points for 0 to 360 by 10";
        for (const auto& r : kWorked) {
            const PointD want = clockwise ? r.clockwise : r.counterClockwise;
            const PointD got = s[static_cast<size_t>(r.angle / 10)];
            EXPECT_NEAR(got.x, want.x, k4) << "angle " << r.angle;
            EXPECT_NEAR(got.y, want.y, k4) << "angle " << r.angle;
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

struct WalkRow {
    int32_t width, height, step, from, to, clockwise;
    std::vector<PointD> want;
    double tolerance;
    const char* catches;
};

TEST(PlotRectanglePoints, SpansAndAngles) {
    const WalkRow rows[] = {
        {100, 100, 45, 0, 360, 1,
         {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {50, 100}, {0, 100}, {0, 50}, {0, 0}},
         1e-9, "square: corners off the 45-degree marks"},
        {200, 100, 10, 350, 10, 1, {{0, 18.8217}, {0, 0}, {15.7642, 0}}, k4,
         "negative span not wrapped by 360, or 360 itself reduced to 0"},
        {200, 100, 30, 0, 95, 1,
         {{0, 0}, {47.2925, 0}, {94.5851, 0}, {141.8776, 0}, {189.1702, 0}}, k4,
         "walk stopping before passing endAngle"},
        {200, 100, 10, -30, 0, 1, {{-47.2925, 0}, {-31.5284, 0}, {-15.7642, 0}, {0, 0}}, k4,
         "negative angles clamped or wrapped instead of extending the top side"},
        {200, 100, 10, 45, 45, 0, {{0, 84.6977}}, k4, "equal angles writing none or a full turn"},
        // acc reaches 810; one 360 off leaves 450, past the left side's end.
        // Reducing modulo 360 would give 90, the point (141.8776, 0).
        {200, 100, 810, 0, 810, 1, {{0, 0}, {0, -169.3955}}, k4,
         "angles reduced modulo 360 instead of one 360 taken off"},
        // span -400 + 360 = -40: one point when step exceeds 40, none otherwise.
        {200, 100, 50, 400, 0, 1, {{63.0567, 0}}, k4, "span still negative after +360 writing nothing"},
        {200, 100, 40, 400, 0, 1, {}, k4, "span still negative: a step of exactly -span writing a point"},
        {200, 100, 10, 400, 0, 1, {}, k4, "span still negative after +360 walking on"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        Slots s(r.want.size());
        ASSERT_EQ(1, walk(s.data(), r.width, r.height, r.step, r.from, r.to, r.clockwise));
        for (size_t i = 0; i < r.want.size(); ++i) {
            EXPECT_NEAR(s[i].x, r.want[i].x, r.tolerance) << "point " << i;
            EXPECT_NEAR(s[i].y, r.want[i].y, r.tolerance) << "point " << i;
        }
        EXPECT_TRUE(s.canaryIntact()) << "more than " << r.want.size() << " points";
    }
}

TEST(PlotRectanglePoints, ExtremeAnglesFormExactSums) {
    const double sx = 1.5764180764005808;  // 200 / H for the 200 x 100 rectangle
    {
        // span = INT32_MAX - INT32_MIN = 2^32 - 1 in steps of INT32_MAX: the
        // angles INT32_MIN, -1, then 2^31 - 2 and 2^32 - 3, each less 360.
        // Wrapped 32-bit sums give a span of 359 and no point at all.
        SCOPED_TRACE("span of 2^32 - 1");
        Slots s(4);
        ASSERT_EQ(1, walk(s.data(), 200, 100, INT32_MAX, INT32_MIN, INT32_MAX, 1));
        EXPECT_NEAR(s[0].x, -2147483648.0 * sx, 1e-3);
        EXPECT_EQ(0.0, s[0].y);
        EXPECT_NEAR(s[1].x, -sx, 1e-12);
        EXPECT_EQ(0.0, s[1].y);
        // Past the last threshold: the left side extended upward.
        EXPECT_EQ(0.0, s[2].x);
        EXPECT_NEAR(s[2].y, -4041932597.2407, 1e-3);
        EXPECT_EQ(0.0, s[3].x);
        EXPECT_NEAR(s[3].y, -8083866551.5276, 1e-3);
        EXPECT_TRUE(s.canaryIntact());
    }
    {
        // startAngle - step = -2^32 + 1; wrapped to 1 it would end the walk
        // before its single point.
        SCOPED_TRACE("start - step below the int range");
        Slots s(1);
        ASSERT_EQ(1, walk(s.data(), 200, 100, INT32_MAX, INT32_MIN, INT32_MIN, 1));
        EXPECT_NEAR(s[0].x, -2147483648.0 * sx, 1e-3);
        EXPECT_EQ(0.0, s[0].y);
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
    struct Row {
        int32_t width, height, clockwise;
        PointD want[5];  // angles 0, 90, 180, 270, 360
        const char* catches;
    };
    const Row rows[] = {
        {0, 100, 1, {{0, 0}, {0, 50}, {0, 100}, {0, 50}, {0, 0}}, "width 0: 0 / 0 scale on the top and bottom sides"},
        {0, 100, 0, {{0, 0}, {0, 50}, {0, 100}, {0, 50}, {0, 0}}, "width 0, counter-clockwise: 0 / 0 scale on the closing top side"},
        {100, 0, 1, {{0, 0}, {50, 0}, {100, 0}, {50, 0}, {0, 0}}, "height 0: 0 / 0 scale on the left and right sides"},
        {100, 0, 0, {{0, 0}, {50, 0}, {100, 0}, {50, 0}, {0, 0}}, "height 0, counter-clockwise"},
        {0, 0, 1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, "both 0: atan(0 / 0) leaving not-a-number points"},
        {0, 0, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, "both 0, counter-clockwise"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        Slots s(5);
        ASSERT_EQ(1, walk(s.data(), r.width, r.height, 90, 0, 360, r.clockwise));
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_TRUE(std::isfinite(s[i].x) && std::isfinite(s[i].y)) << "point " << i << " " << s[i];
            EXPECT_NEAR(s[i].x, r.want[i].x, 1e-9) << "point " << i;
            EXPECT_NEAR(s[i].y, r.want[i].y, 1e-9) << "point " << i;
        }
        EXPECT_TRUE(s.canaryIntact());
    }
}

TEST(PlotRectanglePoints, StepBelowOneIsRefused) {
    struct Row {
        int32_t step, from, to;
        const char* catches;
    };
    const Row rows[] = {
        {0, 0, 360, "step 0 looping forever"},
        {0, 90, 90, "step 0 with span 0 writing a point"},
        {-10, 0, 360, "negative step walking backwards past the array"},
        {-10, 90, 90, "negative step with span 0 writing a point"},
        {INT32_MIN, 0, 360, "startAngle - step overflowing"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        Slots s(4);
        const auto before = s.bytes();
        EXPECT_EQ(0, walk(s.data(), 200, 100, r.step, r.from, r.to, 1));
        EXPECT_TRUE(before == s.bytes()) << "array written";
    }
}

}  // namespace
