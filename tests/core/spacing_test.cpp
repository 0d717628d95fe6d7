// The spacing tables and the bias rule, seen through plotStraight on the line
// (0, 0) to (100, 0): for position p it writes x = 0 + 100 * (p / 100) and
// y = 0. That x is p itself for most positions; where the division and the
// product round, it is one unit in the last place away, and the row says so.
// Every literal below is the written x.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

// The x coordinates that the sampler writes for count positions of the
// profile, with biases[i] in slot i (0 where biases is short).
std::vector<double> written(int32_t profile, int32_t count,
                            const std::vector<double>& biases = {}) {
    const auto n = static_cast<size_t>(count);
    Slots s(n);
    for (size_t i = 0; i < biases.size() && i < n; ++i) s.setBias(i, biases[i]);
    EXPECT_EQ(1, plotStraight(s.data(), count, 0, 0, 100, 0, 0, profile));
    EXPECT_TRUE(s.canaryIntact());
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = s[i].x;
        EXPECT_EQ(0u, bitsOf(s[i].y)) << "y of slot " << i << " is " << s[i].y;
    }
    return x;
}

std::string show(const std::vector<double>& v) {
    std::ostringstream os;
    os.precision(17);
    for (double d : v) os << d << " ";
    return os.str();
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!vqbtest::sameBits(a[i], b[i])) return false;
    }
    return true;
}

struct TableRow {
    int32_t profile, count;
    std::vector<double> want;
    const char* catches;
};

// Counts 1 to 8: the integer entries and divisors D of the worked table, each
// entry scaled by 100 / D formed once. Uniform: i * (100 / count).
const TableRow kTableRows[] = {
    {SpacingUniform, 1, {0}, "count 1 must give the single position 0"},
    {SpacingUniform, 3, {0, 33.333333333333336, 66.66666666666667},
     "positions truncated or rounded to whole percent"},
    {SpacingUniform, 4, {0, 25, 50, 75}, "i / (count - 1) instead of i / count (100 reached)"},
    {SpacingUniform, 6,
     {0, 16.666666666666668, 33.333333333333336, 50, 66.66666666666667, 83.33333333333334},
     "i * 100 / count instead of i * (100 / count): 100 / 6 times 1 .. 5"},
    // Positions 14.285714285714286, 28.571428571428573 and 57.142857142857146
    // come back one unit up.
    {SpacingUniform, 7,
     {0, 14.285714285714288, 28.571428571428577, 42.85714285714286, 57.14285714285715,
      71.42857142857143, 85.71428571428572},
     "the step 100 / 7, whose multiples round both ways"},
    {SpacingUniform, 8, {0, 12.5, 25, 37.5, 50, 62.5, 75, 87.5}, "uniform table"},
    {SpacingUniform, 9,
     {0, 11.11111111111111, 22.22222222222222, 33.33333333333333, 44.44444444444444,
      55.55555555555556, 66.66666666666666, 77.77777777777777, 88.88888888888889},
     "accumulating the step (s += step) instead of i * step: entries 6 to 8 differ"},
    {-7, 6,
     {0, 16.666666666666668, 33.333333333333336, 50, 66.66666666666667, 83.33333333333334},
     "a negative selector must be uniform, not refused"},
    {INT32_MIN, 4, {0, 25, 50, 75}, "the most negative selector must be uniform"},

    {SpacingAccelerating, 1, {0}, "count 1: D = 1 + 0"},
    {SpacingAccelerating, 2, {0, 33.333333333333336},
     "divisor entry[n-1] alone instead of n + entry[n-1] (position 1 must be 100/3)"},
    {SpacingAccelerating, 3, {0, 16.666666666666668, 50}, "D = T(n) = 6"},
    {SpacingAccelerating, 4, {0, 10, 30, 60}, "entries T(i): 0, 1, 3, 6 of D = 10"},
    {SpacingAccelerating, 5, {0, 6.666666666666667, 20, 40, 66.66666666666667},
     "entries T(i + 1) (gaps starting at 2) instead of T(i)"},
    {SpacingAccelerating, 6,
     {0, 4.761904761904762, 14.285714285714285, 28.57142857142857, 47.61904761904762,
      71.42857142857143},
     "D = 21"},
    // Positions 3.5714285714285716 and 53.57142857142858 come back one unit up.
    {SpacingAccelerating, 7,
     {0, 3.571428571428572, 10.714285714285715, 21.42857142857143, 35.714285714285715,
      53.571428571428584, 75},
     "D = 28"},
    {SpacingAccelerating, 8,
     {0, 2.7777777777777777, 8.333333333333332, 16.666666666666664, 27.77777777777778,
      41.666666666666664, 58.33333333333333, 77.77777777777777},
     "entry * (100 / D) (8.333333333333332), not entry * 100 / D (8.333333333333334)"},

    {SpacingSlowMiddle, 1, {0}, "count 1: D = 1"},
    {SpacingSlowMiddle, 2, {0, 50}, "even branch at n = 2: gaps 1, 1"},
    {SpacingSlowMiddle, 3, {0, 40, 60}, "odd branch at n = 3: gaps 2, 1, 2 (D = 5)"},
    {SpacingSlowMiddle, 4, {0, 33.333333333333336, 50, 66.66666666666667},
     "even branch: gaps 2, 1, 1, 2 (D = 6)"},
    // Positions 27.272727272727273 and 54.54545454545455 come back one unit down.
    {SpacingSlowMiddle, 5,
     {0, 27.27272727272727, 45.45454545454546, 54.54545454545454, 72.72727272727273},
     "odd branch adding the extra 1 before the store, or from k instead of k - 1 (D = 11)"},
    {SpacingSlowMiddle, 6, {0, 25, 41.66666666666667, 50, 58.333333333333336, 75},
     "even branch adding the extra 1 after the store, or at every i from m (D = 12)"},
    // Position 52.631578947368425 comes back one unit up.
    {SpacingSlowMiddle, 7,
     {0, 21.05263157894737, 36.8421052631579, 47.36842105263158, 52.63157894736843,
      63.15789473684211, 78.94736842105263},
     "odd divisor ((n + entry[n-1]) - k) + 2 = 19"},
    // Position 55 comes back one unit up.
    {SpacingSlowMiddle, 8, {0, 20, 35, 45, 50, 55.00000000000001, 65, 80},
     "even divisor ((n + entry[n-1]) - m) + 1 = 20"},

    {SpacingFastMiddle, 1, {0}, "count 1: D = 1"},
    {SpacingFastMiddle, 2, {0, 50}, "even branch at n = 2"},
    {SpacingFastMiddle, 3, {0, 40, 80}, "odd n = 3: gaps 2, 2, 1 (D = 5), not 1, 2, 1"},
    {SpacingFastMiddle, 4, {0, 16.666666666666668, 50, 83.33333333333334},
     "even branch: gaps 1, 2, 2, 1 (D = 6)"},
    {SpacingFastMiddle, 5, {0, 10, 40, 70, 90}, "odd n = 5: gaps 1, 3, 3, 2, 1 (D = 10)"},
    {SpacingFastMiddle, 6, {0, 8.333333333333334, 25, 50, 75, 91.66666666666667},
     "even n = 6: gaps 1, 2, 3, 3, 2, 1 (D = 12)"},
    {SpacingFastMiddle, 7,
     {0, 5.882352941176471, 17.647058823529413, 41.1764705882353, 64.70588235294119,
      82.3529411764706, 94.11764705882354},
     "a mirror-symmetric odd table: n = 7 is 1, 2, 4, 4, 3, 2, 1 (D = 17), not 1, 2, 3, 4,"
     " 3, 2, 1"},
    {SpacingFastMiddle, 8, {0, 5, 15, 30, 50, 70, 85, 95},
     "even middle index n/2 instead of n/2 + 1 (gaps 1, 2, 3, 4, 4, 3, 2, 1)"},
};

TEST(Spacing, WorkedTables) {
    for (const auto& r : kTableRows) {
        SCOPED_TRACE("profile " + std::to_string(r.profile) + ", count " + std::to_string(r.count) +
                     ": " + r.catches);
        const auto got = written(r.profile, r.count);
        EXPECT_TRUE(sameBits(got, r.want)) << "got  " << show(got) << "\nwant " << show(r.want);
    }
}

// The scale is formed once and multiplied in, so a position can miss its
// rational value in the last bit; a sampler that truncates sees the difference.
TEST(Spacing, ScaledPositionsMissTheRationalValue) {
    struct Row { int32_t profile, count; size_t entry; double want; const char* catches; };
    const Row rows[] = {
        // 351 * (100 / 780) = 44.99999999999999, not 45.
        {SpacingAccelerating, 39, 26, 44.99999999999999, "dividing 351 * 100 by 780 gives 45"},
        // 78 * (100 / 156) = 50.00000000000001; the line writes it as 50.000000000000014.
        {SpacingSlowMiddle, 24, 12, 50.000000000000014, "dividing 78 * 100 by 156 gives 50"},
        {SpacingFastMiddle, 24, 12, 50.000000000000014, "dividing 78 * 100 by 156 gives 50"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        const auto got = written(r.profile, r.count);
        EXPECT_TRUE(vqbtest::sameBits(got[r.entry], r.want)) << got[r.entry];
    }
}

TEST(Spacing, CountTwoGivesHalfOrAThird) {
    EXPECT_TRUE(sameBits(written(SpacingUniform, 2), {0, 50}));
    EXPECT_TRUE(sameBits(written(SpacingSlowMiddle, 2), {0, 50}));
    EXPECT_TRUE(sameBits(written(SpacingFastMiddle, 2), {0, 50}));
    EXPECT_TRUE(sameBits(written(SpacingAccelerating, 2), {0, 100.0 / 3}));
}

TEST(Spacing, SelectorsBelowOneAreUniform) {
    for (const int32_t profile : {-1, -7, -1000, INT32_MIN}) {
        for (int32_t n = 1; n <= 64; ++n) {
            EXPECT_TRUE(sameBits(written(profile, n), written(SpacingUniform, n)))
                << "profile " << profile << ", count " << n;
        }
    }
}

// For every count: the first position is 0, the positions strictly increase,
// and the last lies below 100. Counts from 65536 on make the accumulations
// leave the int range (T(100000) = 5000050000), where an int accumulator goes
// negative.
TEST(Spacing, TablesRiseFromZeroAndStayBelow100) {
    std::vector<int32_t> counts;
    for (int32_t n = 1; n <= 600; ++n) counts.push_back(n);
    for (const int32_t n : {65535, 65536, 65537, 99999, 100000}) counts.push_back(n);
    for (const int32_t profile : {0, 1, 2, 3}) {
        for (const int32_t n : counts) {
            const auto x = written(profile, n);
            ASSERT_EQ(0u, bitsOf(x[0])) << "profile " << profile << ", count " << n;
            for (size_t i = 1; i < x.size(); ++i) {
                ASSERT_LT(x[i - 1], x[i])
                    << "profile " << profile << ", count " << n << ", entry " << i;
            }
            ASSERT_LT(x.back(), 100.0) << "profile " << profile << ", count " << n;
        }
    }
}

// The gaps of each profile, in units of 100 / D and counting the way left to
// 100 as the last gap, as the tables are characterised:
//   SpacingAccelerating  1, 2, ..., n
//   SpacingSlowMiddle    odd n: (n+1)/2, ..., 2, 1, 2, ..., (n+1)/2;
//                        even n: n/2, ..., 1, 1, ..., n/2
//   SpacingFastMiddle    even n: 1, ..., n/2, n/2, ..., 1;
//                        odd n = 2m+1: 1, ..., m-1, m+1, m+1, m, ..., 1 (count 1: the one gap 1)
std::vector<int64_t> gapsOf(int32_t profile, int32_t n) {
    std::vector<int64_t> g;
    const int64_t h = n / 2;
    if (profile == SpacingAccelerating) {
        for (int64_t i = 1; i <= n; ++i) g.push_back(i);
    } else if (profile == SpacingSlowMiddle) {
        const int64_t top = n % 2 ? (n + 1) / 2 : h;
        for (int64_t i = top; i >= 1; --i) g.push_back(i);
        for (int64_t i = n % 2 ? 2 : 1; i <= top; ++i) g.push_back(i);
    } else if (n == 1) {
        g.push_back(1);
    } else if (n % 2 == 0) {
        for (int64_t i = 1; i <= h; ++i) g.push_back(i);
        for (int64_t i = h; i >= 1; --i) g.push_back(i);
    } else {
        for (int64_t i = 1; i <= h - 1; ++i) g.push_back(i);
        g.push_back(h + 1);
        g.push_back(h + 1);
        for (int64_t i = h; i >= 1; --i) g.push_back(i);
    }
    return g;
}

// Each written position, times D / 100, is within a hair of its whole-number
// entry: the check compares the recovered whole numbers, not the doubles.
TEST(Spacing, GapsFollowEachProfile) {
    std::vector<int32_t> counts;
    for (int32_t n = 1; n <= 300; ++n) counts.push_back(n);
    for (const int32_t n : {65535, 65536, 99999, 100000}) counts.push_back(n);
    for (const int32_t profile : {1, 2, 3}) {
        for (const int32_t n : counts) {
            const auto gaps = gapsOf(profile, n);
            ASSERT_EQ(static_cast<size_t>(n), gaps.size());
            int64_t d = 0;
            for (const int64_t g : gaps) d += g;
            const auto x = written(profile, n);
            int64_t entry = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                const double units = x[i] * static_cast<double>(d) / 100;
                ASSERT_EQ(entry, std::llround(units))
                    << "profile " << profile << ", count " << n << ", entry " << i
                    << " (D = " << d << ")";
                ASSERT_LT(std::fabs(units - static_cast<double>(entry)), 1e-3);
                entry += gaps[i];
            }
        }
    }
}

// ------------------------------------------------------------- the bias rule

struct BiasRow {
    int32_t count;
    size_t slot;
    double bias;
    double want;
    const char* catches;
};

// Uniform positions: count 5 gives 20 at slot 1, count 6 gives 100/6 at slot 1,
// count 12 gives 7 * (100 / 12) at slot 7.
const BiasRow kBiasRows[] = {
    {5, 1, 0, 20, "bias 0 must keep the position"},
    {5, 1, -0.0, 20, "bias -0 must keep the position"},
    {5, 1, kNaN, 20, "a NaN bias must keep the position, not poison it"},
    {5, 1, 50, 60, "a positive bias moves toward the end by e% of the way left"},
    {5, 1, -50, 10, "a negative bias moves toward the start by |e|% of the position"},
    {5, 1, -200, -20, "clamping below the start"},
    {5, 1, 150, 140, "clamping beyond the end"},
    {5, 0, 100, 100, "bias 100 on position 0 reaches the end"},
    {6, 1, 100, 99.99999999999999, "special-casing bias 100 as the end (100/6 biased by 100)"},
    {12, 7, -100, -0x1p-47, "special-casing bias -100 as the start, or p * (1 + e/100)"},
    {5, 1, -33, 13.4, "p * (e / 100) + p or p * (1 + e / 100) (13.399999999999999)"},
    {6, 1, 30, 41.66666666666667,
     "(100 - p) * (e / 100) + p or p * (1 - e / 100) + e (41.666666666666664)"},
};

TEST(Spacing, BiasRule) {
    for (const auto& r : kBiasRows) {
        SCOPED_TRACE(r.catches);
        std::vector<double> biases(static_cast<size_t>(r.count), 0);
        biases[r.slot] = r.bias;
        const auto got = written(SpacingUniform, r.count, biases);
        EXPECT_TRUE(vqbtest::sameBits(got[r.slot], r.want)) << got[r.slot] << " want " << r.want;
        // The other slots keep their unbiased positions.
        const auto plain = written(SpacingUniform, r.count);
        for (size_t i = 0; i < got.size(); ++i) {
            if (i != r.slot) {
                EXPECT_TRUE(vqbtest::sameBits(got[i], plain[i])) << "slot " << i;
            }
        }
    }
}

// The bias applies to the profile's own position, for every profile.
TEST(Spacing, BiasActsOnEveryProfile) {
    // Count 4: SpacingAccelerating puts slot 2 at 30, SpacingFastMiddle at 50,
    // SpacingSlowMiddle at 50; bias 50 moves them to 65, 75 and 75.
    struct Row { int32_t profile; double want; };
    const Row rows[] = {
        {SpacingAccelerating, 65}, {SpacingSlowMiddle, 75}, {SpacingFastMiddle, 75}};
    for (const auto& r : rows) {
        const auto got = written(r.profile, 4, {0, 0, 50, 0});
        EXPECT_TRUE(vqbtest::sameBits(got[2], r.want)) << "profile " << r.profile << ": " << got[2];
    }
}

}  // namespace
