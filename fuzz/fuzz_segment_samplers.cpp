// plotStraight, plotQuad, plotCubic and plotEllipse on fuzzed arguments.
// Input: selector (1 byte), count, eight coordinates, ignored, profile (ints),
// then one bias (double) per slot.
#include "fuzz_support.hpp"

using namespace vqbfuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 4;
    int32_t count = in.i32();
    int32_t c[8];
    for (auto& v : c) v = in.i32();
    const int32_t ignored = in.i32();
    const int32_t profile = in.i32();

    // Refused: count < 0, count >= 2^29 (the spacing table's bytes leave 32
    // bits) or profile > 3. Otherwise count slots are written.
    const bool refused = count < 0 || count >= (1 << 29) || profile > 3;
    if (!refused) count = foldAbove(count, 0, kMaxEntries);
    const size_t entries = refused ? 0 : static_cast<size_t>(count);
    const auto biases = takeBiases(in, entries);

    Trial<PointD> t(entries, [&](Guarded<PointD>& g) { fillSlots(g, biases); });
    const VqbBool r = t.run([&](SampleSlot* s) -> VqbBool {
        switch (which) {
            case 0:
                return plotStraight(s, count, c[0], c[1], c[2], c[3], ignored, profile);
            case 1:
                return plotQuad(s, count, c[0], c[1], c[2], c[3], c[4], c[5], ignored, profile);
            case 2:
                return plotCubic(s, count, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], ignored,
                                 profile);
            default:
                return plotEllipse(s, count, c[0], c[1], c[2], c[3], ignored, c[4], profile);
        }
    });
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    if (r) t.expectWritten(count, Fields::Y);
    return 0;
}
