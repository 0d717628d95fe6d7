// Write footprints of all 26 exports. Every array a call gets has guard entries
// before and after it, all holding a sentinel bit pattern. After the call
// exactly the entries its declaration says it writes have been written, each
// of them whole (x and y), from index 0 up; everything else, guards included,
// is byte for byte as it was. A refused call (result 0) leaves every byte as
// it was and is refused before its scratch table is allocated, so a caller may
// hand it a small array whatever count it names. The scalar exports take no
// array; their rows pin what they return for inputs no bare cast survives.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <vector>

#include "boundaries.hpp"
#include "vqb_test.hpp"

using namespace vqbtest;

// The library's only allocation is new (std::nothrow) T[n] for a scratch
// table. Counting that operator shows whether a refused call allocated first.
// Sanitizer runtimes own operator new, and a Windows DLL binds its own, so
// there nothing is counted and the allocation checks are skipped.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define VQB_FOOTPRINT_NO_COUNTING 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(_WIN32)
#define VQB_FOOTPRINT_NO_COUNTING 1
#endif

namespace {
std::atomic<long> gArrayNews{0};
}

#ifndef VQB_FOOTPRINT_NO_COUNTING
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    gArrayNews.fetch_add(1, std::memory_order_relaxed);
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}
#endif

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Whether the counter above sees the library's scratch tables: an accepted
// accelerating sampler call allocates its spacing table (the uniform profile
// allocates nothing, so it cannot serve as the probe). Where the counter is
// built in, a probe that sees no allocation fails the test, so the "refused
// before allocating" checks can never be skipped there unnoticed.
bool countingWorks() {
    SampleSlot s[2] = {{0, 0}, {0, 0}};
    const long before = gArrayNews.load();
    EXPECT_EQ(1, plotStraight(s, 2, 1, 2, 3, 4, 0, SpacingAccelerating));
    const bool seen = gArrayNews.load() > before;
#ifndef VQB_FOOTPRINT_NO_COUNTING
    EXPECT_TRUE(seen) << "the probe's spacing table was not counted";
#endif
    return seen;
}

// Slots start with the bias -0.0 in x, which every rule reads as no bias and
// no point here comes out as (a sum with a nonzero int coordinate is never
// -0.0), and the sentinel in y; so a written slot differs in both fields.
void fillSlots(Guarded<PointD>& g) {
    for (size_t i = 0; i < g.entries(); ++i) g[i] = {-0.0, fromBits(kGuardBits)};
}

enum class Fill { Slots, Sentinel };

struct PointRow {
    const char* catches;
    Fill fill;
    size_t entries;   // array the caller provides
    int64_t written;  // entries the declaration says the call writes
    VqbBool result;
    std::function<VqbBool(PointD*)> call;
};

void runPointRows(const std::vector<PointRow>& rows, bool checkAllocation) {
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        Guarded<PointD> g(r.entries);
        if (r.fill == Fill::Slots) fillSlots(g);
        const auto before = g.bytes();
        const long news = gArrayNews.load();
        const VqbBool got = r.call(g.data());
        const long allocated = gArrayNews.load() - news;
        EXPECT_EQ(r.result, got);
        EXPECT_EQ("", g.footprintSince(before, r.written));
        if (got == 0 && r.written == 0) {
            EXPECT_EQ(before, g.bytes()) << "a refusal wrote";
        }
        if (checkAllocation && r.result == 0) {
            EXPECT_EQ(0, allocated) << "refused only after allocating a scratch table";
        }
    }
}

// A path of n distinct points, none at the origin, exactly n long so that a
// read past its end is a heap overflow under AddressSanitizer.
std::vector<PointD> pathOf(int32_t n) {
    std::vector<PointD> p;
    for (int32_t k = 0; k < n; ++k) p.push_back({3.0 + 10 * k, 5.0 + (k % 3) * 7 - k});
    return p;
}

const PointD* dataOrNull(const std::vector<PointD>& v) { return v.empty() ? nullptr : v.data(); }

// ---- Segment samplers -------------------------------------------------------

struct SamplerCall {
    const char* name;
    std::function<VqbBool(SampleSlot*, int32_t count, int32_t profile)> call;
};

const SamplerCall kSegmentSamplers[] = {
    {"plotStraight", [](SampleSlot* s, int32_t n,
                        int32_t p) { return plotStraight(s, n, 7, 9, 107, 209, kMin, p); }},
    {"plotQuad", [](SampleSlot* s, int32_t n,
                    int32_t p) { return plotQuad(s, n, 7, 9, 57, 109, 107, 9, kMax, p); }},
    {"plotCubic", [](SampleSlot* s, int32_t n,
                     int32_t p) { return plotCubic(s, n, 7, 9, 7, 109, 107, 109, 107, 9, -1, p); }},
    {"plotEllipse", [](SampleSlot* s, int32_t n,
                       int32_t p) { return plotEllipse(s, n, 100, 50, 30, 300, kMin, kMax, p); }},
};

TEST(Footprint, SegmentSamplers) {
    std::vector<PointRow> rows;
    for (const auto& s : kSegmentSamplers) {
        for (const auto& b : kSamplerBoundaries) {
            const auto call = s.call;
            const int32_t count = b.count, profile = b.profile;
            rows.push_back({b.catches, Fill::Slots, static_cast<size_t>(b.written), b.written,
                            b.result,
                            [call, count, profile](PointD* p) { return call(p, count, profile); }});
        }
        SCOPED_TRACE(s.name);
        runPointRows(rows, countingWorks());
        rows.clear();
    }
}

// ---- Length-proportional path samplers --------------------------------------

struct PathSamplerCall {
    const char* name;
    std::function<VqbBool(const PointD*, int32_t, SampleSlot*, int32_t, int32_t)> call;
};

const PathSamplerCall kPathSamplers[] = {
    {"plotList", [](const PointD* path, int32_t pc, SampleSlot* s, int32_t n,
                    int32_t p) { return plotList(path, pc, s, n, kMin, kMax, -1, 0, 1, p); }},
    {"plotQuads",
     [](const PointD* path, int32_t pc, SampleSlot* s, int32_t n, int32_t p) {
         return plotQuads(path, pc, s, n, kMin, kMax, -1, 0, 1, 2, 3, p);
     }},
    {"plotCurves",
     [](const PointD* path, int32_t pc, SampleSlot* s, int32_t n, int32_t p) {
         return plotCurves(path, pc, s, n, kMin, kMax, -1, 0, 1, 2, 3, 4, 5, p);
     }},
};

TEST(Footprint, PathSamplers) {
    const bool counting = countingWorks();
    for (const auto& s : kPathSamplers) {
        SCOPED_TRACE(s.name);
        std::vector<PointRow> rows;
        for (const auto& b : kPathBoundaries) {
            const auto call = s.call;
            const auto path = pathOf(b.pathGiven);
            const int32_t pc = b.pathCount, n = b.count, profile = b.profile;
            rows.push_back({b.catches, Fill::Slots, static_cast<size_t>(b.written), b.written,
                            b.result, [call, path, pc, n, profile](PointD* p) {
                                return call(dataOrNull(path), pc, p, n, profile);
                            }});
        }
        runPointRows(rows, counting);
    }
}

TEST(Footprint, PathSamplersLeaveThePathAlone) {
    for (const auto& s : kPathSamplers) {
        SCOPED_TRACE(s.name);
        const auto path = pathOf(7);
        auto copy = path;
        Guarded<PointD> g(6);
        fillSlots(g);
        ASSERT_EQ(1, s.call(copy.data(), 7, g.data(), 6, 3));
        EXPECT_EQ(0, std::memcmp(path.data(), copy.data(), path.size() * sizeof(PointD)))
            << "the path was written";
    }
}

// ---- Quadratic chain subdivision --------------------------------------------

TEST(Footprint, GetQuadPoints) {
    // A capacity below what is due writes exactly capacity points, then
    // returns 0; those points stay.
    std::vector<PointRow> rows;
    for (const auto& b : kChainReadsBoundaries) {
        if (b.chainCount < b.reads) continue;  // for the reads alone
        // Exactly the row's points, so that a read past them is a heap overflow
        // under AddressSanitizer.
        const std::vector<PointI> chain(b.chain, b.chain + b.chainCount);
        const int32_t capacity = b.capacity, lastIndex = b.lastIndex;
        rows.push_back({b.catches, Fill::Sentinel, capacity > 0 ? static_cast<size_t>(capacity) : 0,
                        b.written, b.result, [chain, capacity, lastIndex](PointD* p) {
                            return getQuadPoints(p, capacity, chain.empty() ? nullptr : chain.data(),
                                                 lastIndex);
                        }});
    }
    runPointRows(rows, false);
}

struct CountRow {
    const char* catches;
    std::vector<PointI> chain;  // exactly chainCount points, or empty
    int32_t chainCount;
    int32_t want;
};

TEST(Footprint, CalcQuadPointsReadsOnlyItsChain) {
    // (0, 0), (3, 4), (6, 0): legs 5 and 5, ten points.
    const std::vector<PointI> kChain3 = {{0, 0}, {3, 4}, {6, 0}};
    // Legs of about 6.07e9 units: the differences leave 32 bits, the lengths the int range.
    const std::vector<PointI> kWideChain = {{kMin, kMin}, {kMax, kMax}, {kMin, kMin}};
    const CountRow rows[] = {
        {"three points, legs 5 and 5", kChain3, 3, 10},
        {"two points: one leg, point 2 not read", {{0, 0}, {3, 4}}, 2, 5},
        {"one point: no leg, point 1 not read", {{9, 9}}, 1, 0},
        {"chainCount 0 reading point 0", {}, 0, 0},
        {"chainCount -1", {}, -1, 0},
        {"chainCount INT32_MIN", {}, kMin, 0},
        {"legs beyond the int range not saturated at INT32_MAX", kWideChain, 3, kMax},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        EXPECT_EQ(r.want, calcQuadPoints(r.chain.empty() ? nullptr : r.chain.data(), r.chainCount));
    }
}

// ---- Stepped curve plotters -------------------------------------------------

TEST(Footprint, PlotStraightPoints) {
    std::vector<PointRow> rows;
    for (const auto& b : kStraightWalkBoundaries) {
        rows.push_back({b.catches, Fill::Sentinel, static_cast<size_t>(b.written), b.written,
                        b.result, [b](PointD* p) {
                            return plotStraightPoints(p, kMin, 7, 9, 107, 59, b.count, b.accelerate,
                                                      b.includeFirst, b.includeLast);
                        }});
    }
    runPointRows(rows, countingWorks());
}

// plotQuadPoints, plotCubicPoints and plotEllipsePoints write count slots;
// their accelerated walks refuse count <= -1 and count > VQB_MAX_SAMPLES.
struct CurveWalkCall {
    const char* name;
    std::function<VqbBool(SampleSlot*, int32_t count, int32_t accelerate)> call;
};

const CurveWalkCall kCurveWalks[] = {
    {"plotQuadPoints",
     [](SampleSlot* s, int32_t n, int32_t a) {
         return plotQuadPoints(s, kMax, 7, 9, 57, 109, 107, 9, n, a);
     }},
    {"plotCubicPoints",
     [](SampleSlot* s, int32_t n, int32_t a) {
         return plotCubicPoints(s, kMin, 7, 9, 7, 109, 107, 109, 107, 9, n, a);
     }},
    {"plotEllipsePoints",
     [](SampleSlot* s, int32_t n, int32_t a) {
         return plotEllipsePoints(s, 0, 100, 50, 10, kMin, n, kMax, a, 0, 37.5f, 300);
     }},
    {"plotEllipsePoints reversed",
     [](SampleSlot* s, int32_t n, int32_t a) {
         return plotEllipsePoints(s, 0, 100, 50, -10, 0, n, 0, a, kMin, 0.1f, -90);
     }},
    {"plotEllipsePoints, stepAngle NaN and sweep 0",
     [](SampleSlot* s, int32_t n, int32_t a) {
         return plotEllipsePoints(s, 0, 100, 50, 10, 0, n, 0, a, 1,
                                  std::numeric_limits<float>::quiet_NaN(), 0);
     }},
    {"plotEllipsePoints, infinite stepAngle, extreme sweep",
     [](SampleSlot* s, int32_t n, int32_t a) {
         return plotEllipsePoints(s, 0, kMax, kMin, kMax, 0, n, 0, a, 0,
                                  std::numeric_limits<float>::infinity(), kMin);
     }},
};

TEST(Footprint, CurveWalks) {
    const bool counting = countingWorks();
    for (const auto& w : kCurveWalks) {
        SCOPED_TRACE(w.name);
        std::vector<PointRow> rows;
        for (const auto& b : kCurveWalkBoundaries) {
            const auto call = w.call;
            const int32_t n = b.count, a = b.accelerate;
            rows.push_back({b.catches, Fill::Slots, static_cast<size_t>(b.written), b.written,
                            b.result, [call, n, a](PointD* p) { return call(p, n, a); }});
        }
        runPointRows(rows, counting);
    }
}

// ---- Rectangle perimeter plotter ---------------------------------------------

TEST(Footprint, PlotRectanglePoints) {
    std::vector<PointRow> rows;
    for (const auto& b : kRectBoundaries) {
        rows.push_back({b.catches, Fill::Sentinel, static_cast<size_t>(b.written), b.written,
                        b.result, [b](PointD* p) {
                            return plotRectanglePoints(p, kMin, kMax, 0, b.width, b.height, b.step,
                                                       b.from, b.to, -1, 1, b.clockwise);
                        }});
    }
    runPointRows(rows, false);
}

// ---- Radial, burst and cut-corner outlines -----------------------------------

PointRow outlineRow(const char* catches, int64_t written, VqbBool result,
                    std::function<VqbBool(PointD*)> call) {
    return {catches, Fill::Sentinel, static_cast<size_t>(written),
            written, result,         std::move(call)};
}

TEST(Footprint, Outlines) {
    std::vector<PointRow> rows = {
        outlineRow("polygon: corners + 1", 4, 1,
                   [](PointD* p) { return getPolyPoints(p, 5, 7, 3, 0, 100); }),
        outlineRow("polygon, extreme angle and radius", 8, 1,
                   [](PointD* p) { return getPolyPoints(p, kMax, kMin, 7, kMin, kMin); }),
        outlineRow("star: 2 tips + 1", 7, 1,
                   [](PointD* p) { return getStarPoints(p, 5, 7, 3, 90, 40, 100); }),
        outlineRow("gear, hub 2: no hub ring", 13, 1,
                   [](PointD* p) { return getGearPoints(p, 5, 7, 3, 0, 50, 100, 2, 20); }),
        outlineRow("gear, hub 3: hubCount + 1 more", 17, 1,
                   [](PointD* p) { return getGearPoints(p, 5, 7, 3, 0, 50, 100, 3, 20); }),
        outlineRow("gear, hub 5 and hubRadius 0", 19, 1,
                   [](PointD* p) { return getGearPoints(p, 5, 7, 3, 0, 50, 100, 5, 0); }),
        outlineRow("gear, hub INT32_MIN: no ring", 13, 1,
                   [](PointD* p) { return getGearPoints(p, 5, 7, 3, 0, 50, 100, kMin, kMin); }),
        outlineRow("gear, extreme radii and hub radius", 22, 1,
                   [](PointD* p) {
                       return getGearPoints(p, kMin, kMax, 4, kMax, kMin, kMax, 4, kMin);
                   }),
        outlineRow("burst: 4 spikes + 1", 13, 1,
                   [](PointD* p) { return getBurstPoints(p, 5, 7, 3, 0, 50, 100); }),
        outlineRow(
            "burst, extreme radii", 21, 1,
            [](PointD* p) { return getBurstPoints(p, kMax, kMin, 5, kMin, kMax, kMin); }),
        outlineRow("cut-corner rectangle: 17", 17, 1,
                   [](PointD* p) { return getRoundRectPoints(p, 10, 20, kMin, 10, 10); }),
        outlineRow("cut-corner rectangle, sides reaching past the int range", 17, 1,
                   [](PointD* p) { return getRoundRectPoints(p, kMax, kMax, 0, kMax, kMax); }),
    };
    // Refused corner counts and sides write nothing.
    for (const auto& b : kCornerBoundaries) {
        if (b.result) continue;
        const int32_t n = b.corners;
        rows.push_back(outlineRow(b.catches, 0, 0,
                                  [n](PointD* p) { return getPolyPoints(p, 5, 7, n, 0, 100); }));
        rows.push_back(outlineRow(
            b.catches, 0, 0, [n](PointD* p) { return getStarPoints(p, 5, 7, n, 90, 40, 100); }));
        rows.push_back(outlineRow(b.catches, 0, 0, [n](PointD* p) {
            return getGearPoints(p, 5, 7, n, 0, 50, 100, 5, 20);  // nor its hub ring
        }));
        rows.push_back(outlineRow(
            b.catches, 0, 0, [n](PointD* p) { return getBurstPoints(p, 5, 7, n, 0, 50, 100); }));
    }
    for (const auto& b : kRoundRectBoundaries) {
        if (b.result) continue;
        const int32_t w = b.width, h = b.height;
        rows.push_back(outlineRow(
            b.catches, 0, 0, [w, h](PointD* p) { return getRoundRectPoints(p, 10, 20, 0, w, h); }));
    }
    runPointRows(rows, false);
}

TEST(Footprint, GetPointsStar) {
    for (const auto& r : kIndexBoundaries) {
        SCOPED_TRACE(r.catches);
        Guarded<int32_t> g(static_cast<size_t>(r.written));
        const auto before = g.bytes();
        EXPECT_EQ(1, getPointsStar(g.data(), r.count));
        EXPECT_EQ("", g.footprintSince(before, r.written));
    }
}

// ---- Exports without an array ------------------------------------------------

// Saturating truncation: a percentage of +inf is INT32_MAX, -inf INT32_MIN,
// NaN 0. Along the line (0, 0) .. (100, 0) (control in the middle) x follows
// the percentage, so the sign and size of x tell which int the position became;
// a bare cast gives INT32_MIN for all three on x86 and is undefined in C++.
TEST(Footprint, PointAtPositionSaturates) {
    const PointD a{0, 0}, mid{50, 0}, b{100, 0};
    const PointD p0{3, 4}, p1{50, 80}, p2{90, -20}, p3{120, 7};
    struct Row {
        const char* catches;
        PointD got;
        double wantSign;  // +1: x above 2.1e9, -1: x below -2.1e9, 0: x == p0.x exactly
    };
    const Row rows[] = {
        {"getQPoint, +inf percent not saturated to INT32_MAX", getQPoint(kInf, 10, 10, a, mid, b),
         +1},
        {"getQPoint, -inf percent not saturated to INT32_MIN", getQPoint(-kInf, 10, 10, a, mid, b),
         -1},
        {"getQPoint, 1e300 percent not saturated", getQPoint(1e300, 100, 100, a, mid, b), +1},
        {"getCPoint, +inf percent", getCPoint(kInf, 10, 10, a, a, a, b), +1},
        {"getCPoint, -1e300 percent", getCPoint(-1e300, 10, 10, a, a, a, b), -1},
        {"getQPoint, NaN percent not taken to 0", getQPoint(kNaN, 10, 10, p0, p1, p2), 0},
        {"getCPoint, NaN percent not taken to 0", getCPoint(5, kNaN, 10, p0, p1, p2, p3), 0},
        {"getQPoint, segmentLength 0 not giving p0", getQPoint(5, 10, 0, p0, p1, p2), 0},
        {"getCPoint, segmentLength 0 not giving p0", getCPoint(kInf, kNaN, 0, p0, p1, p2, p3), 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        if (r.wantSign > 0) {
            EXPECT_GT(r.got.x, 2.1e9) << r.got;
        } else if (r.wantSign < 0) {
            EXPECT_LT(r.got.x, -2.1e9) << r.got;
        } else {
            EXPECT_TRUE(vqbtest::sameBits(r.got, p0)) << r.got;
        }
    }
}

TEST(Footprint, ScalarsOnHostileInput) {
    struct Row {
        const char* catches;
        int64_t got, want;
    };
    const Row rows[] = {
        {"calcBurstPoints, spikes 0: NaN length not taken to 0", calcBurstPoints(0, 50, 100), 0},
        {"calcBurstPoints, tip and valley 2^32 apart not saturated", calcBurstPoints(1, kMax, kMax),
         kMax},
        {"calcBurstPoints, INT32_MIN radii", calcBurstPoints(1, kMin, kMin), kMax},
        {"reorientLast, INT32_MIN indexing a table", reorientLast(kMin), 3},
        {"reorientLast, INT32_MAX indexing a table", reorientLast(kMax), 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        EXPECT_EQ(r.want, r.got);
    }
    // Infinite boxes: the IEEE results flow out; nothing clamps or traps.
    const PointD left{-kInf, 0}, origin{0, 0}, right{kInf, 0}, up{0, -kInf};
    EXPECT_EQ(kInf, getCom1Quad(left, origin, right)) << "an infinite width";
    EXPECT_EQ(kInf, getCom1Cubic(origin, up, right, origin)) << "an infinite box";
}

}  // namespace
