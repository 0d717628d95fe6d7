// getRoundRectPoints, getPointsStar and reorientLast on fuzzed arguments.
// Input: selector (1 byte), then left, top, ignored4, width, height
// (getRoundRectPoints), indexCount (getPointsStar) or direction (reorientLast).
#include "fuzz_support.hpp"

using namespace vqbfuzz;

namespace {

// Refused as vqbRoundRectRefusal says; else vqbRoundRectPointCount points.
VqbBool checkOutline(int32_t left, int32_t top, int32_t ignored4, int32_t width, int32_t height) {
    const bool refused = vqbRoundRectRefusal(width, height) != nullptr;
    const int64_t n = vqbRoundRectPointCount(width, height);
    Trial<PointD> t(static_cast<size_t>(n), [](Guarded<PointD>&) {});
    const VqbBool r =
        t.run([&](PointD* p) { return getRoundRectPoints(p, left, top, ignored4, width, height); });
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    if (r) t.expectWritten(n, Fields::Both);
    return r;
}

// vqbIndexCount entries; the result is a full int, always 1.
void checkIndices(int32_t count) {
    count = foldAbove(count, 0, kMaxEntries);
    const int64_t n = vqbIndexCount(count);
    Trial<int32_t> t(static_cast<size_t>(n), [](Guarded<int32_t>&) {});
    t.run([&](int32_t* p) -> VqbBool {
        VQB_FUZZ_CHECK(getPointsStar(p, count) == 1);
        return 1;
    });
    t.expectWritten(n, Fields::Both);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const auto& b : vqbtest::kRoundRectBoundaries) {
        VQB_FUZZ_CHECK(checkOutline(10, 20, 0, b.width, b.height) == b.result);
    }
    for (const auto& b : vqbtest::kIndexBoundaries) checkIndices(b.count);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 3;
    if (which == 0) {
        const int32_t left = in.i32(), top = in.i32(), ignored4 = in.i32();
        const int32_t width = in.i32(), height = in.i32();
        checkOutline(left, top, ignored4, width, height);
    } else if (which == 1) {
        checkIndices(in.i32());
    } else {
        const int32_t d = in.i32();
        const int32_t want = d >= 0 && d <= 7 ? (d + 4) % 8 : 3;
        VQB_FUZZ_CHECK(reorientLast(d) == want);
    }
    return 0;
}
