// The counting helpers of vorlanqb.h against what each export writes into a
// guarded array, and the C++ calls of vorlanqb.hpp against the exports they wrap.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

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

struct SamplerRow { int32_t count, profile; int64_t want; VqbBool result; const char* catches; };
const SamplerRow kSamplerRows[] = {
    {7, 0, 7, 1, "count off by one (the end point is not written)"},
    {1, 1, 1, 1, "count 1 under an accelerating profile"},
    {9, 3, 9, 1, "profile 3 refused"},
    {6, -7, 6, 1, "a negative profile refused instead of taken as uniform"},
    {0, 2, 0, 1, "count 0 writing a point"},
    {5, 4, 0, 0, "profile 4 accepted"},
    {-1, 0, 0, 0, "a negative count accepted"},
    {VQB_MAX_SAMPLES + 1, 0, 0, 0, "count 2^29 accepted: its table needs 2^32 bytes"},
};

TEST(CountingRules, SegmentSamplers) {
    for (const auto& r : kSamplerRows) {
        SCOPED_TRACE(r.catches);
        const int32_t n = r.count, p = r.profile;
        expectRule(vqbSamplerPointCount(n, p), r.want, r.result, true, [&](PointD* s) {
            return plotStraight(s, n, 0, 0, 100, 200, 0, p);
        });
        expectRule(vqbSamplerPointCount(n, p), r.want, r.result, true, [&](PointD* s) {
            return plotQuad(s, n, 0, 0, 50, 100, 100, 0, 0, p);
        });
        expectRule(vqbSamplerPointCount(n, p), r.want, r.result, true, [&](PointD* s) {
            return plotCubic(s, n, 0, 0, 0, 100, 100, 100, 100, 0, 0, p);
        });
        expectRule(vqbSamplerPointCount(n, p), r.want, r.result, true, [&](PointD* s) {
            return plotEllipse(s, n, 100, 50, 0, 360, 0, 0, p);
        });
    }
}

struct PathRow {
    int32_t pathCount, count, profile;
    int64_t want;
    VqbBool result;
    const char* catches;
};
const PathRow kPathRows[] = {
    {7, 5, 0, 5, 1, "count off by one"},
    {7, 6, 3, 6, 1, "profile 3 refused"},
    {1, 4, 0, 4, 1, "a path with no segment skipping its slots (each gets (0, 0))"},
    {0, 3, 2, 3, 1, "an empty path refused"},
    {7, 0, 0, 0, 1, "count 0 writing a point"},
    {-1, 3, 0, 0, 0, "a negative pathCount accepted"},
    {VQB_MAX_PATH_POINTS + 1, 3, 0, 0, 0, "pathCount 2^28 accepted: its copy needs 2^32 bytes"},
    {7, -1, 0, 0, 0, "a negative count accepted"},
    {7, VQB_MAX_SAMPLES + 1, 0, 0, 0, "count 2^29 accepted"},
    {7, 3, 4, 0, 0, "profile 4 accepted"},
};

TEST(CountingRules, PathSamplers) {
    const PointD path[7] = {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 30}, {0, 30}, {5, 5}};
    for (const auto& r : kPathRows) {
        SCOPED_TRACE(r.catches);
        const int32_t pc = r.pathCount, n = r.count, p = r.profile;
        expectRule(vqbPathPointCount(pc, n, p), r.want, r.result, true, [&](PointD* s) {
            return plotList(path, pc, s, n, 0, 0, 0, 0, 0, p);
        });
        expectRule(vqbPathPointCount(pc, n, p), r.want, r.result, true, [&](PointD* s) {
            return plotQuads(path, pc, s, n, 0, 0, 0, 0, 0, 0, 0, p);
        });
        expectRule(vqbPathPointCount(pc, n, p), r.want, r.result, true, [&](PointD* s) {
            return plotCurves(path, pc, s, n, 0, 0, 0, 0, 0, 0, 0, 0, 0, p);
        });
    }
}

struct ChainRow {
    std::vector<PointI> chain;
    int32_t lastIndex, capacity;
    int64_t want;
    VqbBool result;
    const char* catches;
};

TEST(CountingRules, QuadraticChain) {
    const std::vector<PointI> one = {{0, 0}, {3, 4}, {6, 0}};
    const std::vector<PointI> two = {{0, 0}, {3, 4}, {6, 0}, {6, 10}, {0, 10}};
    const ChainRow rows[] = {
        {one, 2, 10, 10, 1, "legs 5 + 5: counting the segment's end point"},
        {one, 2, 100, 10, 1, "writing up to the capacity rather than what is due"},
        {one, 2, 9, 9, 0, "a short capacity: 9 written and kept, result 0"},
        {one, 2, 0, 0, 0, "capacity 0 with points due"},
        {one, 2, -3, 0, 0, "a negative capacity taken as room"},
        {two, 4, 26, 26, 1, "legs 5 + 5 + 10 + 6: a second segment dropped"},
        {two, 3, 26, 26, 1, "odd lastIndex: the segment starting at 2 (< 3) dropped"},
        {two, 2, 26, 10, 1, "lastIndex 2: the segment starting at 2 counted"},
        {two, 0, 5, 0, 1, "lastIndex 0 writing a segment"},
        {two, -2, 5, 0, 1, "a negative lastIndex"},
        {{{0, 0}, {1, 1}, {2, 0}}, 2, 5, 2, 1, "legs of sqrt 2 rounded up to 2"},
        {{{7, 7}, {7, 7}, {7, 7}}, 2, 5, 0, 1, "a point segment writing its start"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        const PointI* chain = r.chain.data();
        // The rule of the header: calcQuadPoints over the points the call
        // reads, never more than capacity.
        const auto reads = static_cast<int32_t>(vqbQuadChainReads(r.lastIndex));
        const int64_t due = calcQuadPoints(chain, reads);
        const int64_t rule = r.capacity < due ? (r.capacity < 0 ? 0 : r.capacity) : due;
        expectRule(rule, r.want, r.result, false,
                   [&](PointD* p) { return getQuadPoints(p, r.capacity, chain, r.lastIndex); });
    }
}

struct LineRow {
    int32_t count, accelerate, first, last;
    int64_t want;
    VqbBool result;
    const char* catches;
};
const LineRow kLineRows[] = {
    {4, 0, 1, 1, 4, 1, "both ends included: the line's end point added"},
    {4, 0, 0, 0, 2, 1, "neither end: count - 2"},
    {4, 0, 1, 0, 3, 1, "includeFirst alone"},
    {4, 1, 0, 1, 3, 1, "includeLast alone, accelerated"},
    {2, 0, 0, 0, 0, 1, "count 2 with no ends writing a point"},
    {1, 0, 1, 0, 1, 1, "count 1: the single point is the first"},
    {1, 0, 0, 1, 0, 1, "count 1 written as the last point"},
    {1, 1, 1, 1, 1, 1, "count 1 accelerated counting both flags"},
    {0, 0, 1, 1, 0, 1, "count 0 writing a point"},
    {-5, 0, 1, 1, 0, 1, "an equal-step walk of -5 refused"},
    {-1, 1, 1, 1, 0, 1, "an accelerated walk of -1 refused (its table is empty, not refused)"},
    {-2, 1, 1, 1, 0, 0, "an accelerated walk of -2 accepted"},
    {VQB_MAX_SAMPLES, 1, 1, 1, 0, 0, "the accelerated table of count + 1 entries taken as count"},
};

TEST(CountingRules, PlotStraightPoints) {
    for (const auto& r : kLineRows) {
        SCOPED_TRACE(r.catches);
        expectRule(vqbStraightPointCount(r.count, r.accelerate, r.first, r.last), r.want,
                   r.result, false, [&](PointD* p) {
                       return plotStraightPoints(p, 0, 0, 0, 100, 50, r.count, r.accelerate,
                                                 r.first, r.last);
                   });
    }
}

struct WalkRow { int32_t count, accelerate; int64_t want; VqbBool result; const char* catches; };
const WalkRow kWalkRows[] = {
    {5, 0, 5, 1, "count off by one"},
    {150, 0, 150, 1, "more than 100 steps (points repeat, all are written)"},
    {5, 1, 5, 1, "accelerated off by one"},
    {1, 1, 1, 1, "one accelerated step (its table's entry is NaN) writing nothing"},
    {0, 1, 0, 1, "count 0 accelerated writing a point"},
    {-3, 0, 0, 1, "an equal-step walk of -3 refused"},
    {-1, 1, 0, 0, "an accelerated walk of -1 accepted"},
    {VQB_MAX_SAMPLES + 1, 1, 0, 0, "an accelerated table of 2^29 entries accepted"},
};

TEST(CountingRules, SteppedCurves) {
    for (const auto& r : kWalkRows) {
        SCOPED_TRACE(r.catches);
        const int32_t n = r.count, a = r.accelerate;
        expectRule(vqbSteppedPointCount(n, a), r.want, r.result, true, [&](PointD* s) {
            return plotQuadPoints(s, 0, 0, 0, 50, 100, 100, 0, n, a);
        });
        expectRule(vqbSteppedPointCount(n, a), r.want, r.result, true, [&](PointD* s) {
            return plotCubicPoints(s, 0, 0, 0, 0, 100, 100, 100, 100, 0, n, a);
        });
        expectRule(vqbSteppedPointCount(n, a), r.want, r.result, true, [&](PointD* s) {
            return plotEllipsePoints(s, 0, 100, 50, 0, 0, n, 0, a, 0, 90.0f, 90);
        });
    }
}

struct RectRow { int32_t step, start, end; int64_t want; VqbBool result; const char* catches; };
const RectRow kRectRows[] = {
    {10, 0, 360, 37, 1, "a full turn: the closing point at 360 dropped"},
    {30, 0, 95, 5, 1, "floor instead of ceil: the point past the end angle dropped"},
    {7, 0, 360, 53, 1, "360 / 7 rounded down"},
    {10, 350, 10, 3, 1, "an end below the start not taken through 360"},
    {45, 90, 90, 1, 1, "span 0 writing no point"},
    {10, -30, 0, 4, 1, "negative angles"},
    {10, 400, 0, 0, 1, "a span still negative after one 360 (step 10 <= 40) writing a point"},
    {50, 400, 0, 1, 1, "a span still negative, step 50 > 40: its one point dropped"},
    {360, 0, 359, 2, 1, "one step past the end"},
    {0, 0, 360, 0, 0, "step 0 accepted"},
    {-5, 0, 360, 0, 0, "a negative step accepted"},
};

TEST(CountingRules, RectangleWalk) {
    for (const auto& r : kRectRows) {
        SCOPED_TRACE(r.catches);
        for (int32_t clockwise : {1, 0}) {
            expectRule(vqbRectanglePointCount(r.step, r.start, r.end), r.want, r.result, false,
                       [&](PointD* p) {
                           return plotRectanglePoints(p, 0, 0, 0, 200, 100, r.step, r.start,
                                                      r.end, 0, 0, clockwise);
                       });
        }
    }
}

struct OutlineRow {
    const char* catches;
    int64_t rule, want;
    VqbBool result;
    std::function<VqbBool(PointD*)> call;
};

TEST(CountingRules, Outlines) {
    const OutlineRow rows[] = {
        {"polygon: the closing point dropped", vqbPolyPointCount(3), 4, 1,
         [](PointD* p) { return getPolyPoints(p, 0, 0, 3, 0, 50); }},
        {"polygon of 2 corners accepted", vqbPolyPointCount(2), 0, 0,
         [](PointD* p) { return getPolyPoints(p, 0, 0, 2, 0, 50); }},
        {"polygon of -5 corners accepted", vqbPolyPointCount(-5), 0, 0,
         [](PointD* p) { return getPolyPoints(p, 0, 0, -5, 0, 50); }},
        {"star: one point per tip instead of two", vqbStarPointCount(5), 11, 1,
         [](PointD* p) { return getStarPoints(p, 0, 0, 5, 90, 40, 100); }},
        {"star of 2 tips accepted", vqbStarPointCount(2), 0, 0,
         [](PointD* p) { return getStarPoints(p, 0, 0, 2, 90, 40, 100); }},
        {"gear with a hub: the hub's closing point dropped", vqbGearPointCount(4, 4), 22, 1,
         [](PointD* p) { return getGearPoints(p, 0, 0, 4, 0, 50, 100, 4, 0); }},
        {"gear with hubCount 3: the smallest hub", vqbGearPointCount(3, 3), 17, 1,
         [](PointD* p) { return getGearPoints(p, 0, 0, 3, 0, 50, 100, 3, 0); }},
        {"gear with hubCount 2 given a hub ring", vqbGearPointCount(6, 2), 25, 1,
         [](PointD* p) { return getGearPoints(p, 0, 0, 6, 0, 50, 100, 2, 0); }},
        {"gear with a negative hubCount", vqbGearPointCount(3, -8), 13, 1,
         [](PointD* p) { return getGearPoints(p, 0, 0, 3, 0, 50, 100, -8, 0); }},
        {"gear of 2 teeth accepted", vqbGearPointCount(2, 10), 0, 0,
         [](PointD* p) { return getGearPoints(p, 0, 0, 2, 0, 50, 100, 10, 0); }},
        {"burst: three valley points per spike dropped to two", vqbBurstPointCount(4), 17, 1,
         [](PointD* p) { return getBurstPoints(p, 0, 0, 4, 0, 50, 100); }},
        {"burst of 2 spikes accepted", vqbBurstPointCount(2), 0, 0,
         [](PointD* p) { return getBurstPoints(p, 0, 0, 2, 0, 50, 100); }},
        {"cut-corner rectangle of the smallest size refused", vqbRoundRectPointCount(10, 10), 17,
         1, [](PointD* p) { return getRoundRectPoints(p, 0, 0, 0, 10, 10); }},
        {"width 9 accepted", vqbRoundRectPointCount(9, 100), 0, 0,
         [](PointD* p) { return getRoundRectPoints(p, 0, 0, 0, 9, 100); }},
        {"height 9 accepted", vqbRoundRectPointCount(100, 9), 0, 0,
         [](PointD* p) { return getRoundRectPoints(p, 0, 0, 0, 100, 9); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        expectRule(r.rule, r.want, r.result, false, r.call);
    }
}

TEST(CountingRules, PointsStar) {
    struct Row { int32_t count; int64_t want; const char* catches; };
    const Row rows[] = {{5, 5, "count off by one"},
                        {0, 0, "count 0 writing an index"},
                        {-3, 0, "a negative count writing indices"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        ASSERT_EQ(r.want, vqbIndexCount(r.count));
        const int32_t kSentinel = -77;
        std::vector<int32_t> v(static_cast<size_t>(r.want) + 6, kSentinel);
        EXPECT_EQ(1, getPointsStar(v.data() + 2, r.count));
        for (size_t i = 0; i < v.size(); ++i) {
            const bool inside = i >= 2 && i < 2 + static_cast<size_t>(r.want);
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
    // Legs 5, 5, 10, 6: 26 points; the 11th is the second segment's start, and
    // a trailing point that starts no complete segment is left out.
    const std::vector<PointI> chain = {{0, 0}, {3, 4}, {6, 0}, {6, 10}, {0, 10}, {50, 50}};
    const auto whole = vqb::getQuadPoints(chain);
    ASSERT_TRUE(whole.ok()) << whole.error().what;
    ASSERT_EQ(26u, whole->size());
    EXPECT_TRUE(sameBits((*whole)[10], PointD{6, 0}));
    EXPECT_TRUE(sameBits((*whole)[5], PointD{3, 2}));
    const auto first = vqb::getQuadPoints(chain, 2);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(10u, first->size());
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
