// plotList, plotQuads and plotCurves on fuzzed paths.
// Input: selector (1 byte), mode (1 byte; bit 0: the path is the slot array
// itself), pathCount, count, profile, nine ignored ints, then pathCount path
// points and count biases (doubles). Every accepted call must write the
// bytes of the slot-by-slot scan (tests/support/path_scan_reference.hpp), a
// NaN standing for any NaN.
#include <algorithm>

#include "fuzz_support.hpp"
#include "path_scan_reference.hpp"

using namespace vqbfuzz;

namespace {

constexpr int32_t kMaxPath = 64;

const vqbref::PathKind kKinds[3] = {vqbref::PathKind::List, vqbref::PathKind::Quads,
                                    vqbref::PathKind::Curves};

VqbBool sample(int which, const PointD* path, int32_t pathCount, SampleSlot* slots, int32_t count,
               const int32_t (&g)[9], int32_t profile) {
    switch (which) {
        case 0:
            return plotList(path, pathCount, slots, count, g[0], g[1], g[2], g[3], g[4], profile);
        case 1:
            return plotQuads(path, pathCount, slots, count, g[0], g[1], g[2], g[3], g[4], g[5],
                             g[6], profile);
        default:
            return plotCurves(path, pathCount, slots, count, g[0], g[1], g[2], g[3], g[4], g[5],
                              g[6], g[7], g[8], profile);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 3;
    const bool alias = (in.u8() & 1) != 0;
    int32_t pathCount = in.i32();
    int32_t count = in.i32();
    const int32_t profile = in.i32();
    int32_t ignored[9];
    for (auto& v : ignored) v = in.i32();

    // Refused: pathCount < 0 or >= 2^28 (the path copy's bytes leave 32 bits),
    // count < 0 or >= 2^29, profile > 3. Otherwise count slots are written and
    // the path is only read.
    const bool pathRefused = pathCount < 0 || pathCount >= (1 << 28);
    const bool countRefused = count < 0 || count >= (1 << 29);
    const bool refused = pathRefused || countRefused || profile > 3;
    if (!pathRefused) pathCount = foldAbove(pathCount, 0, kMaxPath);
    if (!countRefused) count = foldAbove(count, 0, kMaxEntries);
    // A refused pathCount gets no points at all: the call must not read any.
    const size_t pathGiven = pathRefused ? 0 : static_cast<size_t>(pathCount);
    const size_t slotsGiven = refused ? 0 : static_cast<size_t>(count);
    std::vector<PointD> path(pathGiven);
    for (auto& p : path) p = in.point();
    const auto biases = takeBiases(in, slotsGiven);

    const auto sameAsScan = [](const std::vector<PointD>& want, const PointD* got) {
        return std::equal(want.begin(), want.end(), got, vqbref::samePoint);
    };
    VqbBool r;
    if (!alias) {
        const auto pathBefore = path;
        std::vector<PointD> want(slotsGiven);
        for (size_t i = 0; i < want.size(); ++i) want[i] = {biases[i], sentinel()};
        const bool accepted = vqbref::scanSample(kKinds[which], path.data(), pathCount,
                                                 want.data(), count, profile);
        VQB_FUZZ_CHECK(accepted == !refused);
        Trial<PointD> t(slotsGiven, [&](Guarded<PointD>& g) { fillSlots(g, biases); });
        r = t.run([&](SampleSlot* s) {
            return sample(which, path.empty() ? nullptr : path.data(), pathCount, s, count, ignored,
                          profile);
        });
        if (r) {
            t.expectWritten(count, Fields::Y);
            VQB_FUZZ_CHECK(sameAsScan(want, t.data()));
        }
        VQB_FUZZ_CHECK(std::equal(path.begin(), path.end(), pathBefore.begin(),
                                  [](PointD a, PointD b) { return sameBits(a, b); }));
    } else {
        // One array: the path in its leading entries, then slots with biases.
        // The scan copies the path before its first write, as the call must
        // behave.
        const size_t entries = std::max(pathGiven, slotsGiven);
        std::vector<PointD> want(entries);
        for (size_t i = 0; i < entries; ++i) {
            want[i] = i < pathGiven ? path[i] : PointD{biases[i], sentinel()};
        }
        const bool accepted =
            vqbref::scanSample(kKinds[which], want.data(), pathCount, want.data(), count, profile);
        VQB_FUZZ_CHECK(accepted == !refused);
        Trial<PointD> t(entries, [&](Guarded<PointD>& g) {
            for (size_t i = 0; i < entries; ++i) {
                g[i] = i < pathGiven ? path[i] : PointD{biases[i], sentinel()};
            }
        });
        r = t.run([&](SampleSlot* s) {
            return sample(which, entries == 0 ? nullptr : s, pathCount, s, count, ignored, profile);
        });
        if (r) {
            t.expectWritten(count, Fields::None);
            VQB_FUZZ_CHECK(sameAsScan(want, t.data()));
        }
    }
    VQB_FUZZ_CHECK(r == (refused ? 0 : 1));
    return 0;
}
