// Polygon, star and gear outlines on the radial frame: point order, radii,
// the computed closing point, the gear's hub ring, rejected corner counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "boundaries.hpp"
#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

// cos and sin of 22.5 degrees, and the square root of one half.
constexpr double kC = 0.9238795325112867;
constexpr double kS = 0.3826834323650898;
constexpr double kR = 0.7071067811865476;

// The points come from the platform's sin and cos: closeTo allows a few
// units in the last place.
void expectRing(Slots& s, const std::vector<PointD>& want, PointD offset = {0, 0}) {
    for (size_t i = 0; i < want.size(); ++i) {
        const PointD w{want[i].x + offset.x, want[i].y + offset.y};
        EXPECT_TRUE(closeTo(s[i].x, w.x) && closeTo(s[i].y, w.y))
            << "point " << i << " " << s[i] << " want " << w;
    }
    EXPECT_TRUE(s.canaryIntact()) << "more than " << want.size() << " points written";
}

TEST(GetPolyPoints, SquareAroundAnOffCentre) {
    Slots s(5);
    ASSERT_EQ(1, getPolyPoints(s.data(), 10, 20, 4, 0, 100));
    // y grows downward: 90 degrees is up the screen, at cy - r.
    expectRing(s, {{110, 20}, {10, -80}, {-90, 20}, {10, 120}, {110, 20}});
}

TEST(GetPolyPoints, StartAngleAndRadius) {
    struct Row {
        int32_t startAngle, radius;
        std::vector<PointD> want;
        const char* catches;
    };
    const Row rows[] = {
        {90, 100, {{0, -100}, {-100, 0}, {0, 100}, {100, 0}, {0, -100}}, "start angle ignored or taken clockwise"},
        {450, 100, {{0, -100}, {-100, 0}, {0, 100}, {100, 0}, {0, -100}}, "start angle beyond 360 mishandled"},
        {-90, 100, {{0, 100}, {100, 0}, {0, -100}, {-100, 0}, {0, 100}}, "negative start angle not clockwise from +x"},
        {0, -100, {{-100, 0}, {0, 100}, {100, 0}, {0, -100}, {-100, 0}}, "negative radius clamped instead of through the centre"},
        {0, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, "radius 0 not on the centre"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        Slots s(5);
        ASSERT_EQ(1, getPolyPoints(s.data(), 0, 0, 4, r.startAngle, r.radius));
        expectRing(s, r.want);
    }
}

TEST(GetPolyPoints, ClosingPointIsComputed) {
    // Three corners: the fourth point lies at 3 x (2 pi / 3) = the double
    // nearest 2 pi, whose sine is -2.449e-16, so y = -100 x sin is +2.449e-14.
    // A copy of point 0 would have y exactly 0.
    Slots s(4);
    ASSERT_EQ(1, getPolyPoints(s.data(), 0, 0, 3, 0, 100));
    EXPECT_EQ(0.0, s[0].y);
    EXPECT_NEAR(s[3].y, 2.4492935982947064e-14, 1e-16) << s[3];
    EXPECT_TRUE(closeTo(s[3].x, 100));
    EXPECT_TRUE(s.canaryIntact());
}

TEST(GetPolyPoints, BaseAnglesAreMultipliedNotSummed) {
    // 1000 corners on radius 10^6: 1000 x step misses 2 pi by at most an ulp,
    // so the closing point is within 1e-9 of y = 0; adding the step up a
    // thousand times drifts by about 1e-13 radians, 1e-7 units at this radius.
    const size_t n = 1000;
    Slots s(n + 1);
    ASSERT_EQ(1, getPolyPoints(s.data(), 0, 0, static_cast<int32_t>(n), 0, 1000000));
    EXPECT_LT(std::fabs(s[n].y), 1e-8) << s[n];
    EXPECT_TRUE(closeTo(s[n].x, 1e6)) << s[n];
    // Corner 250 is a quarter turn on.
    EXPECT_NEAR(s[250].x, 0, 1e-6);
    EXPECT_TRUE(closeTo(s[250].y, -1e6)) << s[250];
    EXPECT_TRUE(s.canaryIntact());
}

TEST(GetStarPoints, TipsAndValleysAlternate) {
    const double v = 40 * kR;
    const std::vector<PointD> want = {{0, -100}, {-v, -v}, {-100, 0}, {-v, v}, {0, 100},
                                      {v, v},    {100, 0}, {v, -v},   {0, -100}};
    Slots s(9);
    ASSERT_EQ(1, getStarPoints(s.data(), 0, 0, 4, 90, 40, 100));
    expectRing(s, want);

    // The centre is added to every point, x to x and y to y.
    Slots moved(9);
    ASSERT_EQ(1, getStarPoints(moved.data(), 1000, -300, 4, 90, 40, 100));
    expectRing(moved, want, {1000, -300});

    // Swapped radii: the valleys stand out as tips, no error.
    Slots inverted(9);
    ASSERT_EQ(1, getStarPoints(inverted.data(), 0, 0, 4, 90, 100, 40));
    const double t = 100 * kR;
    expectRing(inverted, {{0, -40}, {-t, -t}, {-40, 0}, {-t, t}, {0, 40}, {t, t}, {40, 0}, {t, -t}, {0, -40}});
}

TEST(GetGearPoints, WorkedGearWithHub) {
    const double h = 50 * kR;
    // Four quarters per tooth: falling flank to the root, root land, rising
    // flank, tip land; then the hub ring on 50 / 3 = 16.
    const std::vector<PointD> want = {
        {100, 0},
        {50 * kC, -50 * kS}, {h, -h}, {100 * kS, -100 * kC}, {0, -100},
        {-50 * kS, -50 * kC}, {-h, -h}, {-100 * kC, -100 * kS}, {-100, 0},
        {-50 * kC, 50 * kS}, {-h, h}, {-100 * kS, 100 * kC}, {0, 100},
        {50 * kS, 50 * kC}, {h, h}, {100 * kC, 100 * kS}, {100, 0},
        {16, 0}, {0, -16}, {-16, 0}, {0, 16}, {16, 0},
    };
    Slots s(22);
    ASSERT_EQ(1, getGearPoints(s.data(), 0, 0, 4, 0, 50, 100, 4, 0));
    expectRing(s, want);

    Slots moved(22);
    ASSERT_EQ(1, getGearPoints(moved.data(), 1000, -300, 4, 0, 50, 100, 4, 0));
    expectRing(moved, want, {1000, -300});
}

TEST(GetGearPoints, HubRing) {
    // Three teeth, root 50, tip 100: the outer ring is 13 points; a hub ring
    // follows from index 13.
    struct Row {
        int32_t startAngle, innerRadius, hubCount, hubRadius;
        size_t written;
        PointD outerClose, hubFirst, hubSecond;
        const char* catches;
    };
    const double r3 = std::sqrt(3.0);
    const Row rows[] = {
        {0, 50, 2, 0, 13, {100, 0}, {}, {}, "hub ring written for hubCount 2"},
        {0, 50, -3, 0, 13, {100, 0}, {}, {}, "negative hubCount not taken as no hub"},
        {0, 50, 3, 0, 17, {100, 0}, {16, 0}, {-8, -8 * r3}, "hubRadius 0 not replaced by innerRadius / 3"},
        {0, 50, 3, -4, 17, {100, 0}, {16, 0}, {-8, -8 * r3}, "negative hubRadius used as it comes"},
        {0, 50, 3, 1, 17, {100, 0}, {1, 0}, {-0.5, -r3 / 2}, "hubRadius 1 replaced"},
        {0, 2, 3, 0, 17, {100, 0}, {0, 0}, {0, 0}, "innerRadius / 3 not divided as ints (2 / 3 = 0)"},
        {0, -7, 3, 0, 17, {100, 0}, {-2, 0}, {1, r3}, "-7 / 3 floored to -3 instead of truncated to -2"},
        {90, 50, 4, 0, 18, {0, -100}, {0, -16}, {-16, 0}, "hub ring not starting at the start angle"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        Slots s(r.written);
        ASSERT_EQ(1, getGearPoints(s.data(), 0, 0, 3, r.startAngle, r.innerRadius, 100, r.hubCount,
                                   r.hubRadius));
        EXPECT_TRUE(s.canaryIntact()) << "more than " << r.written << " points written";
        // The outer ring ends a full turn after its start, on the tip circle.
        EXPECT_TRUE(closeTo(s[12].x, r.outerClose.x) && closeTo(s[12].y, r.outerClose.y)) << s[12];
        if (r.written == 13) continue;
        EXPECT_TRUE(closeTo(s[13].x, r.hubFirst.x) && closeTo(s[13].y, r.hubFirst.y)) << s[13];
        EXPECT_TRUE(closeTo(s[14].x, r.hubSecond.x) && closeTo(s[14].y, r.hubSecond.y)) << s[14];
        // The hub ring closes on its own first point.
        const PointD last = s[r.written - 1];
        EXPECT_TRUE(closeTo(last.x, r.hubFirst.x) && closeTo(last.y, r.hubFirst.y)) << last;
    }
}

TEST(RadialOutlines, FewerThanThreeCornersWriteNothing) {
    for (const auto& b : kCornerBoundaries) {
        if (b.result) continue;
        const int32_t n = b.corners;
        SCOPED_TRACE(::testing::Message() << "corner count " << n << ": " << b.catches);
        Slots s(8);
        const auto before = s.bytes();
        EXPECT_EQ(0, getPolyPoints(s.data(), 0, 0, n, 0, 100));
        EXPECT_EQ(0, getStarPoints(s.data(), 0, 0, n, 0, 40, 100));
        EXPECT_EQ(0, getGearPoints(s.data(), 0, 0, n, 0, 50, 100, 4, 0));
        EXPECT_TRUE(before == s.bytes()) << "array written on rejection";
    }
}

}  // namespace
