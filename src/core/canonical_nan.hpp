// One NaN for every build. Which NaN an operation with NaN operands or an
// invalid operation gives is not fixed: x86 makes a negative quiet NaN and
// hands on the first operand's payload, aarch64 makes a positive one, a
// compiler may swap the operands of a product, and a host's own NaN (a bias,
// a point given back unchanged) may pass straight through. Every NaN an export
// writes into a caller's array or returns is made this one, the positive quiet
// NaN without payload (aarch64's default NaN and JavaScript's), so hosts that
// hash or cache output bytes see the same bytes on every build.
//
// Ten exports can give a NaN, all from a double the caller passes (a NaN or
// infinite coordinate, position or bias, an infinite or NaN step angle) or
// from finite ones that overflow: getCom1Quad, getCom1Cubic, getQPoint and
// getCPoint map the value they return (canonical); plotStraight, plotEllipse
// and plotEllipsePoints, whose points are NaN only where the position or
// angle they are formed from is not finite, watch that value
// (NonFiniteWatch) and make a pass over what they wrote only after such a
// value; the three path samplers, where a NaN has many sources, watch the
// points themselves as their rising loops store them (an unordered compare a
// point) and make the pass only after one stored a NaN, and make each point
// of their slot-by-slot searches canonical as it is stored. The passes come
// after the loops, which stay as they are. The other sixteen write no NaN for any input, and pay nothing:
// their doubles come from ints (the outlines, the stepped straight line, the
// rectangle walk, the quadratic chain, the cut-corner rectangle), or a bias
// moves a position that is truncated to a whole percentage before the curve
// (plotQuad, plotCubic, plotQuadPoints, plotCubicPoints). The byte table's
// tests hold both sides of this.
#ifndef VQB_CORE_CANONICAL_NAN_HPP
#define VQB_CORE_CANONICAL_NAN_HPP

#include <cstdint>
#include <cstring>
// Packed SSE2 doubles: GCC and clang say so with __SSE2__, MSVC with x64 or
// /arch:SSE2 on x86.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#  define VQB_CANONICAL_SSE2 1
#  include <emmintrin.h>
#elif defined(__wasm_simd128__)
#  define VQB_CANONICAL_SIMD128 1
#  include <wasm_simd128.h>
#endif

#include "vorlanqb.h"

namespace vqb {

constexpr uint64_t kCanonicalNaNBits = 0x7ff8000000000000ULL;

inline double canonicalNaN() {
    double v;
    std::memcpy(&v, &kCanonicalNaNBits, sizeof v);
    return v;
}

// v, or the canonical NaN when v is a NaN. The compare is unordered, so a
// signalling NaN raises invalid, which the export's masked environment keeps
// from the host; a quiet one raises nothing.
inline double canonical(double v) { return v != v ? canonicalNaN() : v; }
inline PointD canonical(PointD p) {
#if defined(VQB_CANONICAL_SSE2)
    // Both coordinates in one register, selected without a branch.
    const __m128d v = _mm_set_pd(p.y, p.x);
    const __m128d nan = _mm_cmpunord_pd(v, v);
    const __m128d r =
        _mm_or_pd(_mm_andnot_pd(nan, v), _mm_and_pd(nan, _mm_set1_pd(canonicalNaN())));
    PointD q;
    _mm_storeu_pd(&q.x, r);
    return q;
#elif defined(VQB_CANONICAL_SIMD128)
    const v128_t v = wasm_f64x2_make(p.x, p.y);
    const v128_t r = wasm_v128_bitselect(wasm_f64x2_splat(canonicalNaN()), v, wasm_f64x2_ne(v, v));
    PointD q;
    wasm_v128_store(&q.x, r);
    return q;
#else
    return {canonical(p.x), canonical(p.y)};
#endif
}

// Points first .. first + n - 1 with every NaN made the canonical one. The
// pass only reads until it meets a NaN: a block of 64 points is checked with
// packed unordered compares (SSE2 or SIMD128 where the compiler has it), and rewritten
// only when it holds a NaN, so outputs without NaN, the usual ones, are not
// stored again.
inline void canonicalise(PointD* first, int64_t n) {
    constexpr int64_t kBlock = 64;
    for (int64_t at = 0; at < n; at += kBlock) {
        PointD* const p = first + at;
        const int64_t m = n - at < kBlock ? n - at : kBlock;
#if defined(VQB_CANONICAL_SSE2)
        // Four points a step: an unordered compare of two points is true in
        // a lane where either holds a NaN.
        __m128d u0 = _mm_setzero_pd(), u1 = _mm_setzero_pd();
        int64_t i = 0;
        for (; i + 4 <= m; i += 4) {
            const __m128d a = _mm_loadu_pd(&p[i].x), b = _mm_loadu_pd(&p[i + 1].x);
            const __m128d c = _mm_loadu_pd(&p[i + 2].x), d = _mm_loadu_pd(&p[i + 3].x);
            u0 = _mm_or_pd(u0, _mm_cmpunord_pd(a, b));
            u1 = _mm_or_pd(u1, _mm_cmpunord_pd(c, d));
        }
        for (; i < m; ++i) {
            const __m128d a = _mm_loadu_pd(&p[i].x);
            u0 = _mm_or_pd(u0, _mm_cmpunord_pd(a, a));
        }
        if (_mm_movemask_pd(_mm_or_pd(u0, u1)) == 0) continue;
#elif defined(VQB_CANONICAL_SIMD128)
        // Two points a step; x != x is true in a lane that holds a NaN.
        v128_t u0 = wasm_i64x2_splat(0), u1 = wasm_i64x2_splat(0);
        int64_t i = 0;
        for (; i + 2 <= m; i += 2) {
            const v128_t a = wasm_v128_load(&p[i].x), b = wasm_v128_load(&p[i + 1].x);
            u0 = wasm_v128_or(u0, wasm_f64x2_ne(a, a));
            u1 = wasm_v128_or(u1, wasm_f64x2_ne(b, b));
        }
        if (i < m) {
            const v128_t a = wasm_v128_load(&p[i].x);
            u0 = wasm_v128_or(u0, wasm_f64x2_ne(a, a));
        }
        if (!wasm_v128_any_true(wasm_v128_or(u0, u1))) continue;
#else
        bool any = false;
        for (int64_t i = 0; i < m; ++i) any |= (p[i].x != p[i].x) | (p[i].y != p[i].y);
        if (!any) continue;
#endif
        for (int64_t k = 0; k < m; ++k) p[k] = canonical(p[k]);
    }
}

// Watches the one double a point is formed from where only a value that is
// not finite can give a NaN: the sum of v - v over every v seen stays 0 until
// a value is infinite or NaN, and is NaN from then on. Two additions a point,
// no branch; the pass runs after the loop only when it is due.
class NonFiniteWatch {
public:
    double seen(double v) {
        sum_ = sum_ + (v - v);
        return v;
    }
    bool any() const { return sum_ != sum_; }
    double sum() const { return sum_; }

private:
    double sum_ = 0;
};

// An export's result, after the pass over the n points it wrote when it
// wrote them (ok) and a NaN may be among them (due); a refused call wrote
// nothing and is left so.
inline VqbBool canonicalWritten(VqbBool ok, PointD* first, int64_t n, bool due = true) {
    if (ok && due) canonicalise(first, n);
    return ok;
}

}  // namespace vqb

#endif
