// Points spread along a whole polyline or Bezier chain in proportion to its
// length. Each call measures its path once, then locates every slot's target
// distance among the running sums of the segment lengths.
//
// The running sums are the additions a per-slot scan from segment 0 would
// make, in the same order, so searching them gives the segment that scan
// would stop at: the first whose running sum lies strictly above the target.
// Targets are visited in rising order, each search galloping forward from the
// last hit, so locating costs O(count + segments): slots are taken as they
// stand while their targets rise (every profile without bias), and the rest,
// from the first target that falls, are sorted first, O(count log count).
// On a short path (few segments) the rest are searched one by one in slot
// order instead, a plain binary search each, cheaper there than sorting.
// Every point depends only on its own slot's target, so the order of visiting
// changes no bit; neither does writing two points of one segment at once.
// A polyline's segment directions (an arc tangent, a cosine and a sine each)
// are formed up front in SIMD lanes (batch.hpp) when the call has at least as
// many slots as segments, else as each segment is entered; the same bits.
// tests/support/path_scan_reference.hpp holds that scan, and the suite and
// the fuzz harness compare every byte with it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
// Packed SSE2 doubles: GCC and clang say so with __SSE2__, MSVC with x64 or
// /arch:SSE2 on x86; WebAssembly SIMD128 (-msimd128) has the same packed
// operations. Elsewhere the same points come one at a time.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#  define VQB_PACKED_SSE2 1
#  include <emmintrin.h>
#elif defined(__wasm_simd128__)
#  define VQB_PACKED_SIMD128 1
#  include <wasm_simd128.h>
#endif

#include "batch.hpp"
#include "evaluators.hpp"
#include "frame.hpp"
#include "measures.hpp"
#include "spacing.hpp"
#include "trig.hpp"

namespace vqb {
namespace {

// Stores points and notes whether any coordinate stored is a NaN. A NaN
// reaches a point from many places (a NaN or infinite coordinate, a NaN
// bias, a finite bias whose target overflows, inf - inf in a length or at
// the start of an infinitely long segment, 0 * inf where a segment's sine is
// 0 and its fraction overflows, inf - inf among a Bezier's extrapolated
// terms), so the point itself is watched as it is stored, not what it is
// formed from: a call that stored no NaN skips the canonicalising pass, which
// would change nothing there. Kept in a register: one unordered compare, a
// movemask and an or a point (or two points, from their lanes), no second
// trip through memory.
class NaNWatchedStore {
public:
#if defined(VQB_PACKED_SSE2)
    void store(SampleSlot* out, PointD p) {
        const __m128d v = _mm_set_pd(p.y, p.x);
        seen_ |= _mm_movemask_pd(_mm_cmpunord_pd(v, v));
        _mm_storeu_pd(&out->x, v);
    }
    // Two points from their x lanes and their y lanes.
    void store2(SampleSlot* out0, SampleSlot* out1, __m128d x, __m128d y) {
        seen_ |= _mm_movemask_pd(_mm_cmpunord_pd(x, y));
        _mm_storeu_pd(&out0->x, _mm_unpacklo_pd(x, y));
        _mm_storeu_pd(&out1->x, _mm_unpackhi_pd(x, y));
    }
    void merge(const NaNWatchedStore& o) { seen_ |= o.seen_; }
    bool storedNaN() const { return seen_ != 0; }

private:
    int seen_ = 0;  // lanes that held a NaN, as movemask bits
#elif defined(VQB_PACKED_SIMD128)
    // x != x is the unordered compare: true in a lane that holds a NaN.
    void store(SampleSlot* out, PointD p) {
        const v128_t v = wasm_f64x2_make(p.x, p.y);
        seen_ = wasm_v128_or(seen_, wasm_f64x2_ne(v, v));
        wasm_v128_store(&out->x, v);
    }
    void store2(SampleSlot* out0, SampleSlot* out1, v128_t x, v128_t y) {
        seen_ = wasm_v128_or(seen_, wasm_v128_or(wasm_f64x2_ne(x, x), wasm_f64x2_ne(y, y)));
        wasm_v128_store(&out0->x, wasm_i64x2_shuffle(x, y, 0, 2));
        wasm_v128_store(&out1->x, wasm_i64x2_shuffle(x, y, 1, 3));
    }
    void merge(const NaNWatchedStore& o) { seen_ = wasm_v128_or(seen_, o.seen_); }
    bool storedNaN() const { return wasm_v128_any_true(seen_); }

private:
    v128_t seen_ = wasm_i64x2_splat(0);  // all ones in a lane that held a NaN
#else
    void store(SampleSlot* out, PointD p) {
        seen_ = seen_ | (p.x != p.x) | (p.y != p.y);
        *out = p;
    }
    void merge(const NaNWatchedStore& o) { seen_ = seen_ | o.seen_; }
    bool storedNaN() const { return seen_; }

private:
    bool seen_ = false;
#endif
};

// How a path is cut into segments, and how a point on one is formed. Each
// kind's Segment holds what it derives from the segment being visited, formed
// once per visit: visits come in rising order, so runs of slots share one.
enum class PathKind { Polyline, QuadChain, CubicChain };

template <PathKind K>
struct Shape;

template <>
struct Shape<PathKind::Polyline> {
    static constexpr int32_t kStride = 1;  // points a segment adds after its start
    static double measure(const PointD* p) {
        const double dx = p[1].x - p[0].x;
        const double dy = p[1].y - p[0].y;
        return std::sqrt(dx * dx + dy * dy);
    }

    // The point is formed through the segment's direction angle and its
    // cosine and sine (batch::directions: y grows downward, so (cos, -sin)
    // points along the segment), not by interpolating the coordinates.
    struct Segment {
        int32_t index = -1;
        double end = 0;  // the running sum at the segment's end
        PointD from{};
        double length = 0, start = 0, cos = 0, sin = 0;

        // directions: the cosines of every segment, then their sines, or
        // null to form this segment's here.
        void enter(const PointD* points, int32_t k, double s, const double* directions,
                   int32_t segments) {
            const PointD* p = points + k;
            index = k;
            end = s;
            from = p[0];
            length = measure(p);  // the same bits the measuring pass formed
            start = s - length;
            if (length == 0) return;
            if (directions) {
                cos = directions[k];
                sin = directions[segments + k];
            } else {
                batch::scalar::directions(p, 1, &cos, &sin);
            }
        }
        PointD at(double target) const {
            // A segment of length 0 has no direction; its start is the point.
            if (length == 0) return from;
            const double fraction = (target - start) / length;
            const double distance = length * fraction;
            return {cos * distance + from.x, from.y - sin * distance};
        }
        // Two targets at once: the same operations lane by lane, so the same
        // bits as at() twice, with the two divisions side by side.
        void write2(double t0, double t1, PointD* out0, PointD* out1,
                    NaNWatchedStore& to) const {
#if defined(VQB_PACKED_SSE2)
            if (length != 0) {
                const __m128d len = _mm_set1_pd(length);
                const __m128d fraction =
                    _mm_div_pd(_mm_sub_pd(_mm_set_pd(t1, t0), _mm_set1_pd(start)), len);
                const __m128d distance = _mm_mul_pd(len, fraction);
                const __m128d x =
                    _mm_add_pd(_mm_mul_pd(_mm_set1_pd(cos), distance), _mm_set1_pd(from.x));
                const __m128d y =
                    _mm_sub_pd(_mm_set1_pd(from.y), _mm_mul_pd(_mm_set1_pd(sin), distance));
                to.store2(out0, out1, x, y);
                return;
            }
#elif defined(VQB_PACKED_SIMD128)
            if (length != 0) {
                const v128_t len = wasm_f64x2_splat(length);
                const v128_t fraction = wasm_f64x2_div(
                    wasm_f64x2_sub(wasm_f64x2_make(t0, t1), wasm_f64x2_splat(start)), len);
                const v128_t distance = wasm_f64x2_mul(len, fraction);
                const v128_t x = wasm_f64x2_add(wasm_f64x2_mul(wasm_f64x2_splat(cos), distance),
                                                wasm_f64x2_splat(from.x));
                const v128_t y = wasm_f64x2_sub(wasm_f64x2_splat(from.y),
                                                wasm_f64x2_mul(wasm_f64x2_splat(sin), distance));
                to.store2(out0, out1, x, y);
                return;
            }
#endif
            to.store(out0, at(t0));
            to.store(out1, at(t1));
        }
    };
};

// Chain points come through the segment point-at-position of the measures.
template <int32_t Stride, double (*Measure)(const PointD*),
          PointD (*PointOn)(double, double, double, const PointD*)>
struct ChainSegment {
    int32_t index = -1;
    double end = 0;
    const PointD* p = nullptr;
    double length = 0;

    void enter(const PointD* points, int32_t k, double s, const double*, int32_t) {
        index = k;
        end = s;
        p = points + static_cast<size_t>(k) * Stride;
        length = Measure(p);
    }
    PointD at(double target) const { return PointOn(target, end, length, p); }
    void write2(double t0, double t1, PointD* out0, PointD* out1, NaNWatchedStore& to) const {
        to.store(out0, at(t0));
        to.store(out1, at(t1));
    }
};

inline double measureQuad(const PointD* p) { return quadLength(p[0], p[1], p[2]); }
inline double measureCubic(const PointD* p) { return cubicLength(p[0], p[1], p[2], p[3]); }
inline PointD quadOn(double target, double s, double length, const PointD* p) {
    return quadPointOnPath(target, s, length, p[0], p[1], p[2]);
}
inline PointD cubicOn(double target, double s, double length, const PointD* p) {
    return cubicPointOnPath(target, s, length, p[0], p[1], p[2], p[3]);
}

template <>
struct Shape<PathKind::QuadChain> {
    static constexpr int32_t kStride = 2;
    static constexpr auto measure = measureQuad;
    using Segment = ChainSegment<kStride, measureQuad, quadOn>;
};

template <>
struct Shape<PathKind::CubicChain> {
    static constexpr int32_t kStride = 3;
    static constexpr auto measure = measureCubic;
    using Segment = ChainSegment<kStride, measureCubic, cubicOn>;
};

// The measured path of one call. The running sums never fall, since every
// length is at least 0, until the first NaN; NaN absorbs every later sum, and
// a NaN sum lies above no target.
struct MeasuredPath {
    const PointD* points = nullptr;  // the caller's path, or a private copy
    std::unique_ptr<PointD[]> copy;
    std::unique_ptr<double[]> runningSum;  // of the lengths of segments 0 .. k
    std::unique_ptr<double[]> directions;  // polylines: cosines, then sines, or null
    int32_t segments = 0;
    int32_t searchable = 0;  // leading running sums that are not NaN
    double total = 0;
};

// Writes the running sums of the segment lengths and returns the last (0 for
// no segment).
template <PathKind K>
double runningSums(const PointD* points, int32_t segments, double* sum) {
    double total = 0;
    for (int32_t k = 0; k < segments; ++k) {
        total = total + Shape<K>::measure(points + static_cast<size_t>(k) * Shape<K>::kStride);
        sum[k] = total;
    }
    return total;
}

template <PathKind K>
bool measurePath(MeasuredPath& m, const PointD* path, int32_t pathCount, const void* slots,
                 int32_t count) {
    constexpr int32_t stride = Shape<K>::kStride;
    m.segments = pathCount > stride ? (pathCount - 1) / stride : 0;
    m.runningSum = scratch<double>(pathCount);
    if (!m.runningSum) return false;
    // Points are read after slots are written; when the two arrays share
    // memory, read a copy taken before the first write.
    const size_t used = pathCount > 0 ? static_cast<size_t>(m.segments) * stride + 1 : 0;
    m.points = path;
    if (used > 0 &&
        overlaps(path, used * sizeof(PointD), slots, static_cast<size_t>(count) * sizeof(PointD))) {
        m.copy = scratch<PointD>(static_cast<int64_t>(used));
        if (!m.copy) return false;
        std::memcpy(m.copy.get(), path, used * sizeof(PointD));
        m.points = m.copy.get();
    }
    double* sum = m.runningSum.get();
    const double total = runningSums<K>(m.points, m.segments, sum);
    m.total = total;
    // NaN is absorbing, so the first NaN sum is found by bisection.
    int32_t lo = 0, hi = m.segments;
    if (total != total) {
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (sum[mid] != sum[mid]) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
    }
    m.searchable = hi;
    return true;
}

// First i at or after lo with target < sum[i], knowing one exists below n and
// none before lo: the reach from lo doubles until it passes the target, then
// the gap is halved. Below the first NaN the sums never fall.
inline int32_t firstSumAbove(const double* sum, int32_t n, int32_t lo, double target) {
    int32_t below = lo - 1;  // sum[below] is not above the target
    int32_t reach = 1;
    int32_t hi = lo;
    while (!(target < sum[hi])) {
        below = hi;
        reach *= 2;
        hi = (n - 1 - lo > reach) ? lo + reach : n - 1;
    }
    while (hi - below > 1) {
        const int32_t mid = below + (hi - below) / 2;
        if (target < sum[mid]) {
            hi = mid;
        } else {
            below = mid;
        }
    }
    return hi;
}

// Finds the located segment of each target, remembering the last hit so that
// a target not below the one before searches on from there.
class Locator {
public:
    explicit Locator(const MeasuredPath& m)
        : m_(m),
          sum_(m.runningSum.get()),
          top_(m.searchable > 0 ? sum_[m.searchable - 1] : -INFINITY) {}
    // The segment holding target, and the running sum at its end.
    int32_t locate(double target, double& s) {
        if (!(target < top_)) {
            // No running sum lies above the target: the last segment, whose
            // sum is the total.
            s = m_.total;
            return m_.segments - 1;
        }
        int32_t at = 0;
        bool found = false;
        if (target >= last_) {
            // Most rising targets stay on the segment of the one before or
            // move on by a few: step along before searching. Branches here
            // are predicted and run ahead into the segment's point, where a
            // count formed without branching would hold it up.
            const int32_t stop = m_.searchable - hit_ > 4 ? hit_ + 4 : m_.searchable;
            at = hit_;
            while (at < stop && !(target < sum_[at])) ++at;
            found = at < stop;
        }
        if (!found) at = firstSumAbove(sum_, m_.searchable, at, target);
        hit_ = at;
        last_ = target;
        s = sum_[at];
        return at;
    }

    // The same segment by a plain binary search over every running sum, for
    // targets in no order.
    int32_t search(double target, double& s) const {
        if (!(target < top_)) {
            s = m_.total;
            return m_.segments - 1;
        }
        // The first sum above the target lies in [lo, lo + n).
        const double* base = sum_;
        int32_t n = m_.searchable;
        while (n > 1) {
            const int32_t half = n / 2;
            base = target < base[half - 1] ? base : base + half;
            n -= half;
        }
        const auto at = static_cast<int32_t>(base - sum_);
        s = sum_[at];
        return at;
    }

private:
    const MeasuredPath& m_;
    const double* sum_;
    double top_;
    double last_ = -INFINITY;
    int32_t hit_ = 0;
};

struct Visit {
    double target;
    int32_t slot;
};

// Below this many slots, unordered targets are searched as they come rather
// than sorted; on a path of at most kSearchEach segments always (its running
// sums stay in the first-level cache, and a search costs less than sorting).
constexpr int32_t kSortFrom = 32;
constexpr int32_t kSearchEach = 4096;

// The polyline's segment directions in SIMD lanes, when the call will enter
// about as many segments as the path has: no more segments than slots. Null
// otherwise, or without memory (each segment's are then formed on entry).
template <PathKind K>
void formDirections(MeasuredPath& m, int32_t count) {
    if (K != PathKind::Polyline || m.segments > count) return;
    m.directions = scratch<double>(2 * int64_t{m.segments});
    if (!m.directions) return;
    batch::directions(m.points, m.segments, m.directions.get(), m.directions.get() + m.segments);
}

// Writes the points of one call, visit by visit, keeping the segment of the
// last visit at hand.
template <PathKind K>
class PathWriter {
public:
    PathWriter(const MeasuredPath& m, SampleSlot* slots) : m_(m), locator_(m), slots_(slots) {}

    // Every segment entered once, up front, for writeSearched; false without
    // memory (each is then entered as it is visited).
    bool enterAll() {
        all_ = scratch<Segment>(m_.segments);
        if (!all_) return false;
        const double* sum = m_.runningSum.get();
        for (int32_t k = 0; k < m_.segments; ++k) {
            // The last segment as the locator gives it: with the total.
            const double s = k == m_.segments - 1 ? m_.total : sum[k];
            all_[static_cast<size_t>(k)].enter(m_.points, k, s, m_.directions.get(), m_.segments);
        }
        return true;
    }

    // Writes the visits from k on while their targets rise; returns where it
    // stopped. Runs of targets that stay inside one segment go through the
    // short inner loop, with the segment's values at hand, two at a time
    // while both stay inside, so that their divisions run side by side.
    template <class TargetOf, class SlotOf>
    int32_t writeRising(int32_t k, int32_t n, TargetOf targetOf, SlotOf slotOf) {
        // Watched here, in a local the loop keeps in a register.
        NaNWatchedStore to;
        double last = -INFINITY;
        double t = k < n ? targetOf(k) : 0;
        while (k < n && t >= last) {
            const Segment& seg = located(t);
            for (;;) {
                // t, the target of visit k, lies in seg and not below last.
                const double next = k + 1 < n ? targetOf(k + 1) : NAN;
                if (!(next >= t && next < seg.end)) {
                    to.store(slots_ + slotOf(k), seg.at(t));
                    last = t;
                    ++k;
                    t = next;
                    break;
                }
                seg.write2(t, next, slots_ + slotOf(k), slots_ + slotOf(k + 1), to);
                last = next;
                k += 2;
                if (k == n) break;
                t = targetOf(k);
                if (!(t >= last && t < seg.end)) break;
            }
        }
        to_.merge(to);
        return k;
    }

    // Visits k .. n - 1, each segment searched from the last hit on. Here,
    // and in writeSearched, each point is made canonical as it is stored:
    // measured, that costs less than watching it in these loops.
    template <class TargetOf, class SlotOf>
    void writeLocated(int32_t k, int32_t n, TargetOf targetOf, SlotOf slotOf) {
        for (; k < n; ++k) {
            const double t = targetOf(k);
            slots_[slotOf(k)] = canonical(located(t).at(t));
        }
    }

    // Slots i .. count - 1, each segment searched among all (targets in no
    // order). The running sum found is the end the segment was entered
    // with: sum[k], or the total for the last segment, which is its sum or
    // lies beyond every searchable one.
    template <class TargetOf>
    void writeSearched(int32_t i, int32_t count, TargetOf targetOf) {
        for (; i < count; ++i) {
            const double t = targetOf(i);
            double s;
            const int32_t at = locator_.search(t, s);
            slots_[i] = canonical(all_ ? all_[static_cast<size_t>(at)].at(t) : entered(at, s).at(t));
        }
    }

    // Whether a point written by writeRising holds a NaN (the others are
    // canonical already).
    bool wroteNaN() const { return to_.storedNaN(); }

private:
    using Segment = typename Shape<K>::Segment;

    // The segment at, entered unless it is the one at hand.
    const Segment& entered(int32_t at, double s) {
        if (at != seg_.index || !(s == seg_.end))
            seg_.enter(m_.points, at, s, m_.directions.get(), m_.segments);
        return seg_;
    }
    const Segment& located(double target) {
        double s;
        const int32_t at = locator_.locate(target, s);
        return entered(at, s);
    }

    const MeasuredPath& m_;
    Locator locator_;
    SampleSlot* slots_;
    NaNWatchedStore to_;
    Segment seg_;
    std::unique_ptr<Segment[]> all_;
};

// Slots i .. count - 1, whose targets do not rise throughout, in rising
// order of target. Their biases are all read before any of them is written;
// slots are distinct, and the path is read from a copy when it shares their
// memory, so this gives what reading each just before its own write gives.
// False without memory for the order (the caller then searches each).
template <PathKind K, class TargetOf>
bool writeSorted(PathWriter<K>& writer, int32_t i, int32_t count, TargetOf targetOf) {
    const int32_t rest = count - i;
    const auto order = scratch<Visit>(rest);
    if (!order) return false;
    for (int32_t k = 0; k < rest; ++k) order[static_cast<size_t>(k)] = {targetOf(i + k), i + k};
    // NaN targets lie above no sum: they all take the last segment, after the
    // others are sorted.
    Visit* v = order.get();
    Visit* const numbers =
        std::partition(v, v + rest, [](const Visit& a) { return a.target == a.target; });
    std::sort(v, numbers, [](const Visit& a, const Visit& b) { return a.target < b.target; });
    const auto sorted = static_cast<int32_t>(numbers - v);
    const int32_t k = writer.writeRising(
        0, sorted, [&](int32_t j) { return v[j].target; }, [&](int32_t j) { return v[j].slot; });
    writer.writeLocated(
        k, rest, [&](int32_t j) { return v[j].target; }, [&](int32_t j) { return v[j].slot; });
    return true;
}

// Writes the call's points; wroteNaN tells whether any of them holds a NaN.
template <PathKind K>
VqbBool writePath(const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
                  int32_t profile, bool& wroteNaN) {
    // Every refusal comes before the first write: a path whose copy would not
    // fit in 32 bits of bytes, a count whose table would not, a profile above 3.
    if (!scratchFits<PointD>(pathCount) || !scratchFits<double>(count) || profile > kLastProfile)
        return kFalse;
    MeasuredPath m;
    if (!measurePath<K>(m, path, pathCount, slots, count)) return kFalse;
    const SpacingPositions positions(profile, count);
    if (!positions.ok()) return kFalse;
    if (m.segments < 1) {
        for (int32_t i = 0; i < count; ++i) slots[i] = {0, 0};
        return kTrue;
    }
    formDirections<K>(m, count);
    PathWriter<K> writer(m, slots);
    // One percent of the path, formed once (the same bits as per slot).
    const double percent = m.total / 100;
    auto targetOf = [&](int32_t i) { return percent * applyBias(positions[i], slots[i].x); };
    const auto written = [&] {
        wroteNaN = writer.wroteNaN();
        return kTrue;
    };
    // Slots are taken in order while their targets rise.
    int32_t i = writer.writeRising(0, count, targetOf, [](int32_t k) { return k; });
    if (i == count) return written();
    if (m.segments <= kSearchEach) {
        writer.enterAll();
        writer.writeSearched(i, count, targetOf);
        return written();
    }
    if (count - i >= kSortFrom && writeSorted(writer, i, count, targetOf)) return written();
    // Too few to be worth sorting, or no room: searched as they come.
    writer.writeLocated(i, count, targetOf, [](int32_t k) { return k; });
    return written();
}

// The call's points, every NaN among them made the canonical one by a pass
// that runs only when one was written.
template <PathKind K>
VqbBool samplePath(const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
                   int32_t profile) {
    bool wroteNaN = false;
    const VqbBool ok = writePath<K>(path, pathCount, slots, count, profile, wroteNaN);
    return canonicalWritten(ok, slots, count, wroteNaN);
}

}  // namespace
}  // namespace vqb

using namespace vqb;

extern "C" {

VqbBool VQB_CALL plotList(const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
                          int32_t, int32_t, int32_t, int32_t, int32_t, int32_t profile) {
    if ((path == nullptr && pathCount >= 2) ||
        (slots == nullptr && vqbPathPointCount(pathCount, count, profile) > 0))
        return kFalse;
    return withPinnedFp([&] {
        return samplePath<PathKind::Polyline>(path, pathCount, slots, count, profile);
    });
}

VqbBool VQB_CALL plotQuads(const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
                           int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                           int32_t profile) {
    if ((path == nullptr && pathCount >= 3) ||
        (slots == nullptr && vqbPathPointCount(pathCount, count, profile) > 0))
        return kFalse;
    return withPinnedFp([&] {
        return samplePath<PathKind::QuadChain>(path, pathCount, slots, count, profile);
    });
}

VqbBool VQB_CALL plotCurves(const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
                            int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                            int32_t, int32_t profile) {
    if ((path == nullptr && pathCount >= 4) ||
        (slots == nullptr && vqbPathPointCount(pathCount, count, profile) > 0))
        return kFalse;
    return withPinnedFp([&] {
        return samplePath<PathKind::CubicChain>(path, pathCount, slots, count, profile);
    });
}

}  // extern "C"
