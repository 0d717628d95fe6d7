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

// getQuadPoints on a chain of exactly vqbQuadChainReads(lastIndex) points,
// taken from in: a read beyond them is a heap overflow.
void subdivide(int32_t capacity, int32_t lastIndex, Input& in) {
    const auto chain = takeChain(in, static_cast<size_t>(vqbQuadChainReads(lastIndex)));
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

// The boundary rows of lastIndex that fit the harness, on a chain of points
// (3k, 4k * (k % 2)): legs of 5, ten points a segment; then each row that
// carries a chain long enough for its lastIndex, on that chain and capacity.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const auto& b : vqbtest::kChainReadsBoundaries) {
        if (b.lastIndex > kMaxIndex) continue;
        if (b.chainCount >= b.reads) {
            std::vector<uint8_t> own;
            for (int32_t k = 0; k < b.reads; ++k) {
                const int32_t xy[2] = {b.chain[k].x, b.chain[k].y};
                const auto* p = reinterpret_cast<const uint8_t*>(xy);
                own.insert(own.end(), p, p + sizeof xy);
            }
            Input in(own.data(), own.size());
            subdivide(b.capacity, b.lastIndex, in);
        }
        std::vector<uint8_t> bytes;
        for (int32_t k = 0; k < b.reads; ++k) {
            const int32_t xy[2] = {3 * k, 4 * (k % 2)};
            const auto* p = reinterpret_cast<const uint8_t*>(xy);
            bytes.insert(bytes.end(), p, p + sizeof xy);
        }
        for (const int32_t capacity : {0, 9, 10, kMaxEntries}) {
            Input in(bytes.data(), bytes.size());
            subdivide(capacity, b.lastIndex, in);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    if (in.u8() % 2 == 0) {
        const int32_t capacity = in.i32();
        const int32_t lastIndex = foldAbove(in.i32(), 0, kMaxIndex);
        subdivide(foldAbove(capacity, 0, kMaxEntries), lastIndex, in);
    } else {
        count(in);
    }
    return 0;
}
