// Subdividing an integer quadratic chain by the length of its control legs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

// An output array of capacity points (none for a capacity below 1) between
// guard entries, every entry the sentinel until the call writes it.
Guarded<PointD> outputOf(int32_t capacity) {
    return Guarded<PointD>(static_cast<size_t>(std::max(capacity, 0)));
}

// Empty when points were written from index 0 on with no gap, and nothing
// else: not before the array, not after the written points, not at or past
// the capacity.
std::string restUntouched(const Guarded<PointD>& out) {
    return out.footprint(static_cast<int64_t>(out.writtenPrefix()));
}

const std::vector<PointI> kTriangle = {{0, 0}, {3, 4}, {6, 0}};                   // legs 5 + 5
const std::vector<PointI> kTwoSegments = {{0, 0}, {3, 4}, {6, 0}, {6, 10}, {0, 10}};  // 10 + 16

// ---- getQuadPoints --------------------------------------------------------------

// Legs 5 and 5: ten points at 0, 10, ..., 90 % of the curve (6u, 8u(1 - u)).
TEST(GetQuadPoints, OneSegmentTenPoints) {
    auto out = outputOf(10);
    ASSERT_EQ(1, getQuadPoints(out.data(), 10, kTriangle.data(), 2));
    ASSERT_EQ(10u, out.writtenPrefix());
    for (size_t k = 0; k < 10; ++k) {
        const double u = double(k) / 10;
        EXPECT_NEAR(out[k].x, 6 * u, 1e-12) << "point " << k;
        EXPECT_NEAR(out[k].y, 8 * u * (1 - u), 1e-12) << "point " << k;
    }
    EXPECT_TRUE(sameBits(out[0], {0, 0}));
    EXPECT_TRUE(sameBits(out[5], {3, 2})) << out[5];
    EXPECT_EQ("", restUntouched(out)) << "the segment's end (6, 0) must not be written";
}

struct ChainRow {
    std::vector<PointI> chain;
    int32_t lastIndex, capacity;
    VqbBool result;
    size_t written;
    std::vector<std::pair<size_t, PointD>> points;  // index, exact point
    const char* catches;
};

TEST(GetQuadPoints, Chains) {
    const PointD lo = {-2147483648.0, 0};
    const ChainRow rows[] = {
        {{{0, 0}, {1, 1}, {2, 0}}, 2, 5, 1, 2, {{0, {0, 0}}, {1, {1, 0.5}}},
         "legs of sqrt 2 truncate to 1 each: two points, the second at 50 %"},
        {kTwoSegments, 4, 26, 1, 26, {{10, {6, 0}}, {18, {4.5, 7.5}}},
         "the second segment starts at point 10 and has its own step 100 / 16"},
        {kTwoSegments, 3, 26, 1, 26, {{10, {6, 0}}, {18, {4.5, 7.5}}},
         "an odd lastIndex still starts a segment at the even index below it"},
        {kTwoSegments, 2, 26, 1, 10, {{5, {3, 2}}}, "lastIndex 2 visits one segment only"},
        {{{4, 4}, {4, 4}, {4, 4}}, 2, 3, 1, 0, {}, "coincident points write nothing"},
        {kTwoSegments, 0, 26, 1, 0, {}, "lastIndex 0 visits no segment"},
        {kTwoSegments, -6, 26, 1, 0, {}, "a negative lastIndex visits no segment"},
        {kTwoSegments, 0, 0, 1, 0, {}, "no point is due, so capacity 0 is no failure"},
        {kTwoSegments, 4, 0, 0, 0, {}, "capacity 0 fails at the first point due"},
        {kTwoSegments, 4, -3, 0, 0, {}, "a negative capacity fails at the first point due"},
        {{{INT32_MIN, 0}, {INT32_MAX, 0}, {INT32_MAX, 0}}, 2, 4, 0, 4,
         {{0, lo}, {1, lo}, {2, lo}, {3, lo}},
         "x difference 2^32 - 1 formed in 32 bits wraps to -1 (one point, true); "
         "exactly, the leg saturates and the points run past the capacity"},
        {{{0, INT32_MAX}, {0, INT32_MIN}, {0, INT32_MIN}}, 2, 3, 0, 3,
         {{0, {0, 2147483647.0}}, {2, {0, 2147483647.0}}}, "the same for a y difference"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        auto out = outputOf(r.capacity);
        EXPECT_EQ(r.result, getQuadPoints(out.data(), r.capacity, r.chain.data(), r.lastIndex));
        EXPECT_EQ(r.written, out.writtenPrefix());
        EXPECT_EQ("", restUntouched(out));
        for (const auto& ip : r.points) {
            EXPECT_TRUE(sameBits(out[ip.first], ip.second))
                << "point " << ip.first << " " << out[ip.first];
        }
    }
}

// Running out of room anywhere: every capacity below 26 fails with exactly
// that many points, the same ones as the full run, and nothing beyond.
TEST(GetQuadPoints, StopsAtCapacity) {
    auto full = outputOf(26);
    ASSERT_EQ(1, getQuadPoints(full.data(), 26, kTwoSegments.data(), 4));
    for (int32_t capacity = 0; capacity <= 27; ++capacity) {
        SCOPED_TRACE(capacity);
        auto out = outputOf(capacity);
        EXPECT_EQ(capacity >= 26 ? 1 : 0,
                  getQuadPoints(out.data(), capacity, kTwoSegments.data(), 4));
        ASSERT_EQ(size_t(std::min(capacity, 26)), out.writtenPrefix());
        for (size_t i = 0; i < out.writtenPrefix(); ++i) {
            EXPECT_TRUE(sameBits(out[i], full[i])) << i;
        }
        EXPECT_EQ("", restUntouched(out));
    }
}

// Legs 100 and 100: n = 200 and the step 0.5, so each whole percentage t is
// used twice and its point is (2t, 0) up to the rounding of t / 100. Entries
// 14 and 15 (t = 7) come out as 14.000000000000002 and entries 58 and 59
// (t = 29) as 57.99999999999999: the evaluator's product by 0.07 and 0.29.
TEST(GetQuadPoints, StepBelowOnePercentRepeatsPoints) {
    const std::vector<PointI> chain = {{0, 0}, {100, 0}, {200, 0}};
    auto out = outputOf(200);
    ASSERT_EQ(1, getQuadPoints(out.data(), 200, chain.data(), 2));
    ASSERT_EQ(200u, out.writtenPrefix());
    EXPECT_EQ("", restUntouched(out));
    for (size_t j = 0; j < 200; ++j) {
        const double t = double(j / 2);
        EXPECT_NEAR(out[j].x, 2 * t, 1e-12) << "point " << j;
        EXPECT_TRUE(sameBits(out[j].y, 0.0)) << "point " << j;
        if (j % 2 == 1) {
            EXPECT_TRUE(sameBits(out[j], out[j - 1])) << "point " << j;
        }
    }
    EXPECT_TRUE(sameBits(out[14].x, 14.000000000000002)) << out[14];
    EXPECT_TRUE(sameBits(out[15].x, 14.000000000000002)) << out[15];
    EXPECT_TRUE(sameBits(out[58].x, 57.99999999999999)) << out[58];
    EXPECT_TRUE(sameBits(out[59].x, 57.99999999999999)) << out[59];
}

// ---- calcQuadPoints -------------------------------------------------------------

TEST(CalcQuadPoints, SumOfTruncatedLegs) {
    const struct {
        std::vector<PointI> chain;
        int32_t chainCount;
        int32_t want;
        const char* catches;
    } rows[] = {
        {kTriangle, 3, 10, "two legs of 5"},
        {kTriangle, 2, 5, "chainCount 2: the one leg"},
        {kTriangle, 1, 0, "chainCount 1: no leg"},
        {kTwoSegments, 5, 26, "the whole two-segment chain"},
        {{{6, 0}, {3, 4}, {0, 0}}, 3, 10, "the sign of the differences plays no part"},
        {{{0, 0}, {1, 1}, {2, 0}, {3, 1}}, 4, 3,
         "each leg is truncated (3 x 1), not the total (3 sqrt 2 = 4.24)"},
        {{{0, 0}, {2000000000, 0}}, 2, 2000000000, "a long leg inside the int range"},
        {{{INT32_MIN, 0}, {INT32_MAX, 0}}, 2, INT32_MAX,
         "x difference 2^32 - 1: wrapped in 32 bits it is -1, a leg of 1"},
        {{{0, INT32_MAX}, {0, INT32_MIN}}, 2, INT32_MAX, "the same for a y difference"},
        {{{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}}, 2, INT32_MAX,
         "both differences at their largest"},
        {{{0, 0}, {2000000000, 0}, {0, 0}}, 3, INT32_MAX, "a total of 4e9 saturates"},
        {{{0, 0}, {INT32_MAX, 0}, {INT32_MAX, 1}}, 3, INT32_MAX,
         "INT32_MAX + 1 saturates instead of wrapping to INT32_MIN"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        EXPECT_EQ(r.want, calcQuadPoints(r.chain.data(), r.chainCount));
    }
    // No point is read for an empty or negative count.
    EXPECT_EQ(0, calcQuadPoints(nullptr, 0));
    EXPECT_EQ(0, calcQuadPoints(nullptr, -4));
    EXPECT_EQ(0, calcQuadPoints(nullptr, INT32_MIN));
}

// For a whole chain, calcQuadPoints is exactly the number of points that
// getQuadPoints writes: that many fit, one fewer does not.
TEST(CalcQuadPoints, SizesTheOutputOfGetQuadPoints) {
    std::mt19937 rng(77u);
    std::uniform_int_distribution<int32_t> coord(-300, 300);
    std::uniform_int_distribution<int32_t> segments(1, 12);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<PointI> chain(size_t(2 * segments(rng) + 1));
        for (auto& p : chain) p = {coord(rng), coord(rng)};
        // Now and then a first segment that writes nothing.
        if (round % 5 == 0 && chain.size() >= 5) chain[2] = chain[1] = chain[0];
        const int32_t lastIndex = int32_t(chain.size()) - 1;
        const int32_t n = calcQuadPoints(chain.data(), int32_t(chain.size()));
        ASSERT_GT(n, 0);
        auto fits = outputOf(n);
        EXPECT_EQ(1, getQuadPoints(fits.data(), n, chain.data(), lastIndex));
        EXPECT_EQ(size_t(n), fits.writtenPrefix());
        EXPECT_EQ("", restUntouched(fits));
        auto shortBy1 = outputOf(n - 1);
        EXPECT_EQ(0, getQuadPoints(shortBy1.data(), n - 1, chain.data(), lastIndex));
        EXPECT_EQ("", restUntouched(shortBy1));
    }
}

}  // namespace
