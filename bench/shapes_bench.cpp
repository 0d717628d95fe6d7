// Shape outlines: ns per point at about 10^3 and 10^6 points (the counter
// counts the points actually written), beside a loop that computes one sine and
// one cosine per point and stores the point (the floor).
#include "bench_support.hpp"

#include <cmath>
#include <vector>

namespace {

using vqbbench::reportPerItem;

// Runs call(points) once per iteration into an array of room points and
// reports written points per iteration.
template <class Call>
void runOutline(benchmark::State& state, int64_t room, int64_t written, Call call) {
    std::vector<PointD> points(static_cast<size_t>(room));
    for (auto _ : state) {
        if (!call(points.data())) {
            state.SkipWithError("the call refused its input");
            break;
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    reportPerItem(state, written, "per_point");
}

void BM_SinCosFloor(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    runOutline(state, n, n, [n](PointD* p) {
        const double step = 6.283185307179586 / n;
        const double a0 = 30.0 / 180 * 3.141592653589793;
        for (int32_t k = 0; k < n; ++k) {
            const double a = k * step + a0;
            p[k] = {400.0 + 300.0 * vqb::cos(a), 400.0 - 300.0 * vqb::sin(a)};
        }
        return true;
    });
}

// corners + 1 points.
void BM_getPolyPoints(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    runOutline(state, n, n,
               [n](PointD* p) { return getPolyPoints(p, 400, 400, n - 1, 30, 300) != 0; });
}

// 2 * tips + 1 points.
void BM_getStarPoints(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const int32_t tips = n / 2;
    runOutline(state, 2 * tips + 1, 2 * tips + 1,
               [tips](PointD* p) { return getStarPoints(p, 400, 400, tips, 30, 150, 300) != 0; });
}

// 4 * teeth + 1 ring points and hubCount + 1 hub points, n in all.
void BM_getGearPoints(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const int32_t teeth = n / 8;
    const int32_t hub = n - 4 * teeth - 2;
    runOutline(state, n, n, [=](PointD* p) {
        return getGearPoints(p, 400, 400, teeth, 30, 250, 300, hub, 0) != 0;
    });
}

// 4 * spikes + 1 points.
void BM_getBurstPoints(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const int32_t spikes = n / 4;
    runOutline(state, 4 * spikes + 1, 4 * spikes + 1, [spikes](PointD* p) {
        return getBurstPoints(p, 400, 400, spikes, 30, 150, 300) != 0;
    });
}

// 17 points per call: enough calls, into consecutive windows, for n points.
void BM_getRoundRectPoints(benchmark::State& state) {
    const auto n = static_cast<int32_t>(state.range(0));
    const int32_t calls = (n + 16) / 17;
    runOutline(state, 17 * int64_t{calls}, 17 * int64_t{calls}, [calls](PointD* p) {
        bool ok = true;
        for (int32_t c = 0; c < calls; ++c)
            ok = (getRoundRectPoints(p + 17 * c, 10, 20, 0, 300, 200) != 0) && ok;
        return ok;
    });
}

#define VQB_SHAPE_SIZES ->ArgName("points")->Arg(1000)->Arg(1000000)
BENCHMARK(BM_SinCosFloor) VQB_SHAPE_SIZES;
BENCHMARK(BM_getPolyPoints) VQB_SHAPE_SIZES;
BENCHMARK(BM_getStarPoints) VQB_SHAPE_SIZES;
BENCHMARK(BM_getGearPoints) VQB_SHAPE_SIZES;
BENCHMARK(BM_getBurstPoints) VQB_SHAPE_SIZES;
BENCHMARK(BM_getRoundRectPoints) VQB_SHAPE_SIZES;
#undef VQB_SHAPE_SIZES

}  // namespace
