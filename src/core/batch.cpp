// The scalar loops, the SSE2 or WebAssembly SIMD128 lanes and the choice of
// kernel (batch.hpp).
#include "batch.hpp"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "canonical_nan.hpp"
#include "evaluators.hpp"
#include "spacing.hpp"
#include "trig.hpp"

#if !(defined(VQB_PLATFORM_TRIG) && VQB_PLATFORM_TRIG)
#  include "batch_kernels.hpp"
#  if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__) && \
      !defined(VQB_NO_WIDE_LANES)
// This sits inside the guard for builds without platform trig, so setting VQB_PLATFORM_TRIG drops
// the AVX2 and AVX-512 tables along with the other lane kernels.
#    define VQB_WIDE_LANES 1
#  endif
#endif

namespace vqb {
namespace batch {

// The kernels built in files of their own with AVX2 and AVX-512 targets.
#if defined(VQB_WIDE_LANES)
extern const KernelTable kAvx2Kernels;
extern const KernelTable kAvx512Kernels;
#endif

namespace {

PointD ellipsePoint(double angle, const EllipseArc& arc) {
    return ellipseArcPoint(angle, arc.rx, arc.ry, arc.centreX, arc.centreY);
}

// Each of the period planes is written interleaved, plane m starting at out + m. With period 2 and
// count 3, plane 0 fills slots 0, 2, 4 and plane 1 fills 1, 3, 5, so out needs period * count
// slots.
void radialScalar(PointD* out, int64_t first, int64_t count, const RadialPlan& plan) {
    for (int m = 0; m < plan.period; ++m)
        scalar::radialPlane(out + m, plan.period, first, count, plan, m);
}

bool ellipseSegmentScalar(SampleSlot* slots, int32_t count, const EllipseSegment& seg,
                          const EllipseArc& arc) {
    const double watch = scalar::ellipseSegment(slots, 0, count, seg, arc);
    // Only NaN differs from itself, so true means the watch ended in NaN. Options that let the
    // compiler assume no NaN, such as -ffast-math, would fold this to false.
    return watch != watch;
}

bool ellipseWalkScalar(SampleSlot* slots, int32_t count, const EllipseWalk& walk,
                       const EllipseArc& arc) {
    const double watch = scalar::ellipseWalk(slots, 0, count, walk, arc);
    return watch != watch;
}

constexpr KernelTable kScalarKernels = {radialScalar, ellipseSegmentScalar, ellipseWalkScalar,
                                        scalar::sinCos, scalar::directions, scalar::atan};
#if defined(VQB_LANES_SSE2) && !(defined(VQB_PLATFORM_TRIG) && VQB_PLATFORM_TRIG)
#  define VQB_HAS_SSE2_KERNEL 1
constexpr KernelTable kSse2Kernels = laneKernels<Pair<F64x2>>();
#endif
#if defined(VQB_LANES_SIMD128) && !(defined(VQB_PLATFORM_TRIG) && VQB_PLATFORM_TRIG)
#  define VQB_HAS_SIMD128_KERNEL 1
// A pair, as on SSE2: in Node it ran the outlines about 10% and plotList
// about 30% faster than one F64x2, and a pair of pairs was slower again.
constexpr KernelTable kSimd128Kernels = laneKernels<Pair<F64x2>>();
#endif

// Indexed by the value of Kernel, so the two orders must match.
constexpr const char* kNames[kKernelCount] = {"scalar", "sse2", "avx2", "avx512", "simd128"};

bool cpuHas(Kernel k) {
#if defined(VQB_WIDE_LANES)
    __builtin_cpu_init();
    if (k == Kernel::Avx2) return __builtin_cpu_supports("avx2");
    // Both features are required, since a CPU can have AVX-512F without DQ.
    if (k == Kernel::Avx512)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
#else
    (void)k;
#endif
    return true;
}

// Compile-time half of the test: a kernel counts only if its table is part of this build. cpuHas
// answers true for anything but the two wide kernels, so it means nothing without this check.
bool builtIn(Kernel k) {
    switch (k) {
        case Kernel::Scalar: return true;
#if defined(VQB_HAS_SSE2_KERNEL)
        case Kernel::Sse2: return true;
#endif
#if defined(VQB_WIDE_LANES)
        case Kernel::Avx2: return true;
        case Kernel::Avx512: return true;
#endif
#if defined(VQB_HAS_SIMD128_KERNEL)
        case Kernel::Simd128: return true;
#endif
        default: return false;
    }
}

// The widest available, unless VQB_TRIG_KERNEL names another available one.
Kernel choose() {
    // The match is exact and case-sensitive. An unknown name, or a kernel that is unavailable
    // here, falls through to the automatic choice without any report; "scalar" is accepted and
    // turns the lanes off.
    if (const char* want = std::getenv("VQB_TRIG_KERNEL")) {
        for (int i = 0; i < kKernelCount; ++i) {
            const auto k = static_cast<Kernel>(i);
            if (std::strcmp(want, kNames[i]) == 0 && kernelAvailable(k)) return k;
        }
    }
    // Preference follows the enum value, highest first, so a new kernel's place in the enum
    // decides when it wins. On an x86-64 build with wide lanes and a CPU with AVX2 only, simd128
    // is not built in, avx512 fails the CPU test and avx2 is taken.
    for (int i = kKernelCount - 1; i > 0; --i)
        if (kernelAvailable(static_cast<Kernel>(i))) return static_cast<Kernel>(i);
    return Kernel::Scalar;
}

// The choice, made on first use. Threads that race here compute the same
// choice. An atomic rather than a function-local static: a static's guarded
// initialisation links the C++ runtime's guard functions, and with them its
// exception support, into the statically linked DLLs.
std::atomic<int> chosen{-1};

Kernel chosenKernel() {
    // Relaxed order is enough because the integer publishes no other data. Once it is stored,
    // later changes to the environment variable have no effect.
    int k = chosen.load(std::memory_order_relaxed);
    if (k < 0) {
        k = static_cast<int>(choose());
        chosen.store(k, std::memory_order_relaxed);
    }
    return static_cast<Kernel>(k);
}

const KernelTable& active() { return kernelTable(chosenKernel()); }

}  // namespace

namespace scalar {

void radialPlane(PointD* out, int64_t stride, int64_t first, int64_t n, const RadialPlan& plan,
                 int m) {
    const double off = plan.offset[m], radius = plan.radius[m];
    for (int64_t i = 0; i < n; ++i) {
        // The angle comes from the index, not from a running sum, so rounding does not build up
        // and a run may begin at any first.
        const double angle = (static_cast<double>(first + i) * plan.step + plan.a0) - off;
        const SinCos t = vqb::sinCos(angle);
        out[i * stride] = {plan.cx + radius * t.cos, plan.cy - radius * t.sin};
    }
}

double ellipseSegment(SampleSlot* slots, int32_t begin, int32_t end, const EllipseSegment& seg,
                      const EllipseArc& arc) {
    NonFiniteWatch watch;
    for (int32_t i = begin; i < end; ++i) {
        // Positions are percentages of the span, from the table when there is one, otherwise from
        // equal steps.
        const double pos = seg.table ? seg.table[i] : static_cast<double>(i) * seg.uniformStep;
        const double p = applyBias(pos, slots[i].x);
        // The slot is input and output: its x holds the bias until this line overwrites it with
        // the point, so a second pass over the same slots would read coordinates as biases. With
        // start 0, span 180 and p 50 the angle is 90.
        slots[i] = ellipsePoint(watch.seen(seg.start + ((p * seg.span) / 100)), arc);
    }
    return watch.sum();
}

double ellipseWalk(SampleSlot* slots, int32_t begin, int32_t end, const EllipseWalk& walk,
                   const EllipseArc& arc) {
    NonFiniteWatch watch;
    for (int32_t i = begin; i < end; ++i) {
        // Stays 0 in any mode other than Equal and Table, which puts the point at the start angle.
        double d = 0;
        if (walk.mode == EllipseWalk::Equal) {
            // The bias is a percentage of one step: unit 10, i 3 and bias 50 give 35. Table mode
            // ignores biases.
            d = walk.unit * (static_cast<double>(i) + slots[i].x / 100);
        } else if (walk.mode == EllipseWalk::Table) {
            d = walk.table[i] * walk.scale;
        }
        slots[i] = ellipsePoint(watch.seen(walk.reverse ? walk.start - d : walk.start + d), arc);
    }
    return watch.sum();
}

void sinCos(const double* x, double* s, double* c, int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
        const SinCos t = vqb::sinCos(x[i]);
        s[i] = t.sin;
        c[i] = t.cos;
    }
}

// Reads n + 1 points and writes n directions. Angles are taken with y pointing down, hence the
// negated slope.
void directions(const PointD* p, int64_t n, double* cosOut, double* sinOut) {
    constexpr double kDegreesPerRadian = 57.29577951308232;
    for (int64_t k = 0; k < n; ++k) {
        const double dx = p[k + 1].x - p[k].x, dy = p[k + 1].y - p[k].y;
        double angle;
        if (dx == 0) {
            // A vertical step would divide by zero below. Two coincident points also land here and
            // get 90.
            angle = dy > 0 ? 270 : 90;
        } else {
            const double a = -vqb::atan(dy / dx) * kDegreesPerRadian;
            // atan covers only the half turn with dx > 0, so leftward steps are turned by 180: dx
            // -1, dy 1 gives 45, then 225.
            angle = dx < 0 ? a + 180 : a;
        }
        const SinCos t = vqb::sinCos(angle / kDegreesPerRadian);
        cosOut[k] = t.cos;
        sinOut[k] = t.sin;
    }
}

void atan(const double* x, double* out, int64_t n) {
    for (int64_t i = 0; i < n; ++i) out[i] = vqb::atan(x[i]);
}

}  // namespace scalar

const char* kernelName(Kernel k) { return kNames[static_cast<int>(k)]; }

bool kernelAvailable(Kernel k) { return builtIn(k) && cpuHas(k); }

Kernel activeKernel() { return chosenKernel(); }

// Does not test the CPU: asking for a wide table the processor cannot run ends in an illegal
// instruction, so check kernelAvailable first. A kernel that is not built in yields the scalar
// table.
const KernelTable& kernelTable(Kernel k) {
    switch (k) {
#if defined(VQB_HAS_SSE2_KERNEL)
        case Kernel::Sse2: return kSse2Kernels;
#endif
#if defined(VQB_WIDE_LANES)
        case Kernel::Avx2: return kAvx2Kernels;
        case Kernel::Avx512: return kAvx512Kernels;
#endif
#if defined(VQB_HAS_SIMD128_KERNEL)
        case Kernel::Simd128: return kSimd128Kernels;
#endif
        default: return kScalarKernels;
    }
}

void radial(PointD* out, int64_t first, int64_t count, const RadialPlan& plan) {
    active().radial(out, first, count, plan);
}
bool ellipseSegment(SampleSlot* slots, int32_t count, const EllipseSegment& seg,
                    const EllipseArc& arc) {
    return active().ellipseSegment(slots, count, seg, arc);
}
bool ellipseWalk(SampleSlot* slots, int32_t count, const EllipseWalk& walk, const EllipseArc& arc) {
    return active().ellipseWalk(slots, count, walk, arc);
}
void sinCos(const double* x, double* s, double* c, int64_t n) { active().sinCos(x, s, c, n); }
void directions(const PointD* p, int64_t n, double* cosOut, double* sinOut) {
    active().directions(p, n, cosOut, sinOut);
}

}  // namespace batch
}  // namespace vqb
