// Segment samplers: ns per point at 10, 1,000 and 1,000,000 points, beside a
// loop that only stores as many points (the floor). Zero biases, uniform
// spacing; each call builds its own spacing table, as a host's call does.
// CanonicalNaNPass is the pass every export makes over the points it wrote
// (canonical_nan.hpp), alone: on points without NaN (nan:0, the usual case:
// the pass only reads) and on points one in eight of which is a NaN (nan:1,
// every block rewritten).
#include "bench_support.hpp"
#include "canonical_nan.hpp"

namespace {

using vqbbench::runOnSlots;
using vqbbench::zeroBiases;

void BM_StoreFloor(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    runOnSlots(state, count, zeroBiases(), count, vqbbench::storeOnly);
}

void BM_CanonicalNaNPass(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    std::vector<double> biases = zeroBiases();
    if (state.range(1) != 0) {
        for (size_t i = 0; i < biases.size(); i += 8) biases[i] = -std::nan("");
    }
    runOnSlots(state, count, biases, count, [](SampleSlot* s, int32_t n) {
        vqb::canonicalise(s, n);
        return true;
    });
}

void BM_plotStraight(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    runOnSlots(state, count, zeroBiases(), count, [](SampleSlot* s, int32_t n) {
        return plotStraight(s, n, 0, 0, 1000, 500, 0, SpacingUniform) != 0;
    });
}

void BM_plotQuad(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    runOnSlots(state, count, zeroBiases(), count, [](SampleSlot* s, int32_t n) {
        return plotQuad(s, n, 0, 0, 500, 1000, 1000, 0, 0, SpacingUniform) != 0;
    });
}

void BM_plotCubic(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    runOnSlots(state, count, zeroBiases(), count, [](SampleSlot* s, int32_t n) {
        return plotCubic(s, n, 0, 0, 0, 1000, 1000, 1000, 1000, 0, 0, SpacingUniform) != 0;
    });
}

void BM_plotEllipse(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    runOnSlots(state, count, zeroBiases(), count, [](SampleSlot* s, int32_t n) {
        return plotEllipse(s, n, 100, 50, 0, 360, 0, 0, SpacingUniform) != 0;
    });
}

#define VQB_SAMPLER_COUNTS ->ArgName("count")->Arg(10)->Arg(1000)->Arg(1000000)
BENCHMARK(BM_StoreFloor) VQB_SAMPLER_COUNTS;
BENCHMARK(BM_CanonicalNaNPass)
    ->ArgNames({"count", "nan"})
    ->ArgsProduct({{10, 1000, 1000000}, {0, 1}});
BENCHMARK(BM_plotStraight) VQB_SAMPLER_COUNTS;
BENCHMARK(BM_plotQuad) VQB_SAMPLER_COUNTS;
BENCHMARK(BM_plotCubic) VQB_SAMPLER_COUNTS;
BENCHMARK(BM_plotEllipse) VQB_SAMPLER_COUNTS;
#undef VQB_SAMPLER_COUNTS

}  // namespace
