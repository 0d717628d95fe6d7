// The counting helpers of vorlanqb.h against what each export writes into a
// guarded array, and the C++ calls of vorlanqb.hpp against the exports they wrap.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "boundaries.hpp"
#include "vorlanqb.hpp"
#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

// From C++14 on the helpers are usable where a constant is needed (values by hand).
static_assert(vqbGearPointCount(4, 4) == 22, "4 teeth with a 4-segment hub");
static_assert(vqbRectanglePointCount(10, 0, 360) == 37, "a full turn in 10-degree steps");
static_assert(vqbStraightPointCount(4, 0, 0, 0) == 2, "4 steps without their ends");
static_assert(vqbQuadChainReads(2) == 3 && vqbQuadChainReads(3) == 5, "an odd lastIndex reads one more");

// n entries between guards, every byte the sentinel except that slots carry
// bias 0 in x. After a call exactly entries 0 .. n-1 must have been written
// (each y differs from the sentinel, which no call produces) and nothing else.
class Out {
public:
    Out(int64_t n, bool slots) : n_(n), g_(static_cast<size_t>(n)) {
        if (slots) {
            for (size_t i = 0; i < g_.entries(); ++i) g_[i].x = 0;
        }
        before_ = g_.bytes();
    }
    PointD* data() { return g_.data(); }
    PointD operator[](size_t i) const { return g_[i]; }
    // Empty when exactly n entries were written; else the first entry that says otherwise.
    std::string writtenExactly() const { return g_.footprintSince(before_, n_, Fields::Y); }

private:
    int64_t n_;
    Guarded<PointD> g_;
    Bytes before_;
};

// Sizes a guarded array by the rule, calls, and checks the count three ways:
// the rule against the hand count, the result, and the entries written.
void expectRule(int64_t rule, int64_t want, VqbBool wantResult, bool slots,
                const std::function<VqbBool(PointD*)>& call) {
    EXPECT_EQ(want, rule) << "the rule";
    if (rule != want) return;
    Out g(rule, slots);
    EXPECT_EQ(wantResult, call(g.data())) << "the result";
    EXPECT_EQ("", g.writtenExactly());
}


// ---- Counting rules ---------------------------------------------------------

// The rows are the boundary tables of boundaries.hpp, with their hand counts.

TEST(CountingRules, SegmentSamplers) {
    for (const auto& r : kSamplerBoundaries) {
        SCOPED_TRACE(r.catches);
        const int32_t n = r.count, p = r.profile;
        expectRule(vqbSamplerPointCount(n, p), r.written, r.result, true, [&](PointD* s) {
            return plotStraight(s, n, 0, 0, 100, 200, 0, p);
        });
        expectRule(vqbSamplerPointCount(n, p), r.written, r.result, true, [&](PointD* s) {
            return plotQuad(s, n, 0, 0, 50, 100, 100, 0, 0, p);
        });
        expectRule(vqbSamplerPointCount(n, p), r.written, r.result, true, [&](PointD* s) {
            return plotCubic(s, n, 0, 0, 0, 100, 100, 100, 100, 0, 0, p);
        });
        expectRule(vqbSamplerPointCount(n, p), r.written, r.result, true, [&](PointD* s) {
            return plotEllipse(s, n, 100, 50, 0, 360, 0, 0, p);
        });
    }
}

TEST(CountingRules, PathSamplers) {
    const PointD points[7] = {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 30}, {0, 30}, {5, 5}};
    for (const auto& r : kPathBoundaries) {
        SCOPED_TRACE(r.catches);
        ASSERT_LE(r.pathGiven, 7) << "a row's path longer than the points here";
        // Exactly the row's points, so that a read past them is a heap overflow
        // under AddressSanitizer.
        const std::vector<PointD> given(points, points + r.pathGiven);
        const PointD* path = given.empty() ? nullptr : given.data();
        const int32_t pc = r.pathCount, n = r.count, p = r.profile;
        expectRule(vqbPathPointCount(pc, n, p), r.written, r.result, true, [&](PointD* s) {
            return plotList(path, pc, s, n, 0, 0, 0, 0, 0, p);
        });
        expectRule(vqbPathPointCount(pc, n, p), r.written, r.result, true, [&](PointD* s) {
            return plotQuads(path, pc, s, n, 0, 0, 0, 0, 0, 0, 0, p);
        });
        expectRule(vqbPathPointCount(pc, n, p), r.written, r.result, true, [&](PointD* s) {
            return plotCurves(path, pc, s, n, 0, 0, 0, 0, 0, 0, 0, 0, 0, p);
        });
    }
}

TEST(CountingRules, QuadraticChain) {
    for (const auto& r : kChainReadsBoundaries) {
        if (r.chainCount < r.reads) continue;  // for the reads alone
        SCOPED_TRACE(r.catches);
        const std::vector<PointI> given(r.chain, r.chain + r.chainCount);
        const PointI* chain = given.empty() ? nullptr : given.data();
        // The rule of the header: calcQuadPoints over the points the call
        // reads, never more than capacity.
        const auto reads = static_cast<int32_t>(vqbQuadChainReads(r.lastIndex));
        const int64_t due = calcQuadPoints(chain, reads);
        const int64_t rule = r.capacity < due ? (r.capacity < 0 ? 0 : r.capacity) : due;
        expectRule(rule, r.written, r.result, false,
                   [&](PointD* p) { return getQuadPoints(p, r.capacity, chain, r.lastIndex); });
    }
}

TEST(CountingRules, PlotStraightPoints) {
    for (const auto& r : kStraightWalkBoundaries) {
        SCOPED_TRACE(r.catches);
        expectRule(vqbStraightPointCount(r.count, r.accelerate, r.includeFirst, r.includeLast),
                   r.written, r.result, false, [&](PointD* p) {
                       return plotStraightPoints(p, 0, 0, 0, 100, 50, r.count, r.accelerate,
                                                 r.includeFirst, r.includeLast);
                   });
    }
}

TEST(CountingRules, SteppedCurves) {
    for (const auto& r : kCurveWalkBoundaries) {
        SCOPED_TRACE(r.catches);
        const int32_t n = r.count, a = r.accelerate;
        expectRule(vqbSteppedPointCount(n, a), r.written, r.result, true, [&](PointD* s) {
            return plotQuadPoints(s, 0, 0, 0, 50, 100, 100, 0, n, a);
        });
        expectRule(vqbSteppedPointCount(n, a), r.written, r.result, true, [&](PointD* s) {
            return plotCubicPoints(s, 0, 0, 0, 0, 100, 100, 100, 100, 0, n, a);
        });
        expectRule(vqbSteppedPointCount(n, a), r.written, r.result, true, [&](PointD* s) {
            return plotEllipsePoints(s, 0, 100, 50, 0, 0, n, 0, a, 0, 90.0f, 90);
        });
    }
}

TEST(CountingRules, RectangleWalk) {
    for (const auto& r : kRectBoundaries) {
        SCOPED_TRACE(r.catches);
        // The count does not depend on the direction: the row's and the other.
        for (int32_t clockwise : {r.clockwise, r.clockwise ? 0 : 1}) {
            expectRule(vqbRectanglePointCount(r.step, r.from, r.to), r.written, r.result, false,
                       [&](PointD* p) {
                           return plotRectanglePoints(p, 0, 0, 0, r.width, r.height, r.step,
                                                      r.from, r.to, 0, 0, clockwise);
                       });
        }
    }
}

TEST(CountingRules, Outlines) {
    for (const auto& r : kCornerBoundaries) {
        SCOPED_TRACE(r.catches);
        const int32_t n = r.corners, hub = r.hubCount;
        expectRule(vqbPolyPointCount(n), r.polyPoints, r.result, false,
                   [&](PointD* p) { return getPolyPoints(p, 0, 0, n, 0, 50); });
        expectRule(vqbStarPointCount(n), r.starPoints, r.result, false,
                   [&](PointD* p) { return getStarPoints(p, 0, 0, n, 90, 40, 100); });
        expectRule(vqbGearPointCount(n, hub), r.gearPoints, r.result, false,
                   [&](PointD* p) { return getGearPoints(p, 0, 0, n, 0, 50, 100, hub, 0); });
        expectRule(vqbBurstPointCount(n), r.burstPoints, r.result, false,
                   [&](PointD* p) { return getBurstPoints(p, 0, 0, n, 0, 50, 100); });
    }
    for (const auto& r : kRoundRectBoundaries) {
        SCOPED_TRACE(r.catches);
        expectRule(vqbRoundRectPointCount(r.width, r.height), r.written, r.result, false,
                   [&](PointD* p) { return getRoundRectPoints(p, 0, 0, 0, r.width, r.height); });
    }
}

TEST(CountingRules, PointsStar) {
    for (const auto& r : kIndexBoundaries) {
        SCOPED_TRACE(r.catches);
        ASSERT_EQ(r.written, vqbIndexCount(r.count));
        const int32_t kSentinel = -77;
        std::vector<int32_t> v(static_cast<size_t>(r.written) + 6, kSentinel);
        EXPECT_EQ(1, getPointsStar(v.data() + 2, r.count));
        for (size_t i = 0; i < v.size(); ++i) {
            const bool inside = i >= 2 && i < 2 + static_cast<size_t>(r.written);
            EXPECT_EQ(inside, v[i] != kSentinel) << "entry " << static_cast<long>(i) - 2;
        }
    }
}

// ---- The C++ calls ------------------------------------------------------------

bool sameBitsAll(const std::vector<PointD>& got, const Out& want, size_t n) {
    if (got.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (!sameBits(got[i], want[i])) return false;
    return true;
}

struct WrapRow {
    const char* name;
    int64_t n;
    bool slots;
    std::function<vqb::Result<vqb::Points>()> wrapped;
    std::function<VqbBool(PointD*)> direct;
};

TEST(CppLayer, EachCallReturnsWhatItsExportWrites) {
    const vqb::Points path = {{0, 0}, {60, 0}, {60, 80}, {120, 80}, {120, 160}, {0, 160}, {9, 9}};
    const std::vector<PointI> chain = {{0, 0}, {3, 4}, {6, 0}, {6, 10}, {0, 10}};
    const WrapRow rows[] = {
        {"plotStraight", 6, true, [] { return vqb::plotStraight(6, 0, 0, 100, 200, vqb::Profile::slowMiddle); },
         [](PointD* s) { return plotStraight(s, 6, 0, 0, 100, 200, 0, 2); }},
        {"plotQuad", 5, true, [] { return vqb::plotQuad(5, 0, 0, 50, 100, 100, 0, vqb::Profile::accelerating); },
         [](PointD* s) { return plotQuad(s, 5, 0, 0, 50, 100, 100, 0, 0, 1); }},
        {"plotCubic", 4, true, [] { return vqb::plotCubic(4, 0, 0, 0, 100, 100, 100, 100, 0, vqb::Profile::fastMiddle); },
         [](PointD* s) { return plotCubic(s, 4, 0, 0, 0, 100, 100, 100, 100, 0, 0, 3); }},
        {"plotEllipse", 8, true, [] { return vqb::plotEllipse(8, 100, 50, 270, 90); },
         [](PointD* s) { return plotEllipse(s, 8, 100, 50, 270, 90, 0, 0, 0); }},
        {"plotList", 9, true, [&] { return vqb::plotList(path, 9, vqb::Profile::fastMiddle); },
         [&](PointD* s) { return plotList(path.data(), 7, s, 9, 0, 0, 0, 0, 0, 3); }},
        {"plotQuads", 9, true, [&] { return vqb::plotQuads(path, 9); },
         [&](PointD* s) { return plotQuads(path.data(), 7, s, 9, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"plotCurves", 9, true, [&] { return vqb::plotCurves(path, 9, vqb::Profile::slowMiddle); },
         [&](PointD* s) {
             return plotCurves(path.data(), 7, s, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2);
         }},
        {"getQuadPoints", 26, false, [&] { return vqb::getQuadPoints(chain); },
         [&](PointD* p) { return getQuadPoints(p, 26, chain.data(), 4); }},
        {"plotStraightPoints", 3, false,
         [] { return vqb::plotStraightPoints(0, 0, 100, 50, 4, true, true, false); },
         [](PointD* p) { return plotStraightPoints(p, 0, 0, 0, 100, 50, 4, 1, 1, 0); }},
        {"plotQuadPoints", 10, true, [] { return vqb::plotQuadPoints(0, 0, 50, 100, 100, 0, 10, true); },
         [](PointD* s) { return plotQuadPoints(s, 0, 0, 0, 50, 100, 100, 0, 10, 1); }},
        {"plotCubicPoints", 4, true,
         [] { return vqb::plotCubicPoints(0, 0, 0, 100, 100, 100, 100, 0, 4); },
         [](PointD* s) { return plotCubicPoints(s, 0, 0, 0, 0, 100, 100, 100, 100, 0, 4, 0); }},
        {"plotEllipsePoints", 5, true,
         [] { return vqb::plotEllipsePoints(100, 50, 0, 5, false, true, 90.0f, 0); },
         [](PointD* s) { return plotEllipsePoints(s, 0, 100, 50, 0, 0, 5, 0, 0, 1, 90.0f, 0); }},
        {"plotRectanglePoints", 3, false,
         [] { return vqb::plotRectanglePoints(200, 100, 10, 350, 10, false); },
         [](PointD* p) { return plotRectanglePoints(p, 0, 0, 0, 200, 100, 10, 350, 10, 0, 0, 0); }},
        {"getPolyPoints", 5, false, [] { return vqb::getPolyPoints(0, 0, 4, 0, 100); },
         [](PointD* p) { return getPolyPoints(p, 0, 0, 4, 0, 100); }},
        {"getStarPoints", 9, false, [] { return vqb::getStarPoints(0, 0, 4, 90, 40, 100); },
         [](PointD* p) { return getStarPoints(p, 0, 0, 4, 90, 40, 100); }},
        {"getGearPoints", 22, false, [] { return vqb::getGearPoints(0, 0, 4, 0, 50, 100, 4); },
         [](PointD* p) { return getGearPoints(p, 0, 0, 4, 0, 50, 100, 4, 0); }},
        {"getBurstPoints", 17, false, [] { return vqb::getBurstPoints(0, 0, 4, 0, 50, 100); },
         [](PointD* p) { return getBurstPoints(p, 0, 0, 4, 0, 50, 100); }},
        {"getRoundRectPoints", 17, false, [] { return vqb::getRoundRectPoints(10, 20, 200, 100); },
         [](PointD* p) { return getRoundRectPoints(p, 10, 20, 0, 200, 100); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto got = r.wrapped();
        ASSERT_TRUE(got.ok()) << got.error().what;
        Out want(r.n, r.slots);
        ASSERT_EQ(1, r.direct(want.data()));
        ASSERT_EQ("", want.writtenExactly());
        EXPECT_TRUE(sameBitsAll(*got, want, static_cast<size_t>(r.n)))
            << got->size() << " points, want " << r.n << " with the export's bits";
    }
}

struct RefusalRow {
    const char* catches;
    vqb::Errc code;
    const char* cause;  // the cause that applied, as the header's helpers name it
    std::function<vqb::Result<vqb::Points>()> call;
};

TEST(CppLayer, RefusalsNameTheCauseThatApplied) {
    const std::vector<PointI> chain = {{0, 0}, {3, 4}, {6, 0}, {6, 10}};
    const auto profile4 = static_cast<vqb::Profile>(4);
    const RefusalRow rows[] = {
        {"profile 4", vqb::Errc::refused, "profile is above 3",
         [&] { return vqb::plotStraight(4, 0, 0, 9, 9, profile4); }},
        {"profile 4 with biases: the refusal, not the bias count", vqb::Errc::refused,
         "profile is above 3", [&] { return vqb::plotQuad(4, 0, 0, 5, 5, 9, 0, profile4, {10, 20}); }},
        {"profile 4 on a path", vqb::Errc::refused, "profile is above 3",
         [&] { return vqb::plotList({{0, 0}, {1, 1}}, 4, profile4); }},
        {"count -1 on a path with biases", vqb::Errc::refused, "count is negative",
         [] { return vqb::plotList({{0, 0}, {1, 1}}, -1, vqb::Profile::uniform, {5}); }},
        {"count past the table limit", vqb::Errc::refused,
         "count is above VQB_MAX_SAMPLES (2^29 - 1)",
         [] { return vqb::plotEllipse(VQB_MAX_SAMPLES + 1, 9, 9, 0, 90); }},
        {"accelerated count -2", vqb::Errc::refused, "an accelerated walk with count below -1",
         [] { return vqb::plotStraightPoints(0, 0, 9, 9, -2, true); }},
        {"accelerated count -1", vqb::Errc::refused, "an accelerated walk with a negative count",
         [] { return vqb::plotCubicPoints(0, 0, 1, 1, 2, 2, 3, 3, -1, true); }},
        {"step 0", vqb::Errc::refused, "step is below 1",
         [] { return vqb::plotRectanglePoints(200, 100, 0, 0, 360, true); }},
        {"2 corners", vqb::Errc::refused, "fewer than 3 corners",
         [] { return vqb::getPolyPoints(0, 0, 2, 0, 9); }},
        {"2 tips", vqb::Errc::refused, "fewer than 3 corners",
         [] { return vqb::getStarPoints(0, 0, 2, 0, 4, 9); }},
        {"2 teeth", vqb::Errc::refused, "fewer than 3 corners",
         [] { return vqb::getGearPoints(0, 0, 2, 0, 4, 9, 5); }},
        {"2 spikes", vqb::Errc::refused, "fewer than 3 corners",
         [] { return vqb::getBurstPoints(0, 0, 2, 0, 4, 9); }},
        {"width 9", vqb::Errc::refused, "width is below 10",
         [] { return vqb::getRoundRectPoints(0, 0, 9, 50); }},
        {"height 9", vqb::Errc::refused, "height is below 10",
         [] { return vqb::getRoundRectPoints(0, 0, 50, 9); }},
        {"more biases than points written (they would go nowhere)", vqb::Errc::badArgument,
         "more biases than points the call writes",
         [] { return vqb::plotQuad(2, 0, 0, 5, 5, 9, 0, vqb::Profile::uniform, {10, 20, 30}); }},
        {"lastIndex 3 reads chain[4] of a 4-point chain", vqb::Errc::badArgument,
         "lastIndex reads points past the end of the chain",
         [&] { return vqb::getQuadPoints(chain, 3); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        const auto got = r.call();
        ASSERT_FALSE(got.ok());
        EXPECT_EQ(r.code, got.error().code);
        EXPECT_STREQ(r.cause, got.error().what);
        EXPECT_THROW((void)got.value(), vqb::BadResultAccess) << "an error read as points";
    }
    // The message names the call and the cause.
    const auto gear = vqb::getGearPoints(0, 0, 2, 0, 4, 9);
    EXPECT_EQ("getGearPoints refused: fewer than 3 corners", gear.error().message());
    // An accepted call that writes nothing is a value, and no error.
    const auto none = vqb::plotStraightPoints(0, 0, 9, 9, 1, false, false, true);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
    EXPECT_THROW((void)none.error(), vqb::BadResultAccess);
}

TEST(CppLayer, BiasesGoIntoTheirOwnSlots) {
    // (0, 0) to (100, 200) in quarter steps; bias 50 moves slot 1 to (62.5, 125).
    const auto got = vqb::plotStraight(4, 0, 0, 100, 200, vqb::Profile::uniform, {0, 50});
    ASSERT_TRUE(got.ok());
    ASSERT_EQ(4u, got->size());
    const PointD want[4] = {{0, 0}, {62.5, 125}, {50, 100}, {75, 150}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(sameBits((*got)[i], want[i])) << "slot " << i << " " << (*got)[i];
}

TEST(CppLayer, QuadraticChainSizedByCalcQuadPoints) {
    // Legs 5, 5, 10, 6: 26 points; the 11th is the second segment's start.
    std::vector<PointI> chain = {{0, 0}, {3, 4}, {6, 0}, {6, 10}, {0, 10}};
    const auto whole = vqb::getQuadPoints(chain);
    ASSERT_TRUE(whole.ok()) << whole.error().what;
    ASSERT_EQ(26u, whole->size());
    EXPECT_TRUE(sameBits((*whole)[10], PointD{6, 0}));
    EXPECT_TRUE(sameBits((*whole)[5], PointD{3, 2}));
    const auto first = vqb::getQuadPoints(chain, 2);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(10u, first->size());
    // The whole of an even chain is its last index, 5, which reads a seventh
    // point: an argument error, not the complete segments cut out of it.
    chain.push_back({50, 50});
    const auto even = vqb::getQuadPoints(chain);
    ASSERT_FALSE(even.ok());
    EXPECT_EQ(vqb::Errc::badArgument, even.error().code);
    EXPECT_EQ(26u, vqb::getQuadPoints(chain, 4)->size()) << "lastIndex given: the complete segments";
}

TEST(CppLayer, ValueCallsAndIndices) {
    EXPECT_EQ(7, vqb::reorientLast(3));
    EXPECT_EQ(3, vqb::reorientLast(8));
    EXPECT_EQ(73, vqb::calcBurstPoints(4, 50, 100));
    EXPECT_EQ(10, vqb::calcQuadPoints({{0, 0}, {3, 4}, {6, 0}}));
    EXPECT_TRUE(sameBits(5.0, vqb::getCom1Quad({0, 0}, {3, 4}, {3, 0})));
    EXPECT_TRUE(sameBits(PointD{50, 50},
                         vqb::getQPoint(5, 10, 10, {0, 0}, {50, 100}, {100, 0})));
    const auto idx = vqb::getPointsStar(5);
    ASSERT_TRUE(idx.ok());
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 3, 4}), *idx);
}

}  // namespace
