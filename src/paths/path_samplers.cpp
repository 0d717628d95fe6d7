// Points spread along a whole polyline or Bezier chain in proportion to its
// length. Each call works in two layers:
//
//  1. every slot's target distance, formed from its position and bias before
//     any slot is written, into scratch; when the targets do not rise they are
//     sorted, with the slot each belongs to;
//  2. one merge pass over the targets and the running sums of the segment
//     lengths, writing each run of targets that fall in one segment with that
//     segment's values at hand.
//
// The running sums are the additions a per-slot scan from segment 0 would
// make, in the same order, and the pass takes for each target the segment
// that scan would stop at: the first whose running sum lies strictly above the
// target, else the last. Every point depends only on its own slot's target, so
// neither the sorting nor the runs change a bit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#  include <emmintrin.h>
#endif

#include "evaluators.hpp"
#include "frame.hpp"
#include "measures.hpp"
#include "spacing.hpp"

namespace vqb {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Direction of (dx, dy) in degrees, y growing downward: (cos, -sin) of the
// result points along the vector. Not brought into 0 .. 360.
double directionAngle(double dx, double dy) {
    if (dx == 0) return dy > 0 ? 270 : 90;
    const double a = -std::atan(dy / dx) * kDegreesPerRadian;
    return dx < 0 ? a + 180 : a;
}

// How a path is cut into segments, and how a point on one is formed. Each
// kind's Segment holds what it derives from one segment, formed once for a
// run of targets on it.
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
    // cosine and sine, not by interpolating the coordinates.
    struct Segment {
        PointD from{};
        double length = 0, start = 0, cos = 0, sin = 0;

        Segment(const PointD* p, double end) : from(p[0]), length(measure(p)) {
            start = end - length;
            if (length == 0) return;
            const double r = directionAngle(p[1].x - p[0].x, p[1].y - p[0].y) / kDegreesPerRadian;
            cos = std::cos(r);
            sin = std::sin(r);
        }
        void write(double target, PointD* out) const {
            // A segment of length 0 has no direction; its start is the point.
            if (length == 0) {
                *out = from;
                return;
            }
            const double fraction = (target - start) / length;
            const double distance = length * fraction;
            *out = {cos * distance + from.x, from.y - sin * distance};
        }
        // Targets two at a time: the same operations lane by lane, so the
        // same bits as one at a time, with the divisions side by side.
        template <class Order>
        void writeRun(Order order, int32_t j, int32_t n, SampleSlot* slots) const {
#if defined(__SSE2__)
            if (length != 0) {
                const __m128d vStart = _mm_set1_pd(start), vLength = _mm_set1_pd(length);
                const __m128d vCos = _mm_set1_pd(cos), vSin = _mm_set1_pd(sin);
                const __m128d vX = _mm_set1_pd(from.x), vY = _mm_set1_pd(from.y);
                for (; j + 1 < n; j += 2) {
                    const __m128d t = order.pair(j);
                    const __m128d fraction = _mm_div_pd(_mm_sub_pd(t, vStart), vLength);
                    const __m128d distance = _mm_mul_pd(vLength, fraction);
                    const __m128d x = _mm_add_pd(_mm_mul_pd(vCos, distance), vX);
                    const __m128d y = _mm_sub_pd(vY, _mm_mul_pd(vSin, distance));
                    _mm_storeu_pd(&slots[order.slot(j)].x, _mm_unpacklo_pd(x, y));
                    _mm_storeu_pd(&slots[order.slot(j + 1)].x, _mm_unpackhi_pd(x, y));
                }
            }
#endif
            for (; j < n; ++j) write(order.target(j), slots + order.slot(j));
        }
    };
};

// Chain points come through the segment point-at-position of the measures.
template <int32_t Stride, double (*Measure)(const PointD*),
          PointD (*PointOn)(double, double, double, const PointD*)>
struct ChainSegment {
    const PointD* p;
    double end, length;

    ChainSegment(const PointD* points, double s) : p(points), end(s), length(Measure(points)) {}
    void write(double target, PointD* out) const { *out = PointOn(target, end, length, p); }
    template <class Order>
    void writeRun(Order order, int32_t j, int32_t n, SampleSlot* slots) const {
        for (; j < n; ++j) write(order.target(j), slots + order.slot(j));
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

bool overlaps(const void* a, size_t aBytes, const void* b, size_t bBytes) {
    const auto a0 = reinterpret_cast<uintptr_t>(a);
    const auto b0 = reinterpret_cast<uintptr_t>(b);
    return a0 < b0 + bBytes && b0 < a0 + aBytes;
}

// The measured path of one call. The running sums never fall, since every
// length is at least 0, until the first NaN; NaN absorbs every later sum, and
// a NaN sum lies above no target.
struct MeasuredPath {
    const PointD* points = nullptr;  // the caller's path, or a private copy
    std::unique_ptr<PointD[]> copy;
    std::unique_ptr<double[]> runningSum;  // of the lengths of segments 0 .. k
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

// The first i in [lo, n) for which ahead(i) holds, or n when there is none;
// ahead never turns false again once true. The reach from lo doubles until
// ahead holds, then the gap is halved: O(log distance).
template <class Ahead>
int32_t gallop(int32_t lo, int32_t n, Ahead ahead) {
    int32_t below = lo - 1;  // ahead(below) is false, or below is before lo
    int32_t reach = 1;
    int32_t hi = lo;
    while (hi < n && !ahead(hi)) {
        below = hi;
        hi = n - lo > reach ? lo + reach : n;
        reach *= 2;
    }
    while (hi - below > 1) {
        const int32_t mid = below + (hi - below) / 2;
        if (ahead(mid)) {
            hi = mid;
        } else {
            below = mid;
        }
    }
    return hi;
}

// The order of visiting: slot order, or the targets sorted with their slots.
struct InSlotOrder {
    const double* t;
    double target(int32_t j) const { return t[j]; }
    int32_t slot(int32_t j) const { return j; }
#if defined(__SSE2__)
    __m128d pair(int32_t j) const { return _mm_loadu_pd(t + j); }
#endif
};
struct Visit {
    double target;
    int32_t slot;
};
struct Sorted {
    const Visit* v;
    double target(int32_t j) const { return v[j].target; }
    int32_t slot(int32_t j) const { return v[j].slot; }
#if defined(__SSE2__)
    __m128d pair(int32_t j) const { return _mm_set_pd(v[j + 1].target, v[j].target); }
#endif
};

// The merge pass. A target that no running sum lies above (NaN too) takes the
// last segment, whose running sum is the total; any other, the first segment
// whose running sum lies above it. A target that does not fall from the one
// before searches on from that one's segment; a fall searches from segment 0.
// When the targets come sorted, with NaN after the rest, each segment's
// targets follow one another and are written as one run.
template <PathKind K, class Order>
void writeTargets(const MeasuredPath& m, Order order, int32_t n, bool sorted, SampleSlot* slots) {
    using Segment = typename Shape<K>::Segment;
    constexpr int32_t stride = Shape<K>::kStride;
    const double* sum = m.runningSum.get();
    const double top = m.searchable > 0 ? sum[m.searchable - 1] : -INFINITY;
    int32_t at = 0;
    for (int32_t j = 0; j < n;) {
        const double t = order.target(j);
        int32_t k;
        double s;
        if (!(t < top)) {
            k = m.segments - 1;
            s = m.total;
        } else {
            if (at > 0 && !(sum[at - 1] <= t)) at = 0;
            at = gallop(at, m.searchable, [&](int32_t i) { return t < sum[i]; });
            k = at;
            s = sum[at];
        }
        const Segment seg(m.points + static_cast<size_t>(k) * stride, s);
        // The run ends at the first target the running sum does not lie
        // above; beyond the total it takes all that are left.
        const int32_t e = !sorted       ? j + 1
                          : !(t < top) ? n
                                       : gallop(j + 1, n, [&](int32_t i) {
                                             return !(order.target(i) < s);
                                         });
        seg.writeRun(order, j, e, slots);
        j = e;
    }
}

template <PathKind K>
VqbBool samplePath(const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
                   int32_t profile) {
    // Every refusal comes before the first write: a path whose copy would not
    // fit in 32 bits of bytes, a count whose table would not, a profile above 3.
    if (!scratchFits<PointD>(pathCount) || !scratchFits<double>(count) || profile > kLastProfile)
        return kFalse;
    MeasuredPath m;
    if (!measurePath<K>(m, path, pathCount, slots, count)) return kFalse;
    // The positions, turned into targets in place. Every bias is read before
    // any slot is written. Slots are distinct, and the path is read from a
    // copy when it shares their memory, so this gives what reading each just
    // before its own write gives.
    const auto targets = calcPositionTable(profile, count);
    if (!targets) return kFalse;
    const double percent = m.total / 100;  // formed once: the same bits as per slot
    double* t = targets.get();
    bool rising = true;
    double last = -INFINITY;
    for (int32_t i = 0; i < count; ++i) {
        const double target = percent * applyBias(t[i], slots[i].x);
        t[i] = target;
        rising = rising & (target >= last);
        last = target;
    }
    if (m.segments < 1) {
        for (int32_t i = 0; i < count; ++i) slots[i] = {0, 0};
        return kTrue;
    }
    const auto order = rising ? nullptr : scratch<Visit>(count);
    if (!order) {
        // Rising, or no room to sort: in slot order.
        writeTargets<K>(m, InSlotOrder{t}, count, rising, slots);
        return kTrue;
    }
    Visit* v = order.get();
    for (int32_t i = 0; i < count; ++i) v[i] = {t[i], i};
    // NaN targets lie above no sum: they go after the others.
    Visit* const numbers =
        std::partition(v, v + count, [](const Visit& a) { return a.target == a.target; });
    std::sort(v, numbers, [](const Visit& a, const Visit& b) { return a.target < b.target; });
    writeTargets<K>(m, Sorted{v}, count, true, slots);
    return kTrue;
}

}  // namespace
}  // namespace vqb

using namespace vqb;

extern "C" {

VqbBool VQB_CALL plotList(const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
                          int32_t, int32_t, int32_t, int32_t, int32_t, int32_t profile) {
    const MathLibraryScope math;
    return samplePath<PathKind::Polyline>(path, pathCount, slots, count, profile);
}

VqbBool VQB_CALL plotQuads(const PointD* path, int32_t pathCount, SampleSlot* slots,
                           int32_t count, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                           int32_t, int32_t profile) {
    return samplePath<PathKind::QuadChain>(path, pathCount, slots, count, profile);
}

VqbBool VQB_CALL plotCurves(const PointD* path, int32_t pathCount, SampleSlot* slots,
                            int32_t count, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                            int32_t, int32_t, int32_t, int32_t profile) {
    return samplePath<PathKind::CubicChain>(path, pathCount, slots, count, profile);
}

}  // extern "C"
