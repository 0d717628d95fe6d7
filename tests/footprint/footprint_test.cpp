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
#include <initializer_list>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "boundaries.hpp"
#include "c_calls.hpp"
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
#  define VQB_FOOTPRINT_NO_COUNTING 1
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
    const vqbc::Call probe("plotStraight", {{"slots", s},
                                            {"count", 2},
                                            {"startX", 1},
                                            {"startY", 2},
                                            {"endX", 3},
                                            {"endY", 4},
                                            {"profile", SpacingAccelerating}});
    const long before = gArrayNews.load();
    EXPECT_EQ(1, probe().i);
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

// A call whose written array is the guarded one; path and chain, when not
// empty, are the arrays it reads, exactly as long as given.
struct PointRow {
    const char* catches;
    Fill fill;
    size_t entries;   // array the caller provides
    int64_t written;  // entries the declaration says the call writes
    VqbBool result;
    vqbc::Call call;  // every argument but the arrays
    std::vector<PointD> path = {};
    std::vector<PointI> chain = {};
};

// The name of the array e writes.
const char* writtenArray(const vqbc::Export& e) {
    for (int k = 0; k < e.arity; ++k) {
        if (e.params[k].kind == vqbc::Kind::Points) return e.params[k].name;
    }
    ADD_FAILURE() << e.name << " writes no array of points";
    return "";
}

void runPointRows(const std::vector<PointRow>& rows, bool checkAllocation) {
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        Guarded<PointD> g(r.entries);
        if (r.fill == Fill::Slots) fillSlots(g);
        vqbc::Call call = r.call;
        call.set(writtenArray(call.shape()), g.data());
        if (!r.path.empty()) call.set("path", r.path.data());
        if (!r.chain.empty()) call.set("chain", r.chain.data());
        const auto before = g.bytes();
        const long news = gArrayNews.load();
        const vqbc::Result res = call();
        ASSERT_EQ(vqbc::Kind::Bool, res.kind);
        const VqbBool got = static_cast<VqbBool>(res.i);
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

// ---- Segment samplers -------------------------------------------------------

// Every argument but count and profile; the ignored ones get values a
// reading of them would show.
const vqbc::Call kSegmentSamplers[] = {
    vqbc::Call("plotStraight",
               {{"startX", 7}, {"startY", 9}, {"endX", 107}, {"endY", 209}, {"ignored7", kMin}}),
    vqbc::Call("plotQuad", {{"startX", 7},
                            {"startY", 9},
                            {"controlX", 57},
                            {"controlY", 109},
                            {"endX", 107},
                            {"endY", 9},
                            {"ignored9", kMax}}),
    vqbc::Call("plotCubic", {{"startX", 7},
                             {"startY", 9},
                             {"control1X", 7},
                             {"control1Y", 109},
                             {"control2X", 107},
                             {"control2Y", 109},
                             {"endX", 107},
                             {"endY", 9},
                             {"ignored11", -1}}),
    vqbc::Call("plotEllipse", {{"radiusX", 100},
                               {"radiusY", 50},
                               {"startAngle", 30},
                               {"endAngle", 300},
                               {"ignored7", kMin},
                               {"ignored8", kMax}}),
};

TEST(Footprint, SegmentSamplers) {
    std::vector<PointRow> rows;
    for (const auto& s : kSegmentSamplers) {
        for (const auto& b : kSamplerBoundaries) {
            vqbc::Call call = s;
            call.set("count", b.count).set("profile", b.profile);
            rows.push_back({b.catches, Fill::Slots, static_cast<size_t>(b.written), b.written,
                            b.result, call});
        }
        SCOPED_TRACE(s.shape().name);
        runPointRows(rows, countingWorks());
        rows.clear();
    }
}

// ---- Length-proportional path samplers --------------------------------------

// The path samplers with values in every ignored parameter.
const vqbc::Call kPathSamplers[] = {
    vqbc::Call("plotList", {{"ignored5", kMin},
                            {"ignored6", kMax},
                            {"ignored7", -1},
                            {"ignored8", 0},
                            {"ignored9", 1}}),
    vqbc::Call("plotQuads", {{"ignored5", kMin},
                             {"ignored6", kMax},
                             {"ignored7", -1},
                             {"ignored8", 0},
                             {"ignored9", 1},
                             {"ignored10", 2},
                             {"ignored11", 3}}),
    vqbc::Call("plotCurves", {{"ignored5", kMin},
                              {"ignored6", kMax},
                              {"ignored7", -1},
                              {"ignored8", 0},
                              {"ignored9", 1},
                              {"ignored10", 2},
                              {"ignored11", 3},
                              {"ignored12", 4},
                              {"ignored13", 5}}),
};

TEST(Footprint, PathSamplers) {
    const bool counting = countingWorks();
    for (const auto& s : kPathSamplers) {
        SCOPED_TRACE(s.shape().name);
        std::vector<PointRow> rows;
        for (const auto& b : kPathBoundaries) {
            vqbc::Call call = s;
            call.set("pathCount", b.pathCount).set("count", b.count).set("profile", b.profile);
            rows.push_back({b.catches, Fill::Slots, static_cast<size_t>(b.written), b.written,
                            b.result, call, pathOf(b.pathGiven)});
        }
        runPointRows(rows, counting);
    }
}

TEST(Footprint, PathSamplersLeaveThePathAlone) {
    for (const auto& s : kPathSamplers) {
        SCOPED_TRACE(s.shape().name);
        const auto path = pathOf(7);
        auto copy = path;
        Guarded<PointD> g(6);
        fillSlots(g);
        vqbc::Call call = s;
        call.set("path", copy.data()).set("pathCount", 7).set("slots", g.data());
        ASSERT_EQ(1, call.set("count", 6).set("profile", 3)().i);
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
        std::vector<PointI> chain(b.chain, b.chain + b.chainCount);
        const vqbc::Call call("getQuadPoints",
                              {{"capacity", b.capacity}, {"lastIndex", b.lastIndex}});
        rows.push_back({b.catches,
                        Fill::Sentinel,
                        b.capacity > 0 ? static_cast<size_t>(b.capacity) : 0,
                        b.written,
                        b.result,
                        call,
                        {},
                        std::move(chain)});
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
        const PointI* chain = r.chain.empty() ? nullptr : r.chain.data();
        const vqbc::Call call("calcQuadPoints", {{"chain", chain}, {"chainCount", r.chainCount}});
        EXPECT_EQ(r.want, call().i);
    }
}

// ---- Stepped curve plotters -------------------------------------------------

TEST(Footprint, PlotStraightPoints) {
    std::vector<PointRow> rows;
    for (const auto& b : kStraightWalkBoundaries) {
        const vqbc::Call call("plotStraightPoints", {{"ignored2", kMin},
                                                     {"startX", 7},
                                                     {"startY", 9},
                                                     {"endX", 107},
                                                     {"endY", 59},
                                                     {"count", b.count},
                                                     {"accelerate", b.accelerate},
                                                     {"includeFirst", b.includeFirst},
                                                     {"includeLast", b.includeLast}});
        rows.push_back(
            {b.catches, Fill::Sentinel, static_cast<size_t>(b.written), b.written, b.result, call});
    }
    runPointRows(rows, countingWorks());
}

// plotQuadPoints, plotCubicPoints and plotEllipsePoints write count slots;
// their accelerated walks refuse count <= -1 and count > VQB_MAX_SAMPLES.
struct CurveWalk {
    const char* name;
    vqbc::Call call;  // every argument but count and accelerate
};

const CurveWalk kCurveWalks[] = {
    {"plotQuadPoints", vqbc::Call("plotQuadPoints", {{"ignored2", kMax},
                                                     {"startX", 7},
                                                     {"startY", 9},
                                                     {"controlX", 57},
                                                     {"controlY", 109},
                                                     {"endX", 107},
                                                     {"endY", 9}})},
    {"plotCubicPoints", vqbc::Call("plotCubicPoints", {{"ignored2", kMin},
                                                       {"startX", 7},
                                                       {"startY", 9},
                                                       {"control1X", 7},
                                                       {"control1Y", 109},
                                                       {"control2X", 107},
                                                       {"control2Y", 109},
                                                       {"endX", 107},
                                                       {"endY", 9}})},
    {"plotEllipsePoints", vqbc::Call("plotEllipsePoints", {{"radiusX", 100},
                                                           {"radiusY", 50},
                                                           {"startAngle", 10},
                                                           {"ignored6", kMin},
                                                           {"ignored8", kMax},
                                                           {"stepAngle", 37.5f},
                                                           {"sweep", 300}})},
    {"plotEllipsePoints reversed", vqbc::Call("plotEllipsePoints", {{"radiusX", 100},
                                                                    {"radiusY", 50},
                                                                    {"startAngle", -10},
                                                                    {"reverse", kMin},
                                                                    {"stepAngle", 0.1f},
                                                                    {"sweep", -90}})},
    {"plotEllipsePoints, stepAngle NaN and sweep 0",
     vqbc::Call("plotEllipsePoints", {{"radiusX", 100},
                                      {"radiusY", 50},
                                      {"startAngle", 10},
                                      {"reverse", 1},
                                      {"stepAngle", std::numeric_limits<float>::quiet_NaN()}})},
    {"plotEllipsePoints, infinite stepAngle, extreme sweep",
     vqbc::Call("plotEllipsePoints", {{"radiusX", kMax},
                                      {"radiusY", kMin},
                                      {"startAngle", kMax},
                                      {"stepAngle", std::numeric_limits<float>::infinity()},
                                      {"sweep", kMin}})},
};

TEST(Footprint, CurveWalks) {
    const bool counting = countingWorks();
    for (const auto& w : kCurveWalks) {
        SCOPED_TRACE(w.name);
        std::vector<PointRow> rows;
        for (const auto& b : kCurveWalkBoundaries) {
            vqbc::Call call = w.call;
            call.set("count", b.count).set("accelerate", b.accelerate);
            rows.push_back({b.catches, Fill::Slots, static_cast<size_t>(b.written), b.written,
                            b.result, call});
        }
        runPointRows(rows, counting);
    }
}

// ---- Rectangle perimeter plotter ---------------------------------------------

TEST(Footprint, PlotRectanglePoints) {
    std::vector<PointRow> rows;
    for (const auto& b : kRectBoundaries) {
        const vqbc::Call call("plotRectanglePoints", {{"ignored2", kMin},
                                                      {"ignored3", kMax},
                                                      {"width", b.width},
                                                      {"height", b.height},
                                                      {"step", b.step},
                                                      {"startAngle", b.from},
                                                      {"endAngle", b.to},
                                                      {"ignored10", -1},
                                                      {"ignored11", 1},
                                                      {"clockwise", b.clockwise}});
        rows.push_back(
            {b.catches, Fill::Sentinel, static_cast<size_t>(b.written), b.written, b.result, call});
    }
    runPointRows(rows, false);
}

// ---- Radial, burst and cut-corner outlines -----------------------------------

PointRow outlineRow(const char* catches, int64_t written, VqbBool result, vqbc::Call call) {
    return {catches, Fill::Sentinel, static_cast<size_t>(written), written, result, call};
}

// fn called with a value for each of its parameters, in the order of its declaration.
vqbc::Result callWith(const char* fn, std::initializer_list<vqbc::Value> values) {
    vqbc::Call c(fn);
    c.setAll(values);
    return c();
}

// fn with values for its ints, in the order of its declaration.
vqbc::Call ints(const char* fn, std::initializer_list<int32_t> values) {
    vqbc::Call call(fn);
    call.setInts(values);
    return call;
}

TEST(Footprint, Outlines) {
    std::vector<PointRow> rows = {
        outlineRow("polygon: corners + 1", 4, 1, ints("getPolyPoints", {5, 7, 3, 0, 100})),
        outlineRow("polygon, extreme angle and radius", 8, 1,
                   ints("getPolyPoints", {kMax, kMin, 7, kMin, kMin})),
        outlineRow("star: 2 tips + 1", 7, 1, ints("getStarPoints", {5, 7, 3, 90, 40, 100})),
        outlineRow("gear, hub 2: no hub ring", 13, 1,
                   ints("getGearPoints", {5, 7, 3, 0, 50, 100, 2, 20})),
        outlineRow("gear, hub 3: hubCount + 1 more", 17, 1,
                   ints("getGearPoints", {5, 7, 3, 0, 50, 100, 3, 20})),
        outlineRow("gear, hub 5 and hubRadius 0", 19, 1,
                   ints("getGearPoints", {5, 7, 3, 0, 50, 100, 5, 0})),
        outlineRow("gear, hub INT32_MIN: no ring", 13, 1,
                   ints("getGearPoints", {5, 7, 3, 0, 50, 100, kMin, kMin})),
        outlineRow("gear, extreme radii and hub radius", 22, 1,
                   ints("getGearPoints", {kMin, kMax, 4, kMax, kMin, kMax, 4, kMin})),
        outlineRow("burst: 4 spikes + 1", 13, 1, ints("getBurstPoints", {5, 7, 3, 0, 50, 100})),
        outlineRow("burst, extreme radii", 21, 1,
                   ints("getBurstPoints", {kMax, kMin, 5, kMin, kMax, kMin})),
        outlineRow("cut-corner rectangle: 17", 17, 1,
                   ints("getRoundRectPoints", {10, 20, kMin, 10, 10})),
        outlineRow("cut-corner rectangle, sides reaching past the int range", 17, 1,
                   ints("getRoundRectPoints", {kMax, kMax, 0, kMax, kMax})),
    };
    // Refused corner counts and sides write nothing.
    for (const auto& b : kCornerBoundaries) {
        if (b.result) continue;
        const int32_t n = b.corners;
        rows.push_back(outlineRow(b.catches, 0, 0, ints("getPolyPoints", {5, 7, n, 0, 100})));
        rows.push_back(outlineRow(b.catches, 0, 0, ints("getStarPoints", {5, 7, n, 90, 40, 100})));
        rows.push_back(
            outlineRow(b.catches, 0, 0,
                       ints("getGearPoints", {5, 7, n, 0, 50, 100, 5, 20})));  // nor its hub ring
        rows.push_back(outlineRow(b.catches, 0, 0, ints("getBurstPoints", {5, 7, n, 0, 50, 100})));
    }
    for (const auto& b : kRoundRectBoundaries) {
        if (b.result) continue;
        rows.push_back(outlineRow(b.catches, 0, 0,
                                  ints("getRoundRectPoints", {10, 20, 0, b.width, b.height})));
    }
    runPointRows(rows, false);
}

TEST(Footprint, GetPointsStar) {
    for (const auto& r : kIndexBoundaries) {
        SCOPED_TRACE(r.catches);
        Guarded<int32_t> g(static_cast<size_t>(r.written));
        const auto before = g.bytes();
        EXPECT_EQ(
            1, vqbc::Call("getPointsStar", {{"indices", g.data()}, {"indexCount", r.count}})().i);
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
        {"getQPoint, +inf percent not saturated to INT32_MAX",
         callWith("getQPoint", {kInf, 10, 10, a, mid, b}).p, +1},
        {"getQPoint, -inf percent not saturated to INT32_MIN",
         callWith("getQPoint", {-kInf, 10, 10, a, mid, b}).p, -1},
        {"getQPoint, 1e300 percent not saturated",
         callWith("getQPoint", {1e300, 100, 100, a, mid, b}).p, +1},
        {"getCPoint, +inf percent", callWith("getCPoint", {kInf, 10, 10, a, a, a, b}).p, +1},
        {"getCPoint, -1e300 percent", callWith("getCPoint", {-1e300, 10, 10, a, a, a, b}).p, -1},
        {"getQPoint, NaN percent not taken to 0",
         callWith("getQPoint", {kNaN, 10, 10, p0, p1, p2}).p, 0},
        {"getCPoint, NaN percent not taken to 0",
         callWith("getCPoint", {5, kNaN, 10, p0, p1, p2, p3}).p, 0},
        {"getQPoint, segmentLength 0 not giving p0",
         callWith("getQPoint", {5, 10, 0, p0, p1, p2}).p, 0},
        {"getCPoint, segmentLength 0 not giving p0",
         callWith("getCPoint", {kInf, kNaN, 0, p0, p1, p2, p3}).p, 0},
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
        {"calcBurstPoints, spikes 0: NaN length not taken to 0",
         callWith("calcBurstPoints", {0, 50, 100}).i, 0},
        {"calcBurstPoints, tip and valley 2^32 apart not saturated",
         callWith("calcBurstPoints", {1, kMax, kMax}).i, kMax},
        {"calcBurstPoints, INT32_MIN radii", callWith("calcBurstPoints", {1, kMin, kMin}).i, kMax},
        {"reorientLast, INT32_MIN indexing a table", callWith("reorientLast", {kMin}).i, 3},
        {"reorientLast, INT32_MAX indexing a table", callWith("reorientLast", {kMax}).i, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        EXPECT_EQ(r.want, r.got);
    }
    // Infinite boxes: the IEEE results flow out; nothing clamps or traps.
    const PointD left{-kInf, 0}, origin{0, 0}, right{kInf, 0}, up{0, -kInf};
    EXPECT_EQ(kInf, callWith("getCom1Quad", {left, origin, right}).d) << "an infinite width";
    EXPECT_EQ(kInf, callWith("getCom1Cubic", {origin, up, right, origin}).d) << "an infinite box";
}

}  // namespace
