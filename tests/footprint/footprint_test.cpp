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

#include "vqb_test.hpp"

using vqbtest::bitsOf;
using vqbtest::fromBits;
using vqbtest::kGuardBits;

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

constexpr int32_t kMin = INT32_MIN;
constexpr int32_t kMax = INT32_MAX;
constexpr int32_t k2p28 = 1 << 28;  // first path length whose copy overflows 32 bits of bytes
constexpr int32_t k2p29 = 1 << 29;  // first count whose table of doubles does
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr size_t kGuards = 4;
constexpr uint32_t kGuard32 = 0x7badf00du;

// Whether the counter above sees the library's scratch tables at all: an
// accepted sampler call allocates its spacing table.
bool countingWorks() {
    SampleSlot s[2] = {{0, 0}, {0, 0}};
    const long before = gArrayNews.load();
    plotStraight(s, 2, 1, 2, 3, 4, 0, 0);
    return gArrayNews.load() > before;
}

// An array of entries of 8-byte words (PointD: two words, one per field) or of
// 4-byte ints, with kGuards sentinel entries on each side.
template <class T>
class Guarded {
public:
    explicit Guarded(size_t entries) : entries_(entries), v_(entries + 2 * kGuards) {
        for (auto& e : v_) fillSentinel(e);
    }
    T* data() { return v_.data() + kGuards; }
    T& operator[](size_t i) { return v_[kGuards + i]; }
    std::vector<unsigned char> bytes() const {
        std::vector<unsigned char> b(v_.size() * sizeof(T));
        std::memcpy(b.data(), v_.data(), b.size());
        return b;
    }
    size_t entries() const { return entries_; }

private:
    static void fillSentinel(PointD& p) { p = {fromBits(kGuardBits), fromBits(kGuardBits)}; }
    static void fillSentinel(int32_t& i) { std::memcpy(&i, &kGuard32, sizeof i); }
    size_t entries_;
    std::vector<T> v_;
};

// Entry i (guards not counted) of a byte image, as words of the entry's field size.
template <class T>
constexpr size_t kWord = sizeof(T) == sizeof(PointD) ? sizeof(double) : sizeof(int32_t);

template <class T>
bool wordChanged(const std::vector<unsigned char>& before, const std::vector<unsigned char>& after,
                 size_t at) {
    return std::memcmp(before.data() + at, after.data() + at, kWord<T>) != 0;
}

// Entries [0, written) changed in every field; every other byte, guards and
// the spare entries of the array included, unchanged.
template <class T>
::testing::AssertionResult footprintIs(const std::vector<unsigned char>& before,
                                       const std::vector<unsigned char>& after, size_t entries,
                                       int64_t written) {
    const size_t first = kGuards * sizeof(T);
    for (size_t i = 0; i < entries + 2 * kGuards; ++i) {
        const bool inside = i >= kGuards && i - kGuards < static_cast<size_t>(written);
        for (size_t w = 0; w < sizeof(T); w += kWord<T>) {
            const size_t at = i * sizeof(T) + w;
            const bool changed = wordChanged<T>(before, after, at);
            if (inside && !changed) {
                return ::testing::AssertionFailure()
                       << "entry " << (at - first) / sizeof(T) << " (field "
                       << w / kWord<T> << ") was not written";
            }
            if (!inside && changed) {
                const int64_t entry = static_cast<int64_t>(i) - static_cast<int64_t>(kGuards);
                return ::testing::AssertionFailure()
                       << (i < kGuards || i >= kGuards + entries ? "guard " : "entry ") << entry
                       << " was written (only " << written << " are due)";
            }
        }
    }
    return ::testing::AssertionSuccess();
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
        EXPECT_TRUE(footprintIs<PointD>(before, g.bytes(), r.entries, r.written));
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

struct SamplerBoundary {
    int32_t count, profile;
    VqbBool result;
    int64_t written;
    const char* catches;
};

const SamplerBoundary kSamplerBoundaries[] = {
    {0, 0, 1, 0, "count 0 writing a slot, or reading entry 0 of an empty table"},
    {1, 0, 1, 1, "count 1 (divisor 1) skipped or doubled"},
    {2, 1, 1, 2, "count 2 under the accelerating table"},
    {7, 2, 1, 7, "odd count under the slow-middle table"},
    {8, 3, 1, 8, "even count under the fast-middle table"},
    {3, kMin, 1, 3, "a very negative profile refused instead of taken as uniform"},
    {-1, 0, 0, 0, "count -1 taken as a huge unsigned size"},
    {kMin, 0, 0, 0, "count INT32_MIN taken as a huge unsigned size"},
    {k2p29, 0, 0, 0, "count 2^29: the table's byte size wraps in 32 bits"},
    {kMax, 1, 0, 0, "count INT32_MAX: the table's byte size wraps"},
    {3, 4, 0, 0, "profile 4 taken as uniform, or an unfilled table read"},
    {3, kMax, 0, 0, "profile INT32_MAX accepted"},
    {k2p29, 4, 0, 0, "a huge count with a bad profile allocating before refusing"},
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

struct PathBoundary {
    int32_t pathCount;
    int32_t pathGiven;  // points actually in the array passed
    int32_t count, profile;
    VqbBool result;
    int64_t written;
    const char* catches;
};

const PathBoundary kPathBoundaries[] = {
    {0, 0, 3, 0, 1, 3, "an empty path read at point 0"},
    {1, 1, 3, 1, 1, 3, "a one-point path read as a segment"},
    {2, 2, 2, 2, 1, 2, "two points: a polyline segment, no chain segment"},
    {3, 3, 1, 3, 1, 1, "three points: a quadratic segment read past its end"},
    {4, 4, 5, 0, 1, 5, "four points: a cubic segment; the quadratic chain's spare point read"},
    {5, 5, 0, 0, 1, 0, "count 0 writing a slot"},
    {6, 6, 2, 1, 1, 2, "six points: the cubic chain's two spare points read"},
    {7, 7, 9, 2, 1, 9, "seven points: two cubic or three quadratic segments"},
    {5, 5, 4, kMin, 1, 4, "a very negative profile refused"},
    {-1, 3, 3, 0, 0, 0, "pathCount -1 taken as a huge unsigned size"},
    {kMin, 3, 3, 0, 0, 0, "pathCount INT32_MIN taken as a huge unsigned size"},
    {k2p28, 3, 3, 0, 0, 0,
     "pathCount 2^28: the path copy's byte size wraps (refused before any read)"},
    {5, 5, -1, 0, 0, 0, "count -1 taken as a huge unsigned size"},
    {5, 5, kMin, 0, 0, 0, "count INT32_MIN"},
    {5, 5, k2p29, 0, 0, 0, "count 2^29: the spacing table's byte size wraps"},
    {5, 5, 3, 4, 0, 0, "profile 4 accepted"},
    {k2p28, 3, k2p29, 4, 0, 0, "every refusal at once"},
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

// (0, 0), (3, 4), (6, 0): legs 5 and 5, ten points. With (6, 10), (0, 10): 26.
const std::vector<PointI> kChain3 = {{0, 0}, {3, 4}, {6, 0}};
const std::vector<PointI> kChain5 = {{0, 0}, {3, 4}, {6, 0}, {6, 10}, {0, 10}};
// Legs of about 6.07e9 units: the differences leave 32 bits, the lengths the int range.
const std::vector<PointI> kWideChain = {{kMin, kMin}, {kMax, kMax}, {kMin, kMin}};

PointRow chainRow(const char* catches, const std::vector<PointI>& chain, int32_t capacity,
                  size_t entries, int32_t lastIndex, VqbBool result, int64_t written) {
    return {
        catches, Fill::Sentinel, entries, written, result, [chain, capacity, lastIndex](PointD* p) {
            return getQuadPoints(p, capacity, chain.empty() ? nullptr : chain.data(), lastIndex);
        }};
}

TEST(Footprint, GetQuadPoints) {
    // A capacity below what is due writes exactly capacity points, then
    // returns 0; those points stay.
    runPointRows(
        {
            chainRow("the whole chain, exactly the room it needs", kChain3, 10, 10, 2, 1, 10),
            chainRow("writing past the due points into spare room", kChain3, 11, 11, 2, 1, 10),
            chainRow("writing the point that no longer fits", kChain3, 9, 9, 2, 0, 9),
            chainRow("capacity 1: one point, then 0", kChain3, 1, 1, 2, 0, 1),
            chainRow("capacity 2", kChain3, 2, 2, 2, 0, 2),
            chainRow("capacity 0 writing its first point", kChain3, 0, 0, 2, 0, 0),
            chainRow("capacity -1 taken as a huge unsigned size", kChain3, -1, 0, 2, 0, 0),
            chainRow("capacity INT32_MIN", kChain3, kMin, 0, 2, 0, 0),
            chainRow("odd lastIndex 1: one segment, point 2 read", kChain3, 10, 10, 1, 1, 10),
            chainRow("lastIndex 0 visiting a segment", {}, 10, 10, 0, 1, 0),
            chainRow("lastIndex -1", {}, 10, 10, -1, 1, 0),
            chainRow("lastIndex INT32_MIN", {}, 10, 10, kMin, 1, 0),
            chainRow("two segments, 26 points", kChain5, 26, 26, 4, 1, 26),
            chainRow("two segments, one short", kChain5, 25, 25, 4, 0, 25),
            chainRow("odd lastIndex 3 reading point 4", kChain5, 26, 26, 3, 1, 26),
            chainRow("coincident points: legs 0, nothing due", {{2, 2}, {2, 2}, {2, 2}}, 4, 4, 2, 1,
                     0),
            chainRow("leg differences wrapping in 32 bits (due far more than 3)", kWideChain, 3, 3,
                     2, 0, 3),
        },
        false);
}

struct CountRow {
    const char* catches;
    std::vector<PointI> chain;  // exactly chainCount points, or empty
    int32_t chainCount;
    int32_t want;
};

TEST(Footprint, CalcQuadPointsReadsOnlyItsChain) {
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

PointRow straightPointsRow(const char* catches, int32_t count, int32_t accelerate, int32_t first,
                           int32_t last, VqbBool result, int64_t written) {
    return {catches, Fill::Sentinel, static_cast<size_t>(written), written, result, [=](PointD* p) {
                return plotStraightPoints(p, kMin, 7, 9, 107, 59, count, accelerate, first, last);
            }};
}

TEST(Footprint, PlotStraightPoints) {
    runPointRows(
        {
            straightPointsRow("count 0", 0, 0, 1, 1, 1, 0),
            straightPointsRow("count -1", -1, 0, 1, 1, 1, 0),
            straightPointsRow("count INT32_MIN in the equal walk", kMin, 0, 1, 1, 1, 0),
            straightPointsRow("count 1 without includeFirst", 1, 0, 0, 1, 1, 0),
            straightPointsRow("count 1: includeLast deciding the single point", 1, 0, 1, 0, 1, 1),
            straightPointsRow("count 2, no flag: count - 2 = 0", 2, 0, 0, 0, 1, 0),
            straightPointsRow("count 2, includeFirst only", 2, 0, 1, 0, 1, 1),
            straightPointsRow("count 2, includeLast only", 2, 0, 0, 1, 1, 1),
            straightPointsRow("count 2, both flags", 2, 0, 1, 1, 1, 2),
            straightPointsRow("count 3, no flag: the middle point only", 3, 0, 0, 0, 1, 1),
            straightPointsRow("flags read as == 1 instead of != 0", 5, 0, -7, kMin, 1, 5),
            straightPointsRow("accelerated count 0", 0, 1, 1, 1, 1, 0),
            straightPointsRow("accelerated count -1: an empty table, accepted", -1, 1, 1, 1, 1, 0),
            straightPointsRow("accelerated count -2 accepted", -2, 1, 1, 1, 0, 0),
            straightPointsRow("accelerated count INT32_MIN", kMin, 1, 1, 1, 0, 0),
            straightPointsRow("accelerated count 2^29 - 1: table of 2^29 entries wraps", k2p29 - 1,
                              kMax, 1, 1, 0, 0),
            straightPointsRow("accelerated count 1", 1, 1, 1, 0, 1, 1),
            straightPointsRow("accelerated count 6, no flag", 6, -1, 0, 0, 1, 4),
        },
        countingWorks());
}

// plotQuadPoints, plotCubicPoints and plotEllipsePoints write count slots;
// their accelerated walks refuse count <= -1 and count >= 2^29.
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

struct WalkBoundary {
    int32_t count, accelerate;
    VqbBool result;
    int64_t written;
    const char* catches;
};

const WalkBoundary kWalkBoundaries[] = {
    {0, 0, 1, 0, "count 0"},
    {1, 0, 1, 1, "count 1"},
    {2, 0, 1, 2, "count 2"},
    {9, 0, 1, 9, "count 9"},
    {-1, 0, 1, 0, "count -1 in the equal walk"},
    {kMin, 0, 1, 0, "count INT32_MIN in the equal walk"},
    {0, 1, 1, 0, "accelerated count 0: an empty table, accepted"},
    {1, 1, 1, 1, "accelerated count 1 (its one-entry table is NaN)"},
    {2, kMin, 1, 2, "accelerated count 2, flag INT32_MIN"},
    {9, 1, 1, 9, "accelerated count 9"},
    {-1, 1, 0, 0, "accelerated count -1 accepted"},
    {kMin, 1, 0, 0, "accelerated count INT32_MIN: count - 1 overflows the int range"},
    {k2p29, 1, 0, 0, "accelerated count 2^29: the table's byte size wraps"},
    {kMax, -1, 0, 0, "accelerated count INT32_MAX"},
};

TEST(Footprint, CurveWalks) {
    const bool counting = countingWorks();
    for (const auto& w : kCurveWalks) {
        SCOPED_TRACE(w.name);
        std::vector<PointRow> rows;
        for (const auto& b : kWalkBoundaries) {
            const auto call = w.call;
            const int32_t n = b.count, a = b.accelerate;
            rows.push_back({b.catches, Fill::Slots, static_cast<size_t>(b.written), b.written,
                            b.result, [call, n, a](PointD* p) { return call(p, n, a); }});
        }
        runPointRows(rows, counting);
    }
}

// ---- Rectangle perimeter plotter ---------------------------------------------

PointRow rectRow(const char* catches, int32_t width, int32_t height, int32_t step, int32_t from,
                 int32_t to, int32_t clockwise, VqbBool result, int64_t written) {
    return {catches, Fill::Sentinel, static_cast<size_t>(written), written, result, [=](PointD* p) {
                return plotRectanglePoints(p, kMin, kMax, 0, width, height, step, from, to, -1, 1,
                                           clockwise);
            }};
}

TEST(Footprint, PlotRectanglePoints) {
    // 1 + ceil(span / step) points; span = to - from, plus 360 once when
    // negative; a span still negative gives one point when step > -span.
    runPointRows(
        {
            rectRow("a full turn in steps of 10: 37", 200, 100, 10, 0, 360, 1, 1, 37),
            rectRow("span not a multiple of step: 1 + ceil(360 / 7) = 53", 200, 100, 7, 0, 360, 0,
                    1, 53),
            rectRow("through 360: span 20", 200, 100, 10, 350, 10, 1, 1, 3),
            rectRow("span 0: one point", 200, 100, 5, 10, 10, 0, 1, 1),
            rectRow("last point beyond the end angle", 200, 100, 30, 0, 95, 1, 1, 5),
            rectRow("negative start angle", 200, 100, 10, -30, 0, 1, 1, 4),
            rectRow("span -40 after the one 360, step 50 > 40: one point", 200, 100, 50, 0, -400, 1,
                    1, 1),
            rectRow("span -40, step 40: none", 200, 100, 40, 0, -400, 1, 1, 0),
            rectRow("span -40, step 10: none", 200, 100, 10, 0, -400, 0, 1, 0),
            rectRow("end - start wrapping in 32 bits (span 2^32 - 1)", 200, 100, kMax, kMin, kMax,
                    1, 1, 4),
            rectRow("start - end wrapping in 32 bits (span far below -360)", 200, 100, 1, kMax,
                    kMin, 0, 1, 0),
            rectRow("start - step wrapping below INT32_MIN", 200, 100, 2, kMin, kMin + 5, 1, 1, 4),
            rectRow("start + span at INT32_MAX", 200, 100, 2, kMax - 5, kMax, 0, 1, 4),
            rectRow("width 0: spans 0 and 180", 0, 100, 45, 0, 360, 1, 1, 9),
            rectRow("height 0", 100, 0, 45, 0, 360, 0, 1, 9),
            rectRow("no rectangle at all", 0, 0, 90, 0, 360, 1, 1, 5),
            rectRow("negative sides", -200, kMin, 60, 0, 360, 0, 1, 7),
            rectRow("step 0 looping forever", 200, 100, 0, 0, 360, 1, 0, 0),
            rectRow("step 0 with span 0", 200, 100, 0, 0, 0, 1, 0, 0),
            rectRow("step -1", 200, 100, -1, 0, -400, 1, 0, 0),
            rectRow("step INT32_MIN", 200, 100, kMin, 0, 360, 0, 0, 0),
        },
        false);
}

// ---- Radial, burst and cut-corner outlines -----------------------------------

PointRow outlineRow(const char* catches, int64_t written, VqbBool result,
                    std::function<VqbBool(PointD*)> call) {
    return {catches, Fill::Sentinel, static_cast<size_t>(written),
            written, result,         std::move(call)};
}

TEST(Footprint, Outlines) {
    runPointRows(
        {
            outlineRow("polygon: corners + 1", 4, 1,
                       [](PointD* p) { return getPolyPoints(p, 5, 7, 3, 0, 100); }),
            outlineRow("polygon, extreme angle and radius", 8, 1,
                       [](PointD* p) { return getPolyPoints(p, kMax, kMin, 7, kMin, kMin); }),
            outlineRow("polygon with 2 corners", 0, 0,
                       [](PointD* p) { return getPolyPoints(p, 5, 7, 2, 0, 100); }),
            outlineRow("polygon with 0 corners (step infinite)", 0, 0,
                       [](PointD* p) { return getPolyPoints(p, 5, 7, 0, 0, 100); }),
            outlineRow("polygon with INT32_MIN corners", 0, 0,
                       [](PointD* p) { return getPolyPoints(p, 5, 7, kMin, 0, 100); }),
            outlineRow("star: 2 tips + 1", 7, 1,
                       [](PointD* p) { return getStarPoints(p, 5, 7, 3, 90, 40, 100); }),
            outlineRow("star with 2 tips", 0, 0,
                       [](PointD* p) { return getStarPoints(p, 5, 7, 2, 90, 40, 100); }),
            outlineRow("star with -5 tips", 0, 0,
                       [](PointD* p) { return getStarPoints(p, 5, 7, -5, 90, 40, 100); }),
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
            outlineRow("gear with 2 teeth writing its hub ring", 0, 0,
                       [](PointD* p) { return getGearPoints(p, 5, 7, 2, 0, 50, 100, 5, 20); }),
            outlineRow("gear with INT32_MIN teeth", 0, 0,
                       [](PointD* p) { return getGearPoints(p, 5, 7, kMin, 0, 50, 100, 5, 20); }),
            outlineRow("burst: 4 spikes + 1", 13, 1,
                       [](PointD* p) { return getBurstPoints(p, 5, 7, 3, 0, 50, 100); }),
            outlineRow(
                "burst, extreme radii", 21, 1,
                [](PointD* p) { return getBurstPoints(p, kMax, kMin, 5, kMin, kMax, kMin); }),
            outlineRow("burst with 2 spikes", 0, 0,
                       [](PointD* p) { return getBurstPoints(p, 5, 7, 2, 0, 50, 100); }),
            outlineRow("burst with INT32_MIN spikes", 0, 0,
                       [](PointD* p) { return getBurstPoints(p, 5, 7, kMin, 0, 50, 100); }),
            outlineRow("cut-corner rectangle: 17", 17, 1,
                       [](PointD* p) { return getRoundRectPoints(p, 10, 20, kMin, 10, 10); }),
            outlineRow("cut-corner rectangle, sides reaching past the int range", 17, 1,
                       [](PointD* p) { return getRoundRectPoints(p, kMax, kMax, 0, kMax, kMax); }),
            outlineRow("width 9 accepted", 0, 0,
                       [](PointD* p) { return getRoundRectPoints(p, 10, 20, 0, 9, 100); }),
            outlineRow("height 9 accepted", 0, 0,
                       [](PointD* p) { return getRoundRectPoints(p, 10, 20, 0, 100, 9); }),
            outlineRow("width INT32_MIN accepted", 0, 0,
                       [](PointD* p) { return getRoundRectPoints(p, 10, 20, 0, kMin, 100); }),
        },
        false);
}

TEST(Footprint, GetPointsStar) {
    struct Row {
        int32_t count;
        int64_t written;
        const char* catches;
    };
    const Row rows[] = {
        {0, 0, "count 0 writing index 0"},
        {1, 1, "count 1"},
        {2, 2, "count 2"},
        {5, 5, "count 5"},
        {-1, 0, "count -1 taken as a huge unsigned size"},
        {kMin, 0, "count INT32_MIN"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        Guarded<int32_t> g(static_cast<size_t>(r.written));
        const auto before = g.bytes();
        EXPECT_EQ(1, getPointsStar(g.data(), r.count));
        EXPECT_TRUE(footprintIs<int32_t>(before, g.bytes(), g.entries(), r.written));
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
