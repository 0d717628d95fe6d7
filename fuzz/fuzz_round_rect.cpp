// getRoundRectPoints, getPointsStar and reorientLast on fuzzed arguments.
// Input: selector (1 byte), then left, top, ignored4, width, height
// (getRoundRectPoints), indexCount (getPointsStar) or direction (reorientLast).
#include "fuzz_support.hpp"

using namespace vqbfuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 3;
    if (which == 0) {
        const int32_t left = in.i32(), top = in.i32(), ignored4 = in.i32();
        const int32_t width = in.i32(), height = in.i32();
        // Refused: a side below 10. Otherwise 17 points.
        const bool refused = width < 10 || height < 10;
        const int64_t n = refused ? 0 : 17;
        Trial<PointD> t(static_cast<size_t>(n), [](Guarded<PointD>&) {});
        const VqbBool r = t.run(
            [&](PointD* p) { return getRoundRectPoints(p, left, top, ignored4, width, height); });
        VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
        if (r) t.expectWritten(n, Fields::Both);
    } else if (which == 1) {
        const int32_t count = foldAbove(in.i32(), 0, kMaxEntries);
        const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
        Trial<int32_t> t(n, [](Guarded<int32_t>&) {});
        t.run([&](int32_t* p) -> VqbBool {
            VQB_FUZZ_CHECK(getPointsStar(p, count) == 1);  // a full int, always 1
            return 1;
        });
        t.expectWritten(static_cast<int64_t>(n), Fields::Both);
    } else {
        const int32_t d = in.i32();
        const int32_t want = d >= 0 && d <= 7 ? (d + 4) % 8 : 3;
        VQB_FUZZ_CHECK(reorientLast(d) == want);
    }
    return 0;
}
