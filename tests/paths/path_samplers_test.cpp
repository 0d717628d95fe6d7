// Length-proportional sampling of polylines and Bezier chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "boundaries.hpp"
#include "path_scan_reference.hpp"
#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

enum class Kind { List, Quads, Curves };

const char* nameOf(Kind k) {
    return k == Kind::List ? "plotList" : k == Kind::Quads ? "plotQuads" : "plotCurves";
}

// The ignored parameters get values a host might leave there, to show they are
// never read.
VqbBool sample(Kind k, const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
               int32_t profile) {
    switch (k) {
        case Kind::List:
            return plotList(path, pathCount, slots, count, -1, 7, INT32_MIN, INT32_MAX, 3, profile);
        case Kind::Quads:
            return plotQuads(path, pathCount, slots, count, -1, 7, INT32_MIN, INT32_MAX, 3, 0, 9,
                             profile);
        case Kind::Curves:
            return plotCurves(path, pathCount, slots, count, -1, 7, INT32_MIN, INT32_MAX, 3, 0, 9,
                              -5, 11, profile);
    }
    return 0;
}

vqbref::PathKind refKind(Kind k) {
    return k == Kind::List    ? vqbref::PathKind::List
           : k == Kind::Quads ? vqbref::PathKind::Quads
                              : vqbref::PathKind::Curves;
}

// ---- Worked cases ---------------------------------------------------------------
//
// Where a point goes through cos or sin of 270 degrees (a polyline segment
// running down the screen) the bits are still fixed: cos(270 deg) is about
// -1.837e-16, and the platform's cosine would have to be off by several per
// cent to move 10 + 5 cos or 100 + 100 cos to another double.

struct CaseRow {
    Kind kind;
    std::vector<PointD> path;
    int32_t profile;
    std::vector<double> biases;  // one per slot; its size is the count
    std::vector<PointD> want;
    double tol;  // 0: the same bits
    const char* catches;
};

TEST(PathSamplers, WorkedCases) {
    const CaseRow rows[] = {
        {Kind::List, {{0, 0}, {10, 0}, {10, 10}}, 0, {0, 0, 0, 0},
         {{0, 0}, {5, 0}, {10, 0}, {9.999999999999998, 5}}, 0,
         "interpolating instead of the angle route (x would be 10 in slot 3)"},
        {Kind::List, {{0, 0}, {100, 0}, {100, 100}}, 0, {100, 100},
         {{99.99999999999999, 100}, {99.99999999999999, 100}}, 0,
         "a target equal to the total must take the last segment, at fraction 1"},
        {Kind::List, {{0, 0}, {0, 10}, {10, 10}}, 0, {0, 0}, {{0, 0}, {0, 10}}, 0,
         "a target on a junction belongs to the next segment's start (x exactly 0), "
         "not to the end of the downward one (x = 10 cos 270 deg)"},
        {Kind::List, {{0, 0}, {10, 0}}, 0, {0, -200}, {{0, 0}, {-5, 0}}, 0,
         "a negative target extends the first segment backwards"},
        {Kind::Quads, {{0, 0}, {60, 0}, {60, 80}, {120, 80}, {120, 160}}, 0, {0, 0, 0, 0},
         {{0, 0}, {45, 20}, {60, 80}, {105, 100}}, 0, "two quadratic segments of length 100"},
        {Kind::Quads, {{0, 0}, {60, 0}, {60, 80}, {120, 80}, {120, 160}}, 0, {100, 100},
         {{120, 160}, {120, 160}}, 0, "bias 100 reaches the chain's end"},
        {Kind::Quads, {{0, 0}, {60, 0}, {60, 80}, {1000, 1000}}, 0, {0, 0, 0, 0},
         {{0, 0}, {26.25, 5}, {45, 20}, {56.25, 45}}, 0,
         "a trailing point after the last complete segment must not be measured"},
        {Kind::Curves, {{0, 0}, {0, 80}, {60, 80}, {60, 0}}, 0, {0, 0, 0, 0},
         {{0, 0}, {9.375, 45}, {30, 60}, {50.625, 45}}, 0, "one cubic segment of length 100"},
        {Kind::Curves, {{0, 0}, {0, 80}, {60, 80}, {60, 0}, {500, 500}, {900, -900}}, 0,
         {0, 0, 0, 0}, {{0, 0}, {9.375, 45}, {30, 60}, {50.625, 45}}, 0,
         "two trailing points after the last complete segment must not be measured"},
        // Profiles on a path of total length 100, so each target is the position itself.
        {Kind::List, {{0, 0}, {100, 0}}, SpacingAccelerating, {0, 0, 0, 0},
         {{0, 0}, {10, 0}, {30, 0}, {60, 0}}, 0, "the accelerating table: 0, 10, 30, 60"},
        {Kind::List, {{0, 0}, {100, 0}}, SpacingSlowMiddle, {0, 0, 0},
         {{0, 0}, {40, 0}, {60, 0}}, 0, "the slow-middle table for 3: 0, 40, 60"},
        {Kind::List, {{0, 0}, {100, 0}}, SpacingFastMiddle, {0, 0, 0, 0, 0},
         {{0, 0}, {10, 0}, {40, 0}, {70, 0}, {90, 0}}, 0,
         "the fast-middle table for 5: 0, 10, 40, 70, 90"},
        {Kind::List, {{0, 0}, {100, 0}}, -7, {0, 0, 0, 0}, {{0, 0}, {25, 0}, {50, 0}, {75, 0}}, 0,
         "every profile below 1 is uniform"},
        {Kind::Quads, {{0, 0}, {50, 0}, {100, 0}}, SpacingFastMiddle, {0, 0, 0, 0, 0},
         {{0, 0}, {10, 0}, {40, 0}, {70, 0}, {90, 0}}, 1e-12,
         "plotQuads must pass its profile on"},
        {Kind::Curves, {{0, 0}, {0, 0}, {100, 0}, {100, 0}}, SpacingAccelerating, {0, 0, 0, 0},
         {{0, 0}, {2.8, 0}, {21.6, 0}, {64.8, 0}}, 1e-12,
         "plotCurves must pass its profile on (x = 3u^2 - 2u^3 of 100 at 10, 30, 60 %)"},
        // A located segment of length 0 gives its start point.
        {Kind::List, {{3, 4}, {3, 4}, {3, 4}}, 0, {0, 50, -200}, {{3, 4}, {3, 4}, {3, 4}}, 0,
         "all points coincide: the start point, not 0 / 0 = NaN"},
        {Kind::List, {{0, 0}, {10, 0}, {10, 0}}, 0, {100, 100}, {{10, 0}, {10, 0}}, 0,
         "target at the total with a zero-length last segment: its start point"},
        {Kind::List, {{2, 3}, {2, 3}, {12, 3}}, 0, {0, -200}, {{2, 3}, {2, 3}}, 0,
         "negative target with a zero-length first segment: its start point"},
        {Kind::Quads, {{0, 0}, {50, 0}, {100, 0}, {100, 0}, {100, 0}}, 0, {100},
         {{100, 0}}, 0, "zero-length last quadratic segment: its p0"},
        {Kind::Curves, {{5, 6}, {5, 6}, {5, 6}, {5, 6}}, 0, {0, 70}, {{5, 6}, {5, 6}}, 0,
         "zero-length cubic segment: its p0"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        SCOPED_TRACE(nameOf(r.kind));
        Slots s(r.biases.size());
        for (size_t i = 0; i < r.biases.size(); ++i) s.setBias(i, r.biases[i]);
        ASSERT_EQ(1, sample(r.kind, r.path.data(), int32_t(r.path.size()), s.data(),
                            int32_t(r.biases.size()), r.profile));
        for (size_t i = 0; i < r.want.size(); ++i) {
            if (r.tol == 0) {
                EXPECT_TRUE(sameBits(s[i], r.want[i])) << "slot " << i << " " << s[i];
            } else {
                EXPECT_NEAR(s[i].x, r.want[i].x, r.tol) << "slot " << i;
                EXPECT_NEAR(s[i].y, r.want[i].y, r.tol) << "slot " << i;
            }
        }
        EXPECT_TRUE(s.canaryIntact());
        // The slot-by-slot scan that the sweeps below compare with must give
        // the worked points too, or it proves nothing.
        if (r.tol == 0) {
            std::vector<PointD> ref(r.biases.size());
            for (size_t i = 0; i < ref.size(); ++i) ref[i] = {r.biases[i], kNaN};
            ASSERT_TRUE(vqbref::scanSample(refKind(r.kind), r.path.data(), int32_t(r.path.size()),
                                           ref.data(), int32_t(ref.size()), r.profile));
            for (size_t i = 0; i < r.want.size(); ++i) {
                EXPECT_TRUE(sameBits(ref[i], r.want[i])) << "reference, slot " << i << " " << ref[i];
            }
        }
    }
}

// ---- Paths without a segment, an empty count, refusals ------------------------

TEST(PathSamplers, NoSegmentGivesOriginInEverySlot) {
    const PointD path[3] = {{5, 5}, {9, 1}, {2, 8}};
    const struct {
        Kind kind;
        int32_t pathCount;
    } rows[] = {
        {Kind::List, 0}, {Kind::List, 1}, {Kind::Quads, 0},  {Kind::Quads, 2},
        {Kind::Curves, 0}, {Kind::Curves, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(nameOf(r.kind));
        SCOPED_TRACE(r.pathCount);
        Slots s(3);
        s.setBias(1, 50);
        s.setBias(2, -300);
        // pathCount 0 must read no point at all, so the path pointer is null there.
        ASSERT_EQ(1, sample(r.kind, r.pathCount == 0 ? nullptr : path, r.pathCount, s.data(), 3,
                            SpacingUniform));
        for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(sameBits(s[i], {0, 0})) << "slot " << i;
        EXPECT_TRUE(s.canaryIntact());
    }
}

// Every boundary row that writes nothing, refused or accepted (count 0), on
// four slots with biases set: a call that went ahead would change a slot, run
// past them into the guards, or fault. A refused pathCount comes with a path
// of a few points only: a call that read it first would read past its end.
TEST(PathSamplers, EmptyAndRefusedCallsWriteNothing) {
    for (Kind k : {Kind::List, Kind::Quads, Kind::Curves}) {
        for (const auto& r : kPathBoundaries) {
            if (r.written != 0) continue;
            SCOPED_TRACE(r.catches);
            SCOPED_TRACE(testing::Message()
                         << nameOf(k) << "(pathCount " << r.pathCount << ", count " << r.count
                         << ", profile " << r.profile << ")");
            std::vector<PointD> path(static_cast<size_t>(r.pathGiven));
            for (size_t j = 0; j < path.size(); ++j) path[j] = {10.0 * double(j), double(j % 2)};
            Slots s(4);
            s.setBias(1, 25);
            const auto before = s.bytes();
            EXPECT_EQ(r.result, sample(k, path.empty() ? nullptr : path.data(), r.pathCount,
                                       s.data(), r.count, r.profile));
            EXPECT_EQ("", s.footprintSince(before, 0));
        }
    }
}

// ---- Locating the segment on long paths ---------------------------------------
//
// A zig-zag on the y axis: segment k runs from (0, k % 2) to (0, (k + 1) % 2),
// down for even k (angle 270) and up for odd k (angle 90), each of length 1.
// A target t on segment k at distance d = t - k gives y = d going down and
// 1 - d going up, so y tells which segment was taken. x is cos(angle) * d:
// exactly +0 when d is 0 and otherwise a tiny value whose sign tells the
// direction, so a target on a junction shows whether the next segment's start
// (d = 0) or the previous segment's end (d = 1) was taken.
std::vector<PointD> zigZag(int32_t segments) {
    std::vector<PointD> path(size_t(segments) + 1);
    for (size_t j = 0; j < path.size(); ++j) path[j] = {0, double(j % 2)};
    return path;
}

// The point for target t (exact in doubles) on zigZag(segments).
void expectZigZagPoint(PointD got, double t, int32_t segments, size_t slot) {
    const double k = t < 0 ? 0 : t >= segments ? segments - 1 : std::floor(t);
    const double d = t - k;
    const bool down = std::fmod(k, 2) == 0;
    const double wantY = down ? d : 1 - d;
    EXPECT_NEAR(got.y, wantY, 1e-9) << "slot " << slot << " target " << t << " " << got;
    if (d == 0) {
        EXPECT_TRUE(sameBits(got.x, 0.0)) << "slot " << slot << " target " << t << " " << got;
    } else {
        // cos(270 deg) < 0 < cos(90 deg)
        const bool negative = down == (d > 0);
        EXPECT_TRUE(negative ? got.x < 0 : got.x > 0)
            << "slot " << slot << " target " << t << " " << got;
        EXPECT_LE(std::fabs(got.x), 1e-15 * std::fabs(d)) << "slot " << slot;
    }
}

// 102400 segments, so the total over 100 is 1024; 204800 uniform slots, so
// position i is i / 2048 and its target i / 2: every other slot lands exactly
// on a junction.
constexpr int32_t kLongSegments = 102400;
constexpr int32_t kLongCount = 204800;

TEST(PlotList, LongPathRisingTargets) {
    const auto path = zigZag(kLongSegments);
    Slots s(kLongCount);
    ASSERT_EQ(1, plotList(path.data(), int32_t(path.size()), s.data(), kLongCount, 0, 0, 0, 0, 0,
                          SpacingUniform));
    for (size_t i = 0; i < size_t(kLongCount); ++i) {
        expectZigZagPoint(s[i], double(i) / 2, kLongSegments, i);
        if (HasFailure()) break;  // one slot is enough to show a fault
    }
    EXPECT_TRUE(s.canaryIntact());
}

// Biases that fall and jump from slot to slot. Each one moves position p to a
// value that is exact in doubles: -200 gives -p, -100 gives 0, -50 gives p / 2,
// 0 and NaN leave p, 50 gives 50 + p / 2, 100 gives 100, 200 gives 200 - p.
TEST(PlotList, LongPathFallingAndJumpingTargets) {
    const auto path = zigZag(kLongSegments);
    const double biases[] = {-200, -100, -50, 0, kNaN, 50, 100, 200};
    std::mt19937 rng(20240607u);
    std::uniform_int_distribution<int> pick(0, 7);
    std::vector<int> chosen(kLongCount);
    Slots s(kLongCount);
    for (size_t i = 0; i < chosen.size(); ++i) {
        chosen[i] = pick(rng);
        s.setBias(i, biases[chosen[i]]);
    }
    ASSERT_EQ(1, plotList(path.data(), int32_t(path.size()), s.data(), kLongCount, 0, 0, 0, 0, 0,
                          SpacingUniform));
    for (size_t i = 0; i < size_t(kLongCount); ++i) {
        const double p = double(i) / 2048;
        const double moved[] = {-p, 0, p / 2, p, p, 50 + p / 2, 100, 200 - p};
        expectZigZagPoint(s[i], 1024 * moved[chosen[i]], kLongSegments, i);
        if (HasFailure()) break;
    }
    EXPECT_TRUE(s.canaryIntact());
}

// An infinite or NaN length makes the total infinite or NaN, so every target
// from a position of 0 or more is infinite or NaN: no running sum lies above
// it and the last segment is taken. That segment has length 0 here, so each
// slot gets its start point. Only a negative target (-inf) lies in segment 0.
TEST(PathSamplers, NonFiniteLengthsTakeTheLastSegment) {
    const PointD end = {7, 9};
    const struct {
        double bad;
        bool infiniteTotal;
    } kinds[] = {{kInf, true}, {-kInf, true}, {kNaN, false}};
    const double biases[] = {0, 0, 50, kNaN, 100, 200, -100, -200, 0, 30};
    const size_t count = sizeof biases / sizeof biases[0];
    for (const auto& b : kinds) {
        SCOPED_TRACE(b.bad);
        auto path = zigZag(1000);
        path[500].x = b.bad;  // segments 499 and 500 have a non-finite length
        path.push_back(end);
        path.push_back(end);
        Slots s(count);
        for (size_t i = 0; i < count; ++i) s.setBias(i, biases[i]);
        ASSERT_EQ(1, plotList(path.data(), int32_t(path.size()), s.data(), int32_t(count), 0, 0, 0,
                              0, 0, SpacingUniform));
        for (size_t i = 0; i < count; ++i) {
            // -200 moves every position but slot 0's below 0: -inf against an
            // infinite total, lying in the first (downward) segment.
            if (biases[i] == -200 && i > 0 && b.infiniteTotal) {
                EXPECT_TRUE(sameBits(s[i], {kInf, -kInf})) << "slot " << i << " " << s[i];
            } else {
                EXPECT_TRUE(sameBits(s[i], end)) << "slot " << i << " " << s[i];
            }
        }
        EXPECT_TRUE(s.canaryIntact());
    }
}

// The same for the chains: one segment of length 100, one whose control box
// is infinitely wide or high, and a last one of length 0 whose p0 every slot
// receives.
TEST(PathSamplers, NonFiniteChainLengthsTakeTheLastSegment) {
    const std::vector<PointD> quads = {{0, 0},   {50, 0},  {100, 0}, {kInf, 0},
                                       {200, 0}, {200, 0}, {200, 0}};
    const std::vector<PointD> curves = {{0, 0},   {0, 80},  {60, 80}, {60, 0},  {5, kInf},
                                        {80, 0},  {90, 0},  {90, 0},  {90, 0},  {90, 0}};
    const double biases[] = {0, 0, 25, kNaN, 100};
    for (Kind k : {Kind::Quads, Kind::Curves}) {
        SCOPED_TRACE(nameOf(k));
        const auto& path = k == Kind::Quads ? quads : curves;
        const PointD want = k == Kind::Quads ? PointD{200, 0} : PointD{90, 0};
        Slots s(5);
        for (size_t i = 0; i < 5; ++i) s.setBias(i, biases[i]);
        ASSERT_EQ(1, sample(k, path.data(), int32_t(path.size()), s.data(), 5, SpacingUniform));
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_TRUE(sameBits(s[i], want)) << "slot " << i << " " << s[i];
        }
        EXPECT_TRUE(s.canaryIntact());
    }
}

// Finite paths and biases whose points still come out NaN, through an
// overflow inside the point: the sampler watches the points it writes, not
// only the values they are formed from, so each NaN here must be the
// canonical one. Each row must give a NaN (x86 forms it negative), or it
// tests nothing. A quadratic chain has no such row: its terms stay within
// the local percent squared times the control box, whose diagonal is finite
// only below 2^512.
TEST(PathSamplers, FiniteInputsThatOverflowGiveTheCanonicalNaN) {
    const struct {
        Kind kind;
        std::vector<PointD> path;
        double bias;
        const char* how;
    } rows[] = {
        {Kind::List,
         {{0, 0}, {0, 1e160}, {1e-150, 1e160}},
         200,
         "a finite target past the end of a horizontal segment 1e-150 long: the fraction "
         "overflows, and its sine 0 times the infinite distance is NaN"},
        {Kind::Curves,
         {{1e290, 0}, {1e290, 0}, {1e290, 1e10}, {1e290, 1e10}, {1e290, 1e10 + 1},
          {1e290, 1e10 + 1}, {1e290, 1e10}},
         200,
         "a finite target far past the end of a last segment 1 long at x = 1e290: the "
         "extrapolated weights times x overflow to inf - inf"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << nameOf(r.kind) << ": " << r.how);
        for (int32_t count : {1, 2, 5, 40}) {
            const auto pathCount = int32_t(r.path.size());
            std::vector<PointD> want(static_cast<size_t>(count), PointD{r.bias, kNaN});
            ASSERT_TRUE(vqbref::scanSample(refKind(r.kind), r.path.data(), pathCount, want.data(),
                                           count, SpacingUniform));
            Slots s(want.size());
            for (size_t i = 0; i < want.size(); ++i) s.setBias(i, r.bias);
            ASSERT_EQ(1, sample(r.kind, r.path.data(), pathCount, s.data(), count, SpacingUniform));
            size_t nans = 0;
            for (size_t i = 0; i < want.size(); ++i) {
                nans += (want[i].x != want[i].x) + (want[i].y != want[i].y);
                EXPECT_TRUE(vqbref::samePoint(s[i], want[i]))
                    << "count " << count << ", slot " << i << ": " << s[i] << ", the scan "
                    << want[i];
            }
            EXPECT_GT(nans, 0u) << "count " << count << ": the row gives no NaN";
            EXPECT_TRUE(s.canaryIntact());
        }
    }
}

// Paths of more segments than are searched one by one, where unordered
// targets are sorted (or, fewer than 32, located as they come), and every
// NaN comes from one of those two ways. With an infinitely long first
// segment (its start inf - inf), the targets of -inf that biases below -100
// give are sorted to the front and written in pairs inside that segment, the
// one place a polyline writes NaNs two at a time; the other slots take the
// last segment, of length 0, and its finite start. With a NaN coordinate
// half way, every target is NaN, and each is located in the last segment;
// the NaN is negative, so that one passed on as it is would show.
TEST(PlotList, NaNsOfSortedAndLocatedTargetsAreTheCanonicalOne) {
    const struct {
        const char* name;
        double firstY, middleX;
        int32_t count;
    } rows[] = {
        {"an infinite first segment: -inf targets in pairs", -kInf, 0, 64},
        {"a NaN coordinate half way: NaN targets, sorted last", 0, -kNaN, 64},
        {"a NaN coordinate half way: NaN targets, located as they come", 0, -kNaN, 5},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto path = zigZag(5000);
        path[0].y = r.firstY;
        if (r.middleX != 0) path[2500].x = r.middleX;
        if (r.firstY != 0) path.push_back(path.back());
        const auto pathCount = int32_t(path.size());
        std::vector<PointD> want(static_cast<size_t>(r.count));
        Slots s(want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const double bias = i % 3 == 0 ? 100 : -200;
            want[i] = {bias, kNaN};
            s.setBias(i, bias);
        }
        ASSERT_TRUE(vqbref::scanSample(vqbref::PathKind::List, path.data(), pathCount,
                                       want.data(), r.count, SpacingUniform));
        ASSERT_EQ(1, plotList(path.data(), pathCount, s.data(), r.count, 0, 0, 0, 0, 0,
                              SpacingUniform));
        size_t nans = 0;
        for (size_t i = 0; i < want.size(); ++i) {
            nans += (want[i].x != want[i].x) + (want[i].y != want[i].y);
            EXPECT_TRUE(vqbref::samePoint(s[i], want[i]))
                << "slot " << i << ": " << s[i] << ", the scan " << want[i];
        }
        EXPECT_GT(nans, 0u) << "the call gives no NaN";
        EXPECT_TRUE(s.canaryIntact());
    }
}

// ---- Against the slot-by-slot scan ---------------------------------------------
//
// The samplers locate their targets by searching the running sums in an order
// of their own; every byte they write must still be what a scan from segment 0
// for each slot, in slot order, writes (path_scan_reference.hpp), and where
// that writes any NaN the sampler writes the canonical one. The paths,
// biases, profiles and counts below are the ones where a search can part from
// that scan.

struct ScanPath {
    const char* name;
    std::vector<PointD> points;
};

std::vector<ScanPath> scanPaths() {
    std::vector<ScanPath> paths;
    // x = 0, 3, 7, 10, 13, 17, ...: every kind measures a total of exactly 100
    // in whole-number lengths (polyline 3, 4, 3; quadratic 7, 6, 7, ...; cubic
    // 10), so one percent is 1 and whole positions land exactly on junctions.
    std::vector<PointD> line(31);
    for (size_t j = 0; j < line.size(); ++j) {
        line[j] = {double(10 * (j / 3) + (j % 3 == 0 ? 0 : j % 3 == 1 ? 3 : 7)), 0};
    }
    paths.push_back({"whole lengths, total 100", line});
    // Steps of length 5 in the four (3, 4) directions and straight up and
    // down (dx = 0): exact running sums, angles all round the circle.
    const PointD steps[] = {{3, 4}, {-4, 3}, {0, 5}, {-3, -4}, {4, -3}, {0, -5}, {5, 0}, {-5, 0}};
    std::vector<PointD> turns(1, PointD{0, 0});
    for (size_t j = 0; j < 48; ++j) {
        const PointD d = steps[(j * 5) % 8];
        turns.push_back({turns.back().x + d.x, turns.back().y + d.y});
    }
    paths.push_back({"length-5 steps in eight directions", turns});
    paths.push_back({"zero-length first, middle and last segments",
                     {{2, 3}, {2, 3}, {2, 3}, {2, 3}, {12, 3}, {12, 3}, {12, 3}, {12, 3},
                      {12, 13}, {20, 7}, {31, 2}, {31, 2}, {31, 2}, {31, 2}}});
    paths.push_back({"every point the same", std::vector<PointD>(13, PointD{-4.5, 8.25})});
    paths.push_back({"one segment", {{1.5, -2}, {-7, 30}, {4, 4}, {9, -1}}});
    paths.push_back({"a NaN coordinate half way",
                     {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {kNaN, 5}, {5, 5}, {5, 0}, {9, 9},
                      {1, 1}, {3, 3}}});
    paths.push_back({"an infinite coordinate half way",
                     {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, kInf}, {5, 5}, {5, 0}, {9, 9},
                      {1, 1}, {3, 3}}});
    paths.push_back({"an infinite coordinate at the start",
                     {{-kInf, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 5}, {5, 0}}});
    // A walk of 1500 points with fractional coordinates and runs of repeated
    // points, long enough that a search gallops over many segments.
    std::mt19937 rng(77u);
    std::uniform_real_distribution<double> step(-20, 20);
    std::vector<PointD> walk(1, PointD{0.1, -0.3});
    for (size_t j = 1; j < 1500; ++j) {
        PointD next = walk.back();
        if (rng() % 7 != 0) next = {next.x + step(rng), next.y + step(rng)};
        walk.push_back(next);
    }
    paths.push_back({"a long walk with repeated points", walk});
    return paths;
}

struct BiasPattern {
    const char* name;
    double (*bias)(size_t i, size_t count, uint32_t noise);
};

double rangeBias(uint32_t noise) {
    const double extremes[] = {kNaN, kInf, -kInf, 100, -100, 0};
    if (noise % 11 == 0) return extremes[(noise / 11) % 6];
    return double(int32_t(noise % 601) - 300) + double(noise % 7) / 8;
}

const BiasPattern kBiasPatterns[] = {
    {"none (targets rise with the profile)", [](size_t, size_t, uint32_t) { return 0.0; }},
    {"all 100 (equal targets at the total)", [](size_t, size_t, uint32_t) { return 100.0; }},
    {"all -100 (equal targets at 0)", [](size_t, size_t, uint32_t) { return -100.0; }},
    {"all 37 (rising, closer together)", [](size_t, size_t, uint32_t) { return 37.0; }},
    {"100 falling to -100 (falling targets)",
     [](size_t i, size_t n, uint32_t) { return 100 - 200 * double(i) / double(n); }},
    {"slot 0 at the end, the rest rising (the rest searched or sorted)",
     [](size_t i, size_t, uint32_t) { return i == 0 ? 100.0 : 0.0; }},
    {"slot 1 falls back, the rest rising",
     [](size_t i, size_t, uint32_t) { return i == 1 ? -100.0 : 0.0; }},
    {"-200 and 200 in turn (jumping beyond both ends)",
     [](size_t i, size_t, uint32_t) { return i % 2 == 0 ? -200.0 : 200.0; }},
    {"random, NaN and infinities among them",
     [](size_t, size_t, uint32_t noise) { return rangeBias(noise); }},
};

TEST(PathSamplers, EveryByteAsTheSlotBySlotScan) {
    const auto paths = scanPaths();
    // Around 32, where unordered targets start being sorted; 1 and 2; larger
    // counts for runs of targets inside one segment.
    const int32_t counts[] = {0, 1, 2, 5, 30, 31, 32, 33, 34, 35, 64, 200, 1000};
    const int32_t profiles[] = {-3, SpacingUniform, SpacingAccelerating, SpacingSlowMiddle,
                                SpacingFastMiddle, 4};
    std::mt19937 rng(4242u);
    for (Kind k : {Kind::List, Kind::Quads, Kind::Curves}) {
        for (const auto& path : paths) {
            for (int32_t profile : profiles) {
                for (int32_t count : counts) {
                    for (const auto& pattern : kBiasPatterns) {
                        SCOPED_TRACE(testing::Message()
                                     << nameOf(k) << ", " << path.name << ", profile " << profile
                                     << ", count " << count << ", biases " << pattern.name);
                        std::vector<double> biases(static_cast<size_t>(count));
                        for (size_t i = 0; i < biases.size(); ++i) {
                            biases[i] = pattern.bias(i, biases.size(), static_cast<uint32_t>(rng()));
                        }
                        const auto pathCount = int32_t(path.points.size());
                        std::vector<PointD> want(biases.size());
                        for (size_t i = 0; i < want.size(); ++i) want[i] = {biases[i], kNaN};
                        const bool accepted = vqbref::scanSample(
                            refKind(k), path.points.data(), pathCount, want.data(), count, profile);
                        ASSERT_EQ(accepted, vqbPathRefusal(pathCount, count, profile) == nullptr);

                        Slots s(biases.size());
                        for (size_t i = 0; i < biases.size(); ++i) s.setBias(i, biases[i]);
                        const auto before = s.bytes();
                        ASSERT_EQ(accepted ? 1 : 0,
                                  sample(k, path.points.data(), pathCount, s.data(), count, profile));
                        EXPECT_TRUE(s.canaryIntact());
                        if (!accepted) {
                            EXPECT_EQ("", s.footprintSince(before, 0));
                            continue;
                        }
                        for (size_t i = 0; i < want.size(); ++i) {
                            if (!vqbref::samePoint(s[i], want[i])) {
                                ADD_FAILURE() << "slot " << i << ": " << s[i] << ", the scan "
                                              << want[i];
                                break;
                            }
                        }

                        // The path in the leading entries of the slot array itself:
                        // the result is the scan's on a copy made before any write.
                        std::vector<PointD> one(std::max(path.points.size(), biases.size()) + 2);
                        for (size_t i = 0; i < one.size(); ++i) {
                            one[i] = i < path.points.size() ? path.points[i]
                                     : i < biases.size()    ? PointD{biases[i], kNaN}
                                                            : PointD{-1.25, 7.5};
                        }
                        std::vector<PointD> oneWant = one;
                        ASSERT_TRUE(vqbref::scanSample(refKind(k), oneWant.data(), pathCount,
                                                       oneWant.data(), count, profile));
                        ASSERT_EQ(1, sample(k, one.data(), pathCount, one.data(), count, profile));
                        for (size_t i = 0; i < one.size(); ++i) {
                            // Past count the path and the fill stay as they were.
                            const bool written = static_cast<int64_t>(i) < count;
                            if (written ? !vqbref::samePoint(one[i], oneWant[i])
                                        : std::memcmp(&one[i], &oneWant[i], sizeof one[i]) != 0) {
                                ADD_FAILURE() << "one array, entry " << i << ": " << one[i]
                                              << ", the scan " << oneWant[i];
                                break;
                            }
                        }
                        if (HasFailure()) return;  // one combination shows the fault
                    }
                }
            }
        }
    }
}

// ---- One array as path and slots; many threads at once ------------------------

// 31 points whose x values are in -100 ... 100, so they serve as biases too.
std::vector<PointD> mixedPath(size_t n, double scale) {
    std::vector<PointD> path(n);
    for (size_t j = 0; j < n; ++j) {
        path[j] = {double(int(j * 37 % 201) - 100) * scale, double(j * 13 % 50) * 1.5 * scale};
    }
    return path;
}

TEST(PathSamplers, PathAndSlotsMayBeOneArray) {
    const auto path = mixedPath(31, 1);
    for (Kind k : {Kind::List, Kind::Quads, Kind::Curves}) {
        for (int32_t count : {31, 10}) {
            SCOPED_TRACE(nameOf(k));
            SCOPED_TRACE(count);
            // Two arrays: the slots carry the path's x values as biases.
            Slots s{size_t(count)};
            for (size_t i = 0; i < size_t(count); ++i) s.setBias(i, path[i].x);
            ASSERT_EQ(1, sample(k, path.data(), 31, s.data(), count, SpacingSlowMiddle));

            std::vector<PointD> one = path;
            ASSERT_EQ(1, sample(k, one.data(), 31, one.data(), count, SpacingSlowMiddle));
            for (size_t i = 0; i < size_t(count); ++i) {
                EXPECT_TRUE(sameBits(one[i], s[i])) << "slot " << i << " " << one[i] << s[i];
            }
            for (size_t i = size_t(count); i < one.size(); ++i) {
                EXPECT_TRUE(sameBits(one[i], path[i])) << "point " << i << " past the count";
            }
        }
    }
}

// Each thread samples its own path, of a length no other thread's has, and
// compares every call with the result of a call made before any thread ran.
TEST(PathSamplers, ConcurrentCallsMatchSingleThreaded) {
    constexpr int kThreads = 6;
    constexpr int32_t kCount = 3000;
    constexpr int kRounds = 100;
    struct Job {
        Kind kind;
        std::vector<PointD> path;
        std::vector<PointD> biases;
        std::vector<PointD> want;
    };
    std::vector<Job> jobs;
    for (int t = 0; t < kThreads; ++t) {
        Job j;
        j.kind = t % 3 == 0 ? Kind::List : t % 3 == 1 ? Kind::Quads : Kind::Curves;
        j.path = mixedPath(601, 1 + t);
        j.biases.resize(kCount);
        for (size_t i = 0; i < j.biases.size(); ++i) j.biases[i] = {double(int(i % 9) - 4) * 20, 0};
        j.want = j.biases;
        ASSERT_EQ(1, sample(j.kind, j.path.data(), int32_t(j.path.size()), j.want.data(), kCount,
                            t % 4));
        jobs.push_back(std::move(j));
    }
    std::vector<int> mismatches(kThreads, 0);
    runTogether(kThreads, [&](int t) {
        const Job& j = jobs[size_t(t)];
        for (int round = 0; round < kRounds; ++round) {
            std::vector<PointD> slots = j.biases;
            const VqbBool ok =
                sample(j.kind, j.path.data(), int32_t(j.path.size()), slots.data(), kCount, t % 4);
            if (ok != 1 ||
                std::memcmp(slots.data(), j.want.data(), slots.size() * sizeof(PointD)) != 0) {
                ++mismatches[size_t(t)];
            }
        }
    });
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(0, mismatches[size_t(t)]) << "thread " << t << " " << nameOf(jobs[size_t(t)].kind);
    }
}

}  // namespace
