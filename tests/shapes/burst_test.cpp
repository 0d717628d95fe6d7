// The burst outline (tips on the outer circle, straight valley floors
// touching the inner one) and its tip-to-valley length.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "boundaries.hpp"
#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

// The points come from the platform's sin and cos: closeTo allows a few
// units in the last place.
void expectPoint(const PointD& got, PointD want, size_t i) {
    EXPECT_TRUE(closeTo(got.x, want.x) && closeTo(got.y, want.y))
        << "point " << i << " " << got << " want " << want;
}

TEST(GetBurstPoints, WorkedBurst) {
    // Valley ends on 50 / cos 22.5 = 54.1: at 22.5 degrees that is
    // (50, -50 tan 22.5), tan 22.5 being sqrt 2 - 1. Each period is the one
    // before turned a quarter: (x, y) becomes (y, -x).
    const double t = 50 * (std::sqrt(2.0) - 1);
    const double h = 50 * std::sqrt(0.5);
    const std::vector<PointD> want = {
        {100, 0},
        {50, -t}, {h, -h}, {t, -50}, {0, -100},
        {-t, -50}, {-h, -h}, {-50, -t}, {-100, 0},
        {-50, t}, {-h, h}, {-t, 50}, {0, 100},
        {t, 50}, {h, h}, {50, t}, {100, 0},
    };
    Slots s(17);
    ASSERT_EQ(1, getBurstPoints(s.data(), 0, 0, 4, 0, 50, 100));
    for (size_t i = 0; i < want.size(); ++i) expectPoint(s[i], want[i], i);
    EXPECT_TRUE(s.canaryIntact()) << "more than 17 points written";
    // One straight floor: x - y = 50 sqrt 2 at the valley's three points.
    for (size_t i = 1; i <= 3; ++i) EXPECT_NEAR(s[i].x - s[i].y, 50 * std::sqrt(2.0), 1e-12) << i;
}

TEST(GetBurstPoints, ThreeSpikes) {
    struct Row {
        int32_t cx, cy, startAngle, innerRadius;
        std::vector<PointD> want;  // points 0 to 4, before the centre is added
        const char* catches;
    };
    const double r3 = std::sqrt(3.0);
    const Row rows[] = {
        // Valley ends on 60 / cos 30, about 15 % beyond the inner circle.
        {0, 0, 0, 60, {{100, 0}, {60, -20 * r3}, {30, -30 * r3}, {0, -40 * r3}, {-50, -50 * r3}},
         "valley ends on innerRadius, or on innerRadius x cos"},
        {10, 20, 0, 60, {{100, 0}, {60, -20 * r3}, {30, -30 * r3}, {0, -40 * r3}, {-50, -50 * r3}},
         "centre added with the wrong sign or to the wrong axis"},
        {0, 0, 90, 60, {{0, -100}, {-20 * r3, -60}, {-30 * r3, -30}, {-40 * r3, 0}, {-50 * r3, 50}},
         "start angle ignored"},
        // 90 / cos 30 = 103.9 stands outside the tip circle; written anyway.
        {0, 0, 0, 90, {{100, 0}, {90, -30 * r3}, {45, -45 * r3}, {0, -60 * r3}, {-50, -50 * r3}},
         "valley ends clamped to outerRadius"},
        {5, -7, 0, 0, {{100, 0}, {0, 0}, {0, 0}, {0, 0}, {-50, -50 * r3}},
         "innerRadius 0 not putting the valley on the centre"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        Slots s(13);
        ASSERT_EQ(1, getBurstPoints(s.data(), r.cx, r.cy, 3, r.startAngle, r.innerRadius, 100));
        for (size_t i = 0; i < r.want.size(); ++i) {
            expectPoint(s[i], {r.cx + r.want[i].x, r.cy + r.want[i].y}, i);
        }
        // The closing tip, a full turn on, lands back on tip 0.
        expectPoint(s[12], {r.cx + r.want[0].x, r.cy + r.want[0].y}, 12);
        EXPECT_TRUE(s.canaryIntact()) << "more than 13 points written";
    }
}

TEST(GetBurstPoints, FewerThanThreeSpikesWriteNothing) {
    for (const auto& b : kCornerBoundaries) {
        if (b.result) continue;
        const int32_t n = b.corners;
        SCOPED_TRACE(::testing::Message() << "spikes " << n << ": " << b.catches);
        Slots s(9);
        const auto before = s.bytes();
        EXPECT_EQ(0, getBurstPoints(s.data(), 0, 0, n, 0, 50, 100));
        EXPECT_TRUE(before == s.bytes()) << "array written on rejection";
    }
}

TEST(CalcBurstPoints, TipToValleyMiddle) {
    struct Row {
        int32_t spikes, innerRadius, outerRadius, want;
        const char* catches;
    };
    const Row rows[] = {
        {4, 50, 100, 73, "length of a flank (points 0 to 1) instead of points 0 to 2"},
        {3, 50, 100, 86, "half step taken as a quarter step"},
        {8, 40, 100, 64, "rounding 64.8 instead of truncating"},
        {5, 100, 100, 61, "equal radii: the chord of half a step"},
        {1, 50, 100, 150, "one spike: the valley opposite the tip"},
        {2, 30, 40, 50, "cos 90 degrees left as a stray 1e-15 that truncates 50 to 49"},
        {-4, 50, 100, 73, "negative count not giving its absolute value's length"},
        {INT32_MIN, 50, 100, 50, "a huge count not tending to outer - inner (the half step goes to 0)"},
        {0, 50, 100, 0, "spikes 0: a not-a-number length not mapped to 0"},
        {1, INT32_MAX, INT32_MAX, INT32_MAX, "a length of 2^32 - 2 not saturated"},
        {1, INT32_MIN, INT32_MIN, INT32_MAX, "a length of 2^32 not saturated"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        EXPECT_EQ(r.want, calcBurstPoints(r.spikes, r.innerRadius, r.outerRadius))
            << "spikes " << r.spikes << " inner " << r.innerRadius << " outer " << r.outerRadius;
    }
}

}  // namespace
