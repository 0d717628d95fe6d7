// plotList, plotQuads and plotCurves on fuzzed paths.
// Input: selector (1 byte), mode (1 byte; bit 0: the path is the slot array
// itself), pathCount, count, profile, nine ignored ints, then pathCount path
// points and count biases (doubles). Every accepted call must write the
// bytes of the slot-by-slot scan (tests/support/path_scan_reference.hpp),
// and the canonical NaN where the scan has any NaN. The path boundary rows are
// replayed once at start-up.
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

// One call checked, its path points and biases taken from in: refused as
// vqbPathRefusal says, else vqbPathPointCount slots written as the scan writes
// them and the path only read. pathCount and count are each folded where the
// header accepts them on their own (count 0 and profile 0 always are), so a
// call refused for one argument gets small arrays for the others.
VqbBool check(int which, bool alias, int32_t pathCount, int32_t count, int32_t profile,
              const int32_t (&ignored)[9], Input& in) {
    const bool refused = vqbPathRefusal(pathCount, count, profile) != nullptr;
    const bool pathRefused = vqbPathRefusal(pathCount, 0, 0) != nullptr;
    if (!pathRefused) pathCount = foldAbove(pathCount, 0, kMaxPath);
    if (vqbSamplerRefusal(count, 0) == nullptr) count = foldAbove(count, 0, kMaxEntries);
    VQB_FUZZ_CHECK(refused == (vqbPathRefusal(pathCount, count, profile) != nullptr));
    // A refused pathCount gets no points at all: the call must not read any.
    const size_t pathGiven = pathRefused ? 0 : static_cast<size_t>(pathCount);
    const auto slotsGiven = static_cast<size_t>(vqbPathPointCount(pathCount, count, profile));
    std::vector<PointD> path(pathGiven);
    for (auto& p : path) p = in.point();
    const auto biases = takeBiases(in, slotsGiven);

    // The slots written hold the scan's bits, the canonical NaN where the scan
    // has any NaN; entries past them (path points in the one-array case) are
    // as they were, bit for bit.
    const auto sameAsScan = [count](const std::vector<PointD>& want, const PointD* got) {
        for (size_t i = 0; i < want.size(); ++i) {
            const bool written = static_cast<int64_t>(i) < count;
            if (written ? !vqbref::samePoint(got[i], want[i]) : !sameBits(got[i], want[i])) {
                return false;
            }
        }
        return true;
    };
    VqbBool r;
    if (!alias) {
        const auto pathBefore = path;
        std::vector<PointD> want(slotsGiven);
        for (size_t i = 0; i < want.size(); ++i) want[i] = {biases[i], sentinel()};
        const bool accepted =
            vqbref::scanSample(kKinds[which], path.data(), pathCount, want.data(), count, profile);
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
    return r;
}

}  // namespace

// Every boundary row, on each sampler, with the path and the slots apart and
// as one array; the row's path points and biases are all 0.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const int32_t ignored[9] = {-1, 7, vqbtest::kMin, vqbtest::kMax, 3, 0, 9, -5, 11};
    for (const auto& b : vqbtest::kPathBoundaries) {
        for (int which = 0; which < 3; ++which) {
            for (const bool alias : {false, true}) {
                Input none = noInput();
                VQB_FUZZ_CHECK(check(which, alias, b.pathCount, b.count, b.profile, ignored,
                                     none) == b.result);
            }
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int which = in.u8() % 3;
    const bool alias = (in.u8() & 1) != 0;
    const int32_t pathCount = in.i32();
    const int32_t count = in.i32();
    const int32_t profile = in.i32();
    int32_t ignored[9];
    for (auto& v : ignored) v = in.i32();
    check(which, alias, pathCount, count, profile, ignored, in);
    return 0;
}
