// The library rounds every product before the sum it feeds: a compiler that
// contracts a*b+c into a fused multiply-add (GCC does by default wherever the
// target has one, aarch64 among them) rounds once instead of twice and moves
// last bits. plotStraight puts a point biased e percent along a line at
// start + (end - start) * (e / 100), each operation rounded; the cases below
// are ones where the fused form start + (end - start) * f, rounded once,
// gives another double, so the test fails on a library built contracted.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "vqb_test.hpp"

namespace {

struct LineCase {
    int32_t start, end, bias;  // bias: a whole percentage, so the position is exact
};

// Found by search; each one is checked below to tell the two forms apart.
constexpr LineCase kCases[] = {
    {-9000, -7038, 71}, {-6000, -3345, 57}, {-3000, 348, 29},  {997, -9500, 8},
    {3997, -9500, 22},  {6997, -9500, 29},  {9997, -9500, 36},
};

// Each operation rounded on its own: volatile keeps the compiler from fusing.
double twoRoundings(int32_t start, int32_t end, int32_t bias) {
    volatile double f = static_cast<double>(bias) / 100;
    volatile double d = (static_cast<double>(end) - start) * f;
    volatile double x = static_cast<double>(start) + d;
    return x;
}

double fused(int32_t start, int32_t end, int32_t bias) {
    return std::fma(static_cast<double>(end) - start, static_cast<double>(bias) / 100,
                    static_cast<double>(start));
}

TEST(FpContraction, LinePointsRoundTheProductBeforeTheSum) {
    for (const LineCase& c : kCases) {
        const double want = twoRoundings(c.start, c.end, c.bias);
        ASSERT_NE(want, fused(c.start, c.end, c.bias))
            << "case " << c.start << " -> " << c.end << " does not tell the two forms apart";
        // Slot 0 of a two-point uniform line sits at position 0; its bias moves
        // it bias percent of the way to the end. Both axes carry the case.
        SampleSlot slots[2] = {{static_cast<double>(c.bias), 0}, {0, 0}};
        ASSERT_TRUE(plotStraight(slots, 2, c.start, c.start, c.end, c.end, 0, SpacingUniform));
        EXPECT_EQ(want, slots[0].x)
            << "start " << c.start << ", end " << c.end << ", bias " << c.bias
            << ": the library was built with floating-point contraction (a*b+c fused; build "
               "with -ffp-contract=off)";
        EXPECT_EQ(want, slots[0].y) << "start " << c.start << ", end " << c.end;
    }
}

}  // namespace
