// plotStraight, plotQuad, plotCubic and plotEllipse on fuzzed arguments.
// Input: selector (1 byte), count, eight coordinates, ignored, profile (ints),
// then one bias (double) per slot.
#include "fuzz_support.hpp"

using namespace vqbfuzz;

namespace {

// One call checked: refused as vqbSamplerRefusal says, else count slots
// written, with the biases taken from in.
VqbBool check(int which, int32_t count, const int32_t (&c)[8], int32_t ignored, int32_t profile,
              Input& in) {
    const bool refused = vqbSamplerRefusal(count, profile) != nullptr;
    if (!refused) count = foldAbove(count, 0, kMaxEntries);
    const auto entries = static_cast<size_t>(vqbSamplerPointCount(count, profile));
    const auto biases = takeBiases(in, entries);

    Trial<PointD> t(entries, [&](Guarded<PointD>& g) { fillSlots(g, biases); });
    const VqbBool r = t.run([&](SampleSlot* s) -> VqbBool {
        switch (which) {
            case 0: return plotStraight(s, count, c[0], c[1], c[2], c[3], ignored, profile);
            case 1: return plotQuad(s, count, c[0], c[1], c[2], c[3], c[4], c[5], ignored, profile);
            case 2:
                return plotCubic(s, count, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], ignored,
                                 profile);
            default: return plotEllipse(s, count, c[0], c[1], c[2], c[3], ignored, c[4], profile);
        }
    });
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    if (r) t.expectWritten(count, Fields::Y);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const int32_t c[8] = {7, 9, 57, 109, 107, 9, 30, 300};
    for (const auto& b : vqbtest::kSamplerBoundaries) {
        for (int which = 0; which < 4; ++which) {
            Input none = noInput();
            VQB_FUZZ_CHECK(check(which, b.count, c, 0, b.profile, none) == b.result);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 4;
    const int32_t count = in.i32();
    int32_t c[8];
    for (auto& v : c) v = in.i32();
    const int32_t ignored = in.i32();
    const int32_t profile = in.i32();
    check(which, count, c, ignored, profile, in);
    return 0;
}
