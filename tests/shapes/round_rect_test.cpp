// The 17-point cut-corner rectangle and the two index helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "boundaries.hpp"
#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

// left 10, top 20, width 200, height 100: px = 2 and py = 1, so every
// coordinate is a whole number.
const PointD kWorked[17] = {
    {40, 20},   {180, 20},  {206, 20},  {210, 22}, {210, 35}, {210, 105},
    {210, 118}, {206, 120}, {180, 120}, {40, 120}, {14, 120}, {10, 118},
    {10, 105},  {10, 35},   {10, 22},   {14, 20},  {40, 20},
};

TEST(GetRoundRectPoints, WorkedOutline) {
    for (int32_t ignored : {0, -77, INT32_MIN}) {
        SCOPED_TRACE(::testing::Message() << "fourth argument " << ignored);
        Slots s(17);
        ASSERT_EQ(1, getRoundRectPoints(s.data(), 10, 20, ignored, 200, 100));
        for (size_t i = 0; i < 17; ++i) {
            EXPECT_TRUE(sameBits(s[i], kWorked[i])) << "point " << i << " " << s[i];
        }
        EXPECT_TRUE(s.canaryIntact()) << "more than 17 points written";
    }
}

TEST(GetRoundRectPoints, HundredthsMultipliedNotDivided) {
    // px = 0.17 (the double nearest). 15 x px rounds to 2.5500000000000003 and
    // 85 x px to 14.450000000000001; 17 x 15 / 100 would give 2.55 and 14.45.
    Slots s(17);
    ASSERT_EQ(1, getRoundRectPoints(s.data(), 0, 0, -77, 17, 17));
    EXPECT_TRUE(sameBits(s[0], PointD{2.5500000000000003, 0})) << s[0];
    EXPECT_TRUE(sameBits(s[1], PointD{14.450000000000001, 0})) << s[1];
    EXPECT_TRUE(sameBits(s[4], PointD{17, 2.5500000000000003})) << s[4];
    EXPECT_TRUE(sameBits(s[5], PointD{17, 14.450000000000001})) << s[5];
    EXPECT_TRUE(sameBits(s[12], PointD{0, 14.450000000000001})) << s[12];
    EXPECT_TRUE(sameBits(s[16], s[0])) << "closing point differs from point 0";
    EXPECT_TRUE(s.canaryIntact());
}

TEST(GetRoundRectPoints, SumsBeyondTheIntRange) {
    // left + width and top + height exceed INT32_MAX; formed exactly they give
    // the worked outline moved by (INT32_MAX - 10, INT32_MAX - 20).
    Slots s(17);
    ASSERT_EQ(1, getRoundRectPoints(s.data(), INT32_MAX, INT32_MAX, -77, 200, 100));
    for (size_t i = 0; i < 17; ++i) {
        const PointD want{kWorked[i].x + (INT32_MAX - 10), kWorked[i].y + (INT32_MAX - 20)};
        EXPECT_TRUE(sameBits(s[i], want)) << "point " << i << " " << s[i] << " want " << want;
    }
    EXPECT_TRUE(s.canaryIntact());
}

TEST(GetRoundRectPoints, SidesBelowTenAreRefused) {
    for (const auto& r : kRoundRectBoundaries) {
        if (r.result) continue;
        SCOPED_TRACE(r.catches);
        Slots s(17);
        const auto before = s.bytes();
        EXPECT_EQ(0, getRoundRectPoints(s.data(), 10, 20, -77, r.width, r.height));
        EXPECT_TRUE(before == s.bytes()) << "array written on rejection";
    }

    // 10 by 10 is accepted: cuts of 0.2 units.
    Slots s(17);
    ASSERT_EQ(1, getRoundRectPoints(s.data(), 0, 0, -77, 10, 10));
    EXPECT_NEAR(s[2].x, 9.8, 1e-12);
    EXPECT_NEAR(s[3].y, 0.2, 1e-12);
    EXPECT_EQ(10.0, s[3].x);
    EXPECT_NEAR(s[15].x, 0.2, 1e-12);
    EXPECT_TRUE(s.canaryIntact());
}

TEST(GetPointsStar, IdentityIndices) {
    for (const auto& r : kIndexBoundaries) {
        SCOPED_TRACE(r.catches);
        // Room for five indices, guards before and after.
        Guarded<int32_t> g(5);
        EXPECT_EQ(1, getPointsStar(g.data(), r.count));
        EXPECT_EQ("", g.footprint(r.written));
        for (int64_t i = 0; i < r.written; ++i) {
            EXPECT_EQ(i, g[static_cast<size_t>(i)]) << "entry " << i;
        }
    }
}

TEST(ReorientLast, OppositeDirection) {
    struct Row {
        int32_t direction, want;
    };
    const Row rows[] = {
        {0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 0}, {5, 1}, {6, 2},
        // 7 and everything outside 0 .. 7 fall to the default, 3.
        {7, 3}, {8, 3}, {100, 3}, {-1, 3}, {-4, 3}, {INT32_MIN, 3}, {INT32_MAX, 3},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.want, reorientLast(r.direction)) << "direction " << r.direction;
    }
}

}  // namespace
