// Stepped plotters and the rectangle walk: ns per point at 10^3 and 10^6
// points, equal steps (accel:0) and accelerated steps (accel:1). The equal
// walks read zero biases; the floor is BM_StoreFloor in core_bench.cpp.
#include "bench_support.hpp"

namespace {

using vqbbench::runOnSlots;
using vqbbench::zeroBiases;

// Both include flags set, so count steps write count points.
void BM_plotStraightPoints(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    const auto accelerate = static_cast<int32_t>(state.range(1));
    runOnSlots(state, count, zeroBiases(), count, [=](SampleSlot* s, int32_t n) {
        return plotStraightPoints(s, 0, 0, 0, 1000, 500, n, accelerate, 1, 1) != 0;
    });
}

void BM_plotQuadPoints(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    const auto accelerate = static_cast<int32_t>(state.range(1));
    runOnSlots(state, count, zeroBiases(), count, [=](SampleSlot* s, int32_t n) {
        return plotQuadPoints(s, 0, 0, 0, 500, 1000, 1000, 0, n, accelerate) != 0;
    });
}

void BM_plotCubicPoints(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    const auto accelerate = static_cast<int32_t>(state.range(1));
    runOnSlots(state, count, zeroBiases(), count, [=](SampleSlot* s, int32_t n) {
        return plotCubicPoints(s, 0, 0, 0, 0, 1000, 1000, 1000, 1000, 0, n, accelerate) != 0;
    });
}

// One turn: equal steps of 360 / count degrees, or an accelerated sweep of 360.
void BM_plotEllipsePoints(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    const auto accelerate = static_cast<int32_t>(state.range(1));
    const float stepAngle = 360.0f / static_cast<float>(count);
    runOnSlots(state, count, zeroBiases(), count, [=](SampleSlot* s, int32_t n) {
        return plotEllipsePoints(s, 0, 100, 50, 0, 0, n, 0, accelerate, 0, stepAngle, 360) != 0;
    });
}

#define VQB_STEPPED_ARGS ->ArgNames({"count", "accel"})->ArgsProduct({{1000, 1000000}, {0, 1}})
BENCHMARK(BM_plotStraightPoints) VQB_STEPPED_ARGS;
BENCHMARK(BM_plotQuadPoints) VQB_STEPPED_ARGS;
BENCHMARK(BM_plotCubicPoints) VQB_STEPPED_ARGS;
BENCHMARK(BM_plotEllipsePoints) VQB_STEPPED_ARGS;
#undef VQB_STEPPED_ARGS

// One walk of count points: steps of 1 degree from 0 to count - 1. Past two
// turns the angles stay on the last side's extension; the work per point is
// the same.
void BM_plotRectanglePoints(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    runOnSlots(state, count, zeroBiases(), count, [](PointD* p, int32_t n) {
        return plotRectanglePoints(p, 0, 0, 0, 200, 100, 1, 0, n - 1, 0, 0, 1) != 0;
    });
}
BENCHMARK(BM_plotRectanglePoints)->ArgName("count")->Arg(1000)->Arg(1000000);

}  // namespace
