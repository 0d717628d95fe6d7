#include <gtest/gtest.h>

#include "vqb_test.hpp"

using namespace vqbtest;

TEST(PlotStraight, QuarterStepsAndBias) {
    Slots s(4);
    s.setBias(1, 50);
    ASSERT_EQ(1, plotStraight(s.data(), 4, 0, 0, 100, 200, 0, SpacingUniform));
    const PointD want[4] = {{0, 0}, {62.5, 125}, {50, 100}, {75, 150}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(sameBits(s[i], want[i])) << "slot " << i << " " << s[i];
    EXPECT_TRUE(s.canaryIntact());
}
