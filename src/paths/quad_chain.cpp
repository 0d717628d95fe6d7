// A chain of integer quadratic segments turned into as many points per segment
// as its two control legs are long in whole units.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "evaluators.hpp"
#include "frame.hpp"

namespace vqb {
namespace {

// The truncated length of the leg a..b. The differences are formed in 64 bits:
// coordinates at opposite ends of the int range differ by more than an int.
int32_t legLength(PointI a, PointI b) {
    const double dx = toDouble(int64_t{b.x} - a.x);
    const double dy = toDouble(int64_t{b.y} - a.y);
    return truncToInt(std::sqrt(dx * dx + dy * dy));
}

PointD widen(PointI p) { return {toDouble(p.x), toDouble(p.y)}; }

}  // namespace
}  // namespace vqb

using namespace vqb;

extern "C" {

VqbBool VQB_CALL getQuadPoints(PointD* points, int32_t capacity, const PointI* chain,
                               int32_t lastIndex) {
    const int64_t reads = vqbQuadChainReads(lastIndex);
    if (chain == nullptr && reads > 0) return kFalse;
    // A NULL points holds nothing: the first point due refuses the call.
    if (points == nullptr) capacity = 0;
    // Points are written while the chain is still read: when the two share
    // memory, read a copy taken before the first write.
    std::unique_ptr<PointI[]> copy;
    if (reads > 0 && capacity > 0 &&
        overlaps(points, uint64_t(capacity) * sizeof(PointD), chain,
                 uint64_t(reads) * sizeof(PointI))) {
        copy = scratch<PointI>(reads);
        if (!copy) return kFalse;
        std::memcpy(copy.get(), chain, static_cast<size_t>(reads) * sizeof(PointI));
        chain = copy.get();
    }
    return withPinnedFp([&] {
        int64_t written = 0;
        for (int64_t i = 0; i < lastIndex; i += 2) {
            const PointI* seg = chain + i;
            // Two legs of up to 2^31 - 1 each: the sum needs 64 bits.
            const int64_t n = int64_t{legLength(seg[0], seg[1])} + legLength(seg[1], seg[2]);
            const double step = 100 / toDouble(n);
            const PointD start = widen(seg[0]), control = widen(seg[1]), end = widen(seg[2]);
            for (int64_t j = 0; j < n; ++j) {
                if (written >= capacity) return kFalse;
                points[written] = quadPointAt(truncToInt(toDouble(j) * step), start, control, end);
                ++written;
            }
        }
        return kTrue;
    });
}

int32_t VQB_CALL calcQuadPoints(const PointI* chain, int32_t chainCount) {
    if (chain == nullptr && chainCount >= 2) return 0;
    return withPinnedFp([&] {
        int64_t sum = 0;
        for (int32_t i = 0; i + 1 < chainCount; ++i) {
            sum += legLength(chain[i], chain[i + 1]);
            if (sum >= INT32_MAX) return INT32_MAX;
        }
        return static_cast<int32_t>(sum);
    });
}

}  // extern "C"
