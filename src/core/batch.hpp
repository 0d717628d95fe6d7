// Whole per-point loops of the exports that take many sines and cosines, run
// in SIMD lanes: the angle, the sine and cosine, the products with the radii,
// the floors and the stores, each lane performing the scalar loop's IEEE
// operations in the same order, so every point has the scalar loop's bits.
// The sine and cosine are correctly rounded, so any lane that decides its
// rounding gives the scalar function's result; a lane that cannot decide (or
// whose angle is outside the short reduction) sends its whole vector through
// the scalar loop.
//
// Kernels: "scalar" (the plain loop), "sse2" (2 lanes, every x86 build),
// "avx2" (4 lanes) and "avx512" (8 lanes) on x86-64 with GCC or clang, chosen
// once per process by CPU feature detection: the widest the CPU has; and
// "simd128" (WebAssembly SIMD, 2 lanes) in a WebAssembly build with
// -msimd128, the only lane kernel there (a runtime without SIMD cannot load
// such a module at all, so the JavaScript module carries a scalar build too
// and picks one before it loads). The environment variable VQB_TRIG_KERNEL,
// read once, pins one by name; a name this build or CPU lacks is ignored. A
// WebAssembly module sees Emscripten's environment, not the host's: there
// the JavaScript loader's choice of build is the pin. A build with
// VQB_PLATFORM_TRIG has the scalar kernel only (the platform's functions
// have no lanes).
#ifndef VQB_CORE_BATCH_HPP
#define VQB_CORE_BATCH_HPP

#include <cstdint>

#include "vorlanqb.h"

namespace vqb {
namespace batch {

// The radial outlines: for k in [first, first + count) and m < period,
//   angle = (k * step + a0) - offset[m]
//   out[(k - first) * period + m] = (cx + radius[m] cos angle, cy - radius[m] sin angle)
struct RadialPlan {
    double step, a0, cx, cy;
    int period;  // 1 to 4
    double offset[4], radius[4];
};

// ellipseArcPoint (evaluators.hpp) of an angle in degrees.
struct EllipseArc {
    double rx, ry;
    int32_t centreX, centreY;
};

// plotEllipse: slot i's position (table[i], or i * uniformStep without a
// table) moved by the slot's bias, then the angle start + ((p * span) / 100).
struct EllipseSegment {
    const double* table;
    double uniformStep, start, span;
};

// plotEllipsePoints: distance d along the walk, the angle start + d (start - d
// when reverse). Equal steps: d = unit * (i + bias / 100). Table: d =
// table[i] * scale. Still: d = 0.
struct EllipseWalk {
    enum Mode { Equal, Table, Still } mode;
    const double* table;
    double unit, scale, start;
    bool reverse;
};

void radial(PointD* out, int64_t first, int64_t count, const RadialPlan& plan);
// The two ellipse loops return whether any angle was not finite (the only
// source of a NaN among their points; canonical_nan.hpp).
bool ellipseSegment(SampleSlot* slots, int32_t count, const EllipseSegment& seg,
                    const EllipseArc& arc);
bool ellipseWalk(SampleSlot* slots, int32_t count, const EllipseWalk& walk, const EllipseArc& arc);
// s[i] = sin x[i], c[i] = cos x[i] (the bits of vqb::sinCos).
void sinCos(const double* x, double* s, double* c, int64_t n);
// The polyline sampler's segment directions: for segment k from p[k] to
// p[k + 1], with dx and dy its differences, the angle in degrees
//   dx == 0: 270 if dy > 0, else 90;  else a = -atan(dy / dx) 57.29577951308232,
//   plus 180 when dx < 0,
// and cosOut[k], sinOut[k] its cosine and sine after dividing it by
// 57.29577951308232 again. Reads p[0 .. n].
void directions(const PointD* p, int64_t n, double* cosOut, double* sinOut);

// The kernels and their table of loops.
enum class Kernel { Scalar, Sse2, Avx2, Avx512, Simd128 };
constexpr int kKernelCount = 5;

struct KernelTable {
    void (*radial)(PointD*, int64_t, int64_t, const RadialPlan&);
    bool (*ellipseSegment)(SampleSlot*, int32_t, const EllipseSegment&, const EllipseArc&);
    bool (*ellipseWalk)(SampleSlot*, int32_t, const EllipseWalk&, const EllipseArc&);
    void (*sinCos)(const double*, double*, double*, int64_t);
    void (*directions)(const PointD*, int64_t, double*, double*);
    void (*atan)(const double*, double*, int64_t);  // out[i] = vqb::atan(x[i]), for the tests
};

// The scalar loops over part of a range, for the tails and the vectors that
// go through them: the same as the loops the exports had.
namespace scalar {
void radialPlane(PointD* out, int64_t stride, int64_t first, int64_t n, const RadialPlan& plan,
                 int m);
// The ellipse loops return the sum of angle - angle over their angles: 0,
// or NaN once an angle was not finite.
double ellipseSegment(SampleSlot* slots, int32_t begin, int32_t end, const EllipseSegment& seg,
                      const EllipseArc& arc);
double ellipseWalk(SampleSlot* slots, int32_t begin, int32_t end, const EllipseWalk& walk,
                   const EllipseArc& arc);
void sinCos(const double* x, double* s, double* c, int64_t n);
void directions(const PointD* p, int64_t n, double* cosOut, double* sinOut);
void atan(const double* x, double* out, int64_t n);
}  // namespace scalar

// For the tests and benchmarks; never exported.
const char* kernelName(Kernel k);
bool kernelAvailable(Kernel k);  // built in, and the CPU has it
Kernel activeKernel();           // what the exports use in this process
const KernelTable& kernelTable(Kernel k);  // only for an available kernel

}  // namespace batch
}  // namespace vqb

#endif
