// What the floating-point guard costs on the shortest calls: ns per call of
// reorientLast, getCom1Quad, getPolyPoints with 3 corners and calcBurstPoints,
// through the library (guarded) and through a copy built without the guard
// (VQB_FP_UNGUARDED), loaded beside it; both called through pointers resolved
// by name. Under two caller states: the default one (the guard only reads
// the control words) and a Delphi host's, MXCSR 0x1900 and x87 0x1332 (the
// guard writes them on the way in and out).
//  - FpGuard/<export>/<copy>/<state>: copy 0 guarded, 1 unguarded; state 0
//    default, 1 Delphi.
#include <cstdint>

#include "bench_support.hpp"

#if defined(VQB_BENCH_UNGUARDED_COPY)
#  include <dlfcn.h>

namespace {

using ReorientLastFn = int32_t (*)(int32_t);
using GetCom1QuadFn = double (*)(PointD, PointD, PointD);
using GetPolyPointsFn = VqbBool (*)(PointD*, int32_t, int32_t, int32_t, int32_t, int32_t);
using CalcBurstPointsFn = int32_t (*)(int32_t, int32_t, int32_t);

struct Exports {
    ReorientLastFn reorientLast = nullptr;
    GetCom1QuadFn getCom1Quad = nullptr;
    GetPolyPointsFn getPolyPoints = nullptr;
    CalcBurstPointsFn calcBurstPoints = nullptr;
};

template <class Fn>
Fn lookUp(void* h, const char* name) {
    return h ? reinterpret_cast<Fn>(dlsym(h, name)) : nullptr;
}

Exports exportsOf(void* h) {
    Exports e;
    e.reorientLast = lookUp<ReorientLastFn>(h, "reorientLast");
    e.getCom1Quad = lookUp<GetCom1QuadFn>(h, "getCom1Quad");
    e.getPolyPoints = lookUp<GetPolyPointsFn>(h, "getPolyPoints");
    e.calcBurstPoints = lookUp<CalcBurstPointsFn>(h, "calcBurstPoints");
    return e;
}

const Exports& copy(int64_t which) {
    static const Exports guarded = exportsOf(dlopen(VQB_BENCH_LINKED_FILE, RTLD_NOW | RTLD_NOLOAD));
    static const Exports unguarded =
        exportsOf(dlopen(VQB_BENCH_UNGUARDED_COPY, RTLD_NOW | RTLD_LOCAL));
    return which == 0 ? guarded : unguarded;
}

#  if defined(__x86_64__) || defined(__i386__)
uint32_t readMxcsr() {
    uint32_t m;
    __asm__ __volatile__("stmxcsr %0" : "=m"(m) : : "memory");
    return m;
}
void writeMxcsr(uint32_t m) { __asm__ __volatile__("ldmxcsr %0" : : "m"(m) : "memory"); }
uint16_t readX87Control() {
    uint16_t w;
    __asm__ __volatile__("fnstcw %0" : "=m"(w) : : "memory");
    return w;
}
void writeX87Control(uint16_t w) { __asm__ __volatile__("fldcw %0" : : "m"(w) : "memory"); }

// The caller's state for the length of one case.
class HostState {
public:
    explicit HostState(int64_t which) : mxcsr_(readMxcsr()), cw_(readX87Control()) {
        if (which == 1) {
            writeX87Control(0x1332);
            writeMxcsr(0x1900);
        }
    }
    ~HostState() {
        writeMxcsr(mxcsr_);
        writeX87Control(cw_);
    }

private:
    uint32_t mxcsr_;
    uint16_t cw_;
};
#  else
struct HostState {
    explicit HostState(int64_t) {}
};
#  endif

enum Export : int64_t { ReorientLast, GetCom1Quad, GetPolyPoints3, CalcBurstPoints };

void BM_FpGuard(benchmark::State& state) {
    const Exports& e = copy(state.range(1));
    if (!e.reorientLast || !e.getCom1Quad || !e.getPolyPoints || !e.calcBurstPoints) {
        state.SkipWithError("a copy of the library did not load");
        return;
    }
    PointD ring[4];
    int32_t n = 0;
    const HostState host(state.range(2));
    switch (state.range(0)) {
        case ReorientLast:
            for (auto _ : state) {
                benchmark::DoNotOptimize(n);
                benchmark::DoNotOptimize(e.reorientLast(n));
                n = (n + 1) & 7;
            }
            break;
        case GetCom1Quad: {
            PointD p0{3, 4}, p1{120, -7}, p2{60, 80};
            for (auto _ : state) {
                benchmark::DoNotOptimize(p0);
                benchmark::DoNotOptimize(e.getCom1Quad(p0, p1, p2));
            }
            break;
        }
        case GetPolyPoints3:
            for (auto _ : state) {
                benchmark::DoNotOptimize(n);
                benchmark::DoNotOptimize(e.getPolyPoints(ring, 400, 300, 3, n, 250));
                benchmark::ClobberMemory();
                n = (n + 7) % 360;
            }
            break;
        case CalcBurstPoints:
            for (auto _ : state) {
                benchmark::DoNotOptimize(n);
                benchmark::DoNotOptimize(e.calcBurstPoints(n + 3, 100, 300));
                n = (n + 1) & 15;
            }
            break;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_FpGuard)
    ->ArgNames({"export", "copy", "state"})
    ->ArgsProduct({{ReorientLast, GetCom1Quad, GetPolyPoints3, CalcBurstPoints}, {0, 1}, {0, 1}});

#endif
