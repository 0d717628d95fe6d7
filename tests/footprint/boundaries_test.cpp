// The boundary tables against the header's counting and refusal helpers: each
// row's hand result and count is what the helper gives for its arguments. The
// fuzz harnesses decide refusals and sizes with these helpers, and the
// footprint and family tests call the library on the same rows, so the
// tables, the helpers and the library cannot drift apart.
#include <gtest/gtest.h>

#include "boundaries.hpp"
#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

bool accepted(const char* refusal) { return refusal == nullptr; }

TEST(Boundaries, SamplersAgreeWithTheHeader) {
    for (const auto& b : kSamplerBoundaries) {
        SCOPED_TRACE(b.catches);
        EXPECT_EQ(b.result == 1, accepted(vqbSamplerRefusal(b.count, b.profile)));
        EXPECT_EQ(b.written, vqbSamplerPointCount(b.count, b.profile));
    }
}

TEST(Boundaries, PathSamplersAgreeWithTheHeader) {
    for (const auto& b : kPathBoundaries) {
        SCOPED_TRACE(b.catches);
        EXPECT_EQ(b.result == 1, accepted(vqbPathRefusal(b.pathCount, b.count, b.profile)));
        EXPECT_EQ(b.written, vqbPathPointCount(b.pathCount, b.count, b.profile));
    }
}

TEST(Boundaries, ChainReadsAgreeWithTheHeader) {
    for (const auto& b : kChainReadsBoundaries) {
        SCOPED_TRACE(b.catches);
        EXPECT_EQ(b.reads, vqbQuadChainReads(b.lastIndex));
    }
}

TEST(Boundaries, SteppedPlottersAgreeWithTheHeader) {
    for (const auto& b : kStraightWalkBoundaries) {
        SCOPED_TRACE(b.catches);
        EXPECT_EQ(b.result == 1, accepted(vqbStraightRefusal(b.count, b.accelerate)));
        EXPECT_EQ(b.written,
                  vqbStraightPointCount(b.count, b.accelerate, b.includeFirst, b.includeLast));
    }
    for (const auto& b : kCurveWalkBoundaries) {
        SCOPED_TRACE(b.catches);
        EXPECT_EQ(b.result == 1, accepted(vqbSteppedRefusal(b.count, b.accelerate)));
        EXPECT_EQ(b.written, vqbSteppedPointCount(b.count, b.accelerate));
    }
}

TEST(Boundaries, RectangleWalkAgreesWithTheHeader) {
    for (const auto& b : kRectBoundaries) {
        SCOPED_TRACE(b.catches);
        EXPECT_EQ(b.result == 1, accepted(vqbRectangleRefusal(b.step)));
        EXPECT_EQ(b.written, vqbRectanglePointCount(b.step, b.from, b.to));
    }
}

TEST(Boundaries, OutlinesAgreeWithTheHeader) {
    for (const auto& b : kCornerBoundaries) {
        SCOPED_TRACE(b.catches);
        EXPECT_EQ(b.result == 1, accepted(vqbCornersRefusal(b.corners)));
        EXPECT_EQ(b.polyPoints, vqbPolyPointCount(b.corners));
        EXPECT_EQ(b.starPoints, vqbStarPointCount(b.corners));
        EXPECT_EQ(b.gearPoints, vqbGearPointCount(b.corners, b.hubCount));
        EXPECT_EQ(b.burstPoints, vqbBurstPointCount(b.corners));
        if (!b.result) {
            // A refusal writes none, with a hub ring or without.
            EXPECT_EQ(0, vqbGearPointCount(b.corners, 2));
            EXPECT_EQ(0, vqbGearPointCount(b.corners, 5));
        }
    }
    for (const auto& b : kRoundRectBoundaries) {
        SCOPED_TRACE(b.catches);
        EXPECT_EQ(b.result == 1, accepted(vqbRoundRectRefusal(b.width, b.height)));
        EXPECT_EQ(b.written, vqbRoundRectPointCount(b.width, b.height));
    }
    for (const auto& b : kIndexBoundaries) {
        SCOPED_TRACE(b.catches);
        EXPECT_EQ(b.written, vqbIndexCount(b.count));
    }
}

}  // namespace
