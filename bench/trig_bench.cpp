// Sine, cosine and arc tangent: the library's own against the platform's, on
// the arguments the exports pass them, and the exports that spend most of
// their time in them, linked (the library's own trigonometry) against a copy
// built with VQB_PLATFORM_TRIG and loaded beside it.
//  - Trig/<fn>/<impl>/<set>: ns per call over 2^16 arguments of a set:
//    degrees (hundredths of a degree in -1e5 .. 1e5, divided as the exports
//    divide), radial (outline corner angles), directions (the path samplers'
//    direction quotients for atan, their angles in radians for sin and cos).
//  - ExportTrig/<export>/<copy>: plotList 1e5 x 1e5 per slot, getGearPoints
//    with 1e5 teeth per point, through the linked library and the copy.
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench_support.hpp"
#include "trig.hpp"

#if defined(VQB_BENCH_PLATFORM_COPY)
#  include <dlfcn.h>
#endif

namespace {

using vqbbench::walkPath;

constexpr size_t kArgs = 65536;

enum Set : int64_t { Degrees = 0, Radial = 1, Directions = 2 };

std::vector<double> angleArgs(int64_t set) {
    std::vector<double> v(kArgs);
    uint64_t state = 0x7419bd5ULL + static_cast<uint64_t>(set);
    const std::vector<PointD>& path = walkPath();
    for (size_t i = 0; i < kArgs; ++i) {
        if (set == Degrees) {
            const double hundredths = std::floor(vqbbench::uniform(state, -1e7, 1e7));
            v[i] = (hundredths / 100) / 57.29577951308232;
        } else if (set == Radial) {
            const auto n = static_cast<int32_t>(3 + vqbbench::nextBits(state) % 998);
            const auto k =
                static_cast<int64_t>(vqbbench::nextBits(state) % static_cast<uint64_t>(n));
            const double step = 6.283185307179586 / n;
            const double a0 = 30.0 / 180 * 3.141592653589793;
            v[i] = static_cast<double>(k) * step + a0;
        } else {
            // The polyline point's angle: direction in degrees, back to radians.
            const double dx = path[i + 1].x - path[i].x, dy = path[i + 1].y - path[i].y;
            const double a = -vqb::atan(dy / dx) * 57.29577951308232;
            v[i] = (dx < 0 ? a + 180 : a) / 57.29577951308232;
        }
    }
    return v;
}

std::vector<double> quotientArgs() {
    std::vector<double> v(kArgs);
    const std::vector<PointD>& path = walkPath();
    for (size_t i = 0; i < kArgs; ++i) {
        const double dx = path[i + 1].x - path[i].x, dy = path[i + 1].y - path[i].y;
        v[i] = dy / dx;
    }
    return v;
}

enum Fn : int64_t { Sin = 0, Cos = 1, Atan = 2 };
enum Impl : int64_t { Own = 0, Platform = 1 };

template <class F>
void loop(benchmark::State& state, const std::vector<double>& args, F f) {
    for (auto _ : state) {
        double sum = 0;
        for (double x : args) sum += f(x);
        benchmark::DoNotOptimize(sum);
    }
    vqbbench::reportPerItem(state, static_cast<int64_t>(args.size()), "per_call");
}

// Args: function, implementation, set.
void BM_Trig(benchmark::State& state) {
    const auto fn = state.range(0);
    const bool own = state.range(1) == Own;
    const std::vector<double> args = fn == Atan ? quotientArgs() : angleArgs(state.range(2));
    if (fn == Sin) {
        if (own)
            loop(state, args, [](double x) { return vqb::sin(x); });
        else
            loop(state, args, [](double x) { return std::sin(x); });
    } else if (fn == Cos) {
        if (own)
            loop(state, args, [](double x) { return vqb::cos(x); });
        else
            loop(state, args, [](double x) { return std::cos(x); });
    } else {
        if (own)
            loop(state, args, [](double x) { return vqb::atan(x); });
        else
            loop(state, args, [](double x) { return std::atan(x); });
    }
}
BENCHMARK(BM_Trig)
    ->ArgNames({"fn", "impl", "set"})
    ->ArgsProduct({{Sin, Cos}, {Own, Platform}, {Degrees, Radial, Directions}})
    ->Args({Atan, Own, Directions})
    ->Args({Atan, Platform, Directions});

#if defined(VQB_BENCH_PLATFORM_COPY)
using PlotListFn = VqbBool(VQB_CALL*)(const PointD*, int32_t, SampleSlot*, int32_t, int32_t,
                                      int32_t, int32_t, int32_t, int32_t, int32_t);
using GearFn = VqbBool(VQB_CALL*)(PointD*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                  int32_t, int32_t);

// The copy built with the platform's trigonometry, loaded once, kept.
struct PlatformCopy {
    PlotListFn plotList = nullptr;
    GearFn getGearPoints = nullptr;
    PlatformCopy() {
        void* h = dlopen(VQB_BENCH_PLATFORM_COPY, RTLD_NOW | RTLD_LOCAL);
        if (!h) return;
        plotList = reinterpret_cast<PlotListFn>(dlsym(h, "plotList"));
        getGearPoints = reinterpret_cast<GearFn>(dlsym(h, "getGearPoints"));
    }
};
const PlatformCopy& platformCopy() {
    static const PlatformCopy copy;
    return copy;
}

// Args: export (0 plotList, 1 getGearPoints), copy (0 linked, 1 platform).
void BM_ExportTrig(benchmark::State& state) {
    const bool platform = state.range(1) == Platform;
    const PlotListFn list = platform ? platformCopy().plotList : &::plotList;
    const GearFn gear = platform ? platformCopy().getGearPoints : &::getGearPoints;
    if (!list || !gear) {
        state.SkipWithError("the platform-trigonometry copy did not load");
        return;
    }
    if (state.range(0) == 0) {
        constexpr int32_t kCount = 100000;
        const PointD* path = walkPath().data();
        vqbbench::runOnSlots(
            state, kCount, vqbbench::zeroBiases(), kCount,
            [=](SampleSlot* s, int32_t n) {
                return list(path, 100000, s, n, 0, 0, 0, 0, 0, SpacingUniform) != 0;
            },
            "per_slot");
    } else {
        constexpr int32_t kTeeth = 100000;
        const int64_t points = 4 * int64_t{kTeeth} + 1 + 33;
        std::vector<PointD> out(static_cast<size_t>(points));
        for (auto _ : state) {
            if (!gear(out.data(), 400, 400, kTeeth, 30, 250, 300, 32, 0)) {
                state.SkipWithError("the call refused its input");
                break;
            }
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        vqbbench::reportPerItem(state, points, "per_point");
    }
}
BENCHMARK(BM_ExportTrig)
    ->ArgNames({"export", "copy"})
    ->ArgsProduct({{0, 1}, {Own, Platform}})
    ->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
