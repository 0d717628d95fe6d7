// getQuadPoints and calcQuadPoints on fuzzed integer chains.
// Input: selector (1 byte); getQuadPoints: capacity, lastIndex, then the
// chain's points (int pairs); calcQuadPoints: chainCount, then the points.
#include "fuzz_support.hpp"

using namespace vqbfuzz;

namespace {

constexpr int32_t kMaxIndex = 32;  // 16 segments

std::vector<PointI> takeChain(Input& in, size_t n) {
    std::vector<PointI> c(n);
    for (auto& p : c) p = in.pointI();
    return c;
}

void subdivide(Input& in) {
    int32_t capacity = in.i32();
    const int32_t lastIndex = foldAbove(in.i32(), 0, kMaxIndex);
    capacity = foldAbove(capacity, 0, kMaxEntries);
    // Segments start at the even indices below lastIndex; the last one reads
    // up to its start + 2, an odd lastIndex included. Exactly that many points
    // are passed, so a read beyond them is a heap overflow.
    const size_t points = lastIndex > 0 ? static_cast<size_t>((lastIndex - 1) & ~1) + 3 : 0;
    const auto chain = takeChain(in, points);
    const PointI* c = chain.empty() ? nullptr : chain.data();
    const size_t entries = capacity > 0 ? static_cast<size_t>(capacity) : 0;

    Trial<PointD> t(entries, [](Guarded<PointD>&) {});
    const VqbBool r = t.run([&](PointD* p) { return getQuadPoints(p, capacity, c, lastIndex); },
                            /*partial=*/true);
    // Points go to 0, 1, 2, ... with no gap; a 0 result comes only once the
    // array is full and one more point is due.
    const int64_t written = t.writtenPrefix();
    if (r == 0) VQB_FUZZ_CHECK(written == static_cast<int64_t>(entries));
    // For a whole chain of lastIndex + 1 points, calcQuadPoints is the number
    // of points due.
    if (lastIndex >= 2 && lastIndex % 2 == 0) {
        const int32_t due = calcQuadPoints(c, lastIndex + 1);
        if (r == 1) VQB_FUZZ_CHECK(written == due);
        if (r == 0) VQB_FUZZ_CHECK(due > written);
    }
}

void count(Input& in) {
    const int32_t chainCount = foldAbove(in.i32(), 0, 64);
    const auto chain = takeChain(in, chainCount > 0 ? static_cast<size_t>(chainCount) : 0);
    const PointI* c = chain.empty() ? nullptr : chain.data();
    const int32_t n = calcQuadPoints(c, chainCount);
    VQB_FUZZ_CHECK(n == calcQuadPoints(c, chainCount));
    VQB_FUZZ_CHECK(n >= 0);  // truncated lengths, saturated at INT32_MAX
    if (chainCount >= 1) VQB_FUZZ_CHECK(calcQuadPoints(c, chainCount - 1) <= n);  // legs add up
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    if (in.u8() % 2 == 0) {
        subdivide(in);
    } else {
        count(in);
    }
    return 0;
}
