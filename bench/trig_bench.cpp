// Sine, cosine and arc tangent: the library's own against the platform's, on
// the arguments the exports pass them, and the exports that spend most of
// their time in them, linked (the library's own trigonometry) against a copy
// built with VQB_PLATFORM_TRIG and loaded beside it.
//  - Trig/<fn>/<impl>/<set>: ns per call over 2^16 arguments of a set:
//    degrees (hundredths of a degree in -1e5 .. 1e5, divided as the exports
//    divide), radial (outline corner angles), directions (the path samplers'
//    direction quotients for atan, their angles in radians for sin and cos),
//    huge (sin of uniformly random doubles in +-1e5 radians).
//  - ExportTrig/<export>/<copy>: plotList 1e5 x 1e5 per slot, and per point
//    the outlines (getGearPoints, getPolyPoints, getStarPoints,
//    getBurstPoints) and both ellipse exports at about 1e5 points, through
//    the linked library and the copy.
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

enum Set : int64_t { Degrees = 0, Radial = 1, Directions = 2, Huge = 3 };

std::vector<double> angleArgs(int64_t set) {
    std::vector<double> v(kArgs);
    uint64_t state = 0x7419bd5ULL + static_cast<uint64_t>(set);
    const std::vector<PointD>& path = walkPath();
    for (size_t i = 0; i < kArgs; ++i) {
        if (set == Huge) {
            // Uniformly random in +-1e5 radians: the large-argument reduction
            // from about 6000 on.
            v[i] = vqbbench::uniform(state, -1e5, 1e5);
        } else if (set == Degrees) {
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
    ->Args({Sin, Own, Huge})
    ->Args({Sin, Platform, Huge})
    ->Args({Atan, Own, Directions})
    ->Args({Atan, Platform, Directions});

#if defined(VQB_BENCH_PLATFORM_COPY)
using PlotListFn = VqbBool(VQB_CALL*)(const PointD*, int32_t, SampleSlot*, int32_t, int32_t,
                                      int32_t, int32_t, int32_t, int32_t, int32_t);
using GearFn = VqbBool(VQB_CALL*)(PointD*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                  int32_t, int32_t);
using PolyFn = VqbBool(VQB_CALL*)(PointD*, int32_t, int32_t, int32_t, int32_t, int32_t);
using StarFn = VqbBool(VQB_CALL*)(PointD*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
using EllipseFn = VqbBool(VQB_CALL*)(SampleSlot*, int32_t, int32_t, int32_t, int32_t, int32_t,
                                     int32_t, int32_t, int32_t);
using EllipsePointsFn = VqbBool(VQB_CALL*)(SampleSlot*, int32_t, int32_t, int32_t, int32_t,
                                           int32_t, int32_t, int32_t, int32_t, int32_t, float,
                                           int32_t);

// One library's exports: the linked one, or the copy built with the
// platform's trigonometry, loaded once and kept.
struct Exports {
    PlotListFn plotList = nullptr;
    GearFn getGearPoints = nullptr;
    PolyFn getPolyPoints = nullptr;
    StarFn getStarPoints = nullptr, getBurstPoints = nullptr;
    EllipseFn plotEllipse = nullptr;
    EllipsePointsFn plotEllipsePoints = nullptr;
    bool complete() const {
        return plotList && getGearPoints && getPolyPoints && getStarPoints && getBurstPoints &&
               plotEllipse && plotEllipsePoints;
    }
};
const Exports& exportsOf(int64_t copy) {
    static const Exports linked = [] {
        Exports e;
        e.plotList = &::plotList;
        e.getGearPoints = &::getGearPoints;
        e.getPolyPoints = &::getPolyPoints;
        e.getStarPoints = &::getStarPoints;
        e.getBurstPoints = &::getBurstPoints;
        e.plotEllipse = &::plotEllipse;
        e.plotEllipsePoints = &::plotEllipsePoints;
        return e;
    }();
    static const Exports platform = [] {
        Exports e;
        void* h = dlopen(VQB_BENCH_PLATFORM_COPY, RTLD_NOW | RTLD_LOCAL);
        if (!h) return e;
        e.plotList = reinterpret_cast<PlotListFn>(dlsym(h, "plotList"));
        e.getGearPoints = reinterpret_cast<GearFn>(dlsym(h, "getGearPoints"));
        e.getPolyPoints = reinterpret_cast<PolyFn>(dlsym(h, "getPolyPoints"));
        e.getStarPoints = reinterpret_cast<StarFn>(dlsym(h, "getStarPoints"));
        e.getBurstPoints = reinterpret_cast<StarFn>(dlsym(h, "getBurstPoints"));
        e.plotEllipse = reinterpret_cast<EllipseFn>(dlsym(h, "plotEllipse"));
        e.plotEllipsePoints = reinterpret_cast<EllipsePointsFn>(dlsym(h, "plotEllipsePoints"));
        return e;
    }();
    return copy == Platform ? platform : linked;
}

enum ExportCase : int64_t {
    PlotList = 0, Gear = 1, Poly = 2, Star = 3, Burst = 4, Ellipse = 5, EllipsePoints = 6
};

// Runs call(points) into an array of n points and reports n per iteration.
template <class Call>
void runPoints(benchmark::State& state, int64_t n, Call call) {
    std::vector<PointD> out(static_cast<size_t>(n));
    for (auto _ : state) {
        if (!call(out.data())) {
            state.SkipWithError("the call refused its input");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    vqbbench::reportPerItem(state, n, "per_point");
}

// Args: export (ExportCase), copy (0 linked, 1 platform). About 10^5 points
// each; plotList 10^5 slots on a 10^5-point path.
void BM_ExportTrig(benchmark::State& state) {
    const Exports& e = exportsOf(state.range(1));
    if (!e.complete()) {
        state.SkipWithError("the platform-trigonometry copy did not load (build vqb_bench_copies)");
        return;
    }
    constexpr int32_t kN = 100000;
    switch (state.range(0)) {
        case PlotList: {
            const PointD* path = walkPath().data();
            vqbbench::runOnSlots(
                state, kN, vqbbench::zeroBiases(), kN,
                [&](SampleSlot* s, int32_t n) {
                    return e.plotList(path, 100000, s, n, 0, 0, 0, 0, 0, SpacingUniform) != 0;
                },
                "per_slot");
            break;
        }
        case Gear:
            runPoints(state, 4 * int64_t{kN / 4} + 1 + 33, [&](PointD* p) {
                return e.getGearPoints(p, 400, 400, kN / 4, 30, 250, 300, 32, 0) != 0;
            });
            break;
        case Poly:
            runPoints(state, kN + 1,
                      [&](PointD* p) { return e.getPolyPoints(p, 400, 400, kN, 30, 300) != 0; });
            break;
        case Star:
            runPoints(state, 2 * int64_t{kN / 2} + 1, [&](PointD* p) {
                return e.getStarPoints(p, 400, 400, kN / 2, 30, 150, 300) != 0;
            });
            break;
        case Burst:
            runPoints(state, 4 * int64_t{kN / 4} + 1, [&](PointD* p) {
                return e.getBurstPoints(p, 400, 400, kN / 4, 30, 150, 300) != 0;
            });
            break;
        case Ellipse:
            vqbbench::runOnSlots(state, kN, vqbbench::zeroBiases(), kN,
                                 [&](SampleSlot* s, int32_t n) {
                                     return e.plotEllipse(s, n, 100, 50, 0, 360, 0, 0,
                                                          SpacingUniform) != 0;
                                 });
            break;
        default: {
            const float step = 360.0f / static_cast<float>(kN);
            vqbbench::runOnSlots(state, kN, vqbbench::zeroBiases(), kN,
                                 [&](SampleSlot* s, int32_t n) {
                                     return e.plotEllipsePoints(s, 0, 100, 50, 0, 0, n, 0, 0, 0,
                                                                step, 360) != 0;
                                 });
        }
    }
}
BENCHMARK(BM_ExportTrig)
    ->ArgNames({"export", "copy"})
    ->ArgsProduct({{PlotList, Gear, Poly, Star, Burst, Ellipse, EllipsePoints}, {Own, Platform}})
    ->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
