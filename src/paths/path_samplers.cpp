// Points spread along a whole polyline or Bezier chain in proportion to its
// length. Each call measures its path once, then locates every slot's target
// distance among the running sums of the segment lengths.
//
// The running sums are the additions a per-slot scan from segment 0 would
// make, in the same order, so searching them gives the segment that scan
// would stop at: the first whose running sum lies strictly above the target.
// Rising targets (every profile without bias) gallop forward from the last
// hit, so a call costs O(count + segments); any other order costs a search of
// O(log segments) per slot.
#include <cmath>
#include <cstdint>
#include <cstring>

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

// How a path is cut into segments and how a point on one is formed.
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
};

template <>
struct Shape<PathKind::QuadChain> {
    static constexpr int32_t kStride = 2;
    static double measure(const PointD* p) { return quadLength(p[0], p[1], p[2]); }
    static PointD pointAt(double target, double s, double length, const PointD* p) {
        return quadPointOnPath(target, s, length, p[0], p[1], p[2]);
    }
};

template <>
struct Shape<PathKind::CubicChain> {
    static constexpr int32_t kStride = 3;
    static double measure(const PointD* p) { return cubicLength(p[0], p[1], p[2], p[3]); }
    static PointD pointAt(double target, double s, double length, const PointD* p) {
        return cubicPointOnPath(target, s, length, p[0], p[1], p[2], p[3]);
    }
};

bool overlaps(const void* a, size_t aBytes, const void* b, size_t bBytes) {
    const auto a0 = reinterpret_cast<uintptr_t>(a);
    const auto b0 = reinterpret_cast<uintptr_t>(b);
    return a0 < b0 + bBytes && b0 < a0 + aBytes;
}

// The measured path of one call: the length of each segment and the running
// sum after it. The sums never fall, since every length is at least 0, until
// the first NaN, after which every sum is NaN and lies above no target.
struct MeasuredPath {
    const PointD* points = nullptr;  // the caller's path, or a private copy
    std::unique_ptr<PointD[]> copy;
    std::unique_ptr<double[]> lengthStore;
    std::unique_ptr<double[]> runningSumStore;
    double* length = nullptr;      // of segment k
    double* runningSum = nullptr;  // of segments 0 .. k
    int32_t segments = 0;
    int32_t searchable = 0;  // leading running sums that are not NaN
    double total = 0;
};

// First i in [lo, n) with target < sum[i], or n. Nothing before lo qualifies.
int32_t firstSumAbove(const double* sum, int32_t n, int32_t lo, double target) {
    if (lo >= n || target < sum[lo]) return lo;
    // Gallop: sum[below] is known not to be above the target.
    int32_t below = lo;
    int32_t reach = 1;
    int32_t probe = lo + 1;
    while (probe < n && !(target < sum[probe])) {
        below = probe;
        reach = reach < n ? reach * 2 : n;
        probe = (n - lo > reach) ? lo + reach : n;
    }
    int32_t hi = probe < n ? probe : n;  // target < sum[hi], or hi == n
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

template <PathKind K>
bool measurePath(MeasuredPath& m, const PointD* path, int32_t pathCount, const void* slots,
                 int32_t count) {
    constexpr int32_t stride = Shape<K>::kStride;
    m.segments = pathCount > stride ? (pathCount - 1) / stride : 0;
    m.lengthStore = scratch<double>(pathCount);
    m.runningSumStore = scratch<double>(pathCount);
    if (!m.lengthStore || !m.runningSumStore) return false;
    m.length = m.lengthStore.get();
    m.runningSum = m.runningSumStore.get();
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
    double total = 0;
    m.searchable = m.segments;
    for (int32_t k = 0; k < m.segments; ++k) {
        const double len = Shape<K>::measure(m.points + static_cast<size_t>(k) * stride);
        m.length[k] = len;
        total = total + len;
        m.runningSum[k] = total;
        if (total != total && m.searchable == m.segments) m.searchable = k;
    }
    m.total = total;
    return true;
}

// Finds the located segment of each target, remembering the last hit.
class Locator {
public:
    explicit Locator(const MeasuredPath& m) : m_(m) {}
    // The segment holding target, and the running sum at its end.
    int32_t locate(double target, double& s) {
        const int32_t lo = target >= last_ ? hit_ : 0;
        hit_ = firstSumAbove(m_.runningSum, m_.searchable, lo, target);
        last_ = target;
        if (hit_ < m_.searchable) {
            s = m_.runningSum[hit_];
            return hit_;
        }
        // At or beyond the total: the last segment, whose sum is the total.
        s = m_.total;
        return m_.segments - 1;
    }

private:
    const MeasuredPath& m_;
    double last_ = -INFINITY;
    int32_t hit_ = 0;
};

// The polyline point: formed through the segment's direction angle and its
// cosine and sine, which depend only on the segment and are formed once per
// segment visited.
class PolylinePoints {
public:
    explicit PolylinePoints(const MeasuredPath& m) : m_(m) {}
    PointD at(double target, double s, int32_t seg) {
        const double len = m_.length[seg];
        const PointD& from = m_.points[seg];
        // A segment of length 0 has no direction; its start is the point.
        if (len == 0) return from;
        if (seg != cached_) {
            const PointD& to = m_.points[seg + 1];
            const double angle = directionAngle(to.x - from.x, to.y - from.y);
            const double r = angle / kDegreesPerRadian;
            cos_ = std::cos(r);
            sin_ = std::sin(r);
            cached_ = seg;
        }
        const double fraction = (target - (s - len)) / len;
        const double distance = len * fraction;
        return {cos_ * distance + from.x, from.y - sin_ * distance};
    }

private:
    const MeasuredPath& m_;
    int32_t cached_ = -1;
    double cos_ = 0, sin_ = 0;
};

template <PathKind K>
VqbBool samplePath(const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
                   int32_t profile) {
    // Every refusal comes before the first write: a path whose copy would not
    // fit in 32 bits of bytes, a count whose table would not, a profile above 3.
    if (!scratchFits<PointD>(pathCount) || !scratchFits<double>(count) || profile > kLastProfile)
        return kFalse;
    MeasuredPath m;
    if (!measurePath<K>(m, path, pathCount, slots, count)) return kFalse;
    const auto tableStore = calcSpacingTable(profile, count);
    if (!tableStore) return kFalse;
    const double* table = tableStore.get();
    Locator locator(m);
    PolylinePoints polyline(m);
    for (int32_t i = 0; i < count; ++i) {
        const double p = applyBias(table[i], slots[i].x);
        const double target = m.total / 100 * p;
        if (m.segments < 1) {
            slots[i] = {0, 0};
            continue;
        }
        double s;
        const int32_t seg = locator.locate(target, s);
        if constexpr (K == PathKind::Polyline) {
            slots[i] = polyline.at(target, s, seg);
        } else {
            const PointD* p0 = m.points + static_cast<size_t>(seg) * Shape<K>::kStride;
            slots[i] = Shape<K>::pointAt(target, s, m.length[seg], p0);
        }
    }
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
