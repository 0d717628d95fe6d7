// Shared pieces of the benchmarks: a seeded generator, the per-point counter,
// a harness that hands the library freshly biased slots, and the test paths.
#ifndef VQB_BENCH_SUPPORT_HPP
#define VQB_BENCH_SUPPORT_HPP

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "trig.hpp"
#include "vorlanqb.h"

namespace vqbbench {

// splitmix64: the same numbers on every platform and standard library, so a
// run here and a run elsewhere sample the same paths and biases.
inline uint64_t nextBits(uint64_t& state) {
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
inline double uniform(uint64_t& state, double lo, double hi) {
    const double unit = static_cast<double>(nextBits(state) >> 11) * 0x1.0p-53;
    return lo + (hi - lo) * unit;
}

// Reports the work of one iteration as items: items_per_second, and a counter
// holding the seconds per item (the console shows 12.3n for 12.3 ns).
inline void reportPerItem(benchmark::State& state, int64_t itemsPerIteration, const char* name) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * itemsPerIteration);
    state.counters[name] = benchmark::Counter(
        static_cast<double>(itemsPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Calls that read their biases from the slots overwrite them with points, so
// every iteration starts from restored biases. Restoring is not timed; to keep
// the pause cheap against the work, short calls run in batches over disjoint
// windows of one array of about 2^16 slots.
inline int32_t batchFor(int32_t count) { return count >= 65536 ? 1 : 65536 / count; }

// Runs call(slots of one window, count) on batchFor(count) windows per
// iteration; biases holds at least batch * count values (x of each slot).
// Returns the slots as the last iteration left them.
template <class Call>
std::vector<SampleSlot> runOnSlots(benchmark::State& state, int32_t count,
                                   const std::vector<double>& biases, int64_t pointsPerCall,
                                   Call call, const char* counter = "per_point") {
    const int32_t batch = batchFor(count);
    const size_t total = static_cast<size_t>(batch) * static_cast<size_t>(count);
    std::vector<SampleSlot> slots(total);
    if (biases.size() < total) {
        state.SkipWithError("fewer biases than slots");
        return slots;
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < total; ++i) slots[i] = {biases[i], 0.0};
        benchmark::ClobberMemory();
        state.ResumeTiming();
        for (int32_t b = 0; b < batch; ++b) {
            SampleSlot* window = slots.data() + static_cast<size_t>(b) * static_cast<size_t>(count);
            if (!call(window, count)) {
                state.SkipWithError("the call refused its input");
                break;
            }
        }
        benchmark::DoNotOptimize(slots.data());
        benchmark::ClobberMemory();
    }
    reportPerItem(state, pointsPerCall * batch, counter);
    return slots;
}

// The floor beside the samplers: the same windows, each filled by a loop that
// only stores count points.
inline bool storeOnly(SampleSlot* slots, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const double v = static_cast<double>(i);
        slots[i] = {v, -v};
    }
    return true;
}

inline const std::vector<double>& zeroBiases() {
    static const std::vector<double> v(1u << 20, 0.0);
    return v;
}

// Biases drawn from -100 .. 100 with a fixed seed.
inline const std::vector<double>& randomBiases() {
    static const std::vector<double> v = [] {
        std::vector<double> b(1u << 20);
        uint64_t state = 0x5eed0b1a5ULL;
        for (auto& e : b) e = uniform(state, -100.0, 100.0);
        return b;
    }();
    return v;
}

// A walk of equal steps of 10 units in directions drawn with a fixed seed; the
// benchmarks use its first pathCount points. Equal steps put one sample on each
// segment when count equals the number of segments.
constexpr int32_t kLongestPath = 1000000;
inline const std::vector<PointD>& walkPath() {
    static const std::vector<PointD> v = [] {
        std::vector<PointD> p(static_cast<size_t>(kLongestPath));
        uint64_t state = 0x9a7c0ffeeULL;
        PointD at{500.0, 500.0};
        for (auto& e : p) {
            e = at;
            const double a = uniform(state, 0.0, 6.283185307179586);
            at = {at.x + 10.0 * vqb::cos(a), at.y + 10.0 * vqb::sin(a)};
        }
        return p;
    }();
    return v;
}

}  // namespace vqbbench

#endif  // VQB_BENCH_SUPPORT_HPP
