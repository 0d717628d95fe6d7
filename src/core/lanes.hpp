// Packed doubles for the batch kernels (batch_kernels.hpp): one type per lane
// width with the same operations, each an IEEE operation rounded lane by
// lane exactly as the scalar operation is (no fused multiply-add, no
// approximations), so every lane holds the bits the scalar code computes.
//
// Which types exist follows the compiler's target: F64x1 (plain doubles)
// always, F64x2 with SSE2 or with WebAssembly SIMD128 (-msimd128), F64x4
// with AVX2, F64x8 with AVX-512F. The AVX2
// and AVX-512 kernels are compiled in files of their own with those targets
// and chosen at run time (batch.cpp); nothing here is used outside such a
// file's anonymous namespace, so no instruction the CPU may lack leaks into
// code that runs everywhere.
#ifndef VQB_CORE_LANES_HPP
#define VQB_CORE_LANES_HPP

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#  define VQB_LANES_SSE2 1
#  include <emmintrin.h>
#endif
#if defined(__AVX2__) || defined(__AVX512F__)
#  include <immintrin.h>
#endif
#if defined(__wasm_simd128__) && !defined(VQB_LANES_SSE2)
#  define VQB_LANES_SIMD128 1
#  include <wasm_simd128.h>
#endif

#include "vorlanqb.h"

namespace vqb {
namespace {

#if defined(VQB_LANES_SSE2)
// The 64-bit integer view of a double's bits; lanes.hpp only shifts, masks
// and compares such views, it never converts.
struct F64x2 {
    static constexpr int kWidth = 2;
    __m128d v;
    using Mask = __m128d;  // all ones in a lane where true

    static F64x2 set1(double a) { return {_mm_set1_pd(a)}; }
    static F64x2 iota(double first) { return {_mm_set_pd(first + 1, first)}; }
    static F64x2 load(const double* p) { return {_mm_loadu_pd(p)}; }
    void store(double* p) const { _mm_storeu_pd(p, v); }
    // Lane i's x from p[i * stride] (the x of a SampleSlot, two doubles apart).
    static F64x2 loadStrided(const double* p, int64_t stride) {
        return {_mm_set_pd(p[stride], p[0])};
    }
    double lane(int i) const {
        alignas(16) double out[2];
        _mm_store_pd(out, v);
        return out[i];
    }
    friend F64x2 operator+(F64x2 a, F64x2 b) { return {_mm_add_pd(a.v, b.v)}; }
    friend F64x2 operator-(F64x2 a, F64x2 b) { return {_mm_sub_pd(a.v, b.v)}; }
    friend F64x2 operator*(F64x2 a, F64x2 b) { return {_mm_mul_pd(a.v, b.v)}; }
    friend F64x2 operator/(F64x2 a, F64x2 b) { return {_mm_div_pd(a.v, b.v)}; }
    static F64x2 sqrt(F64x2 a) { return {_mm_sqrt_pd(a.v)}; }
    static F64x2 min(F64x2 a, F64x2 b) { return {_mm_min_pd(a.v, b.v)}; }
    static F64x2 max(F64x2 a, F64x2 b) { return {_mm_max_pd(a.v, b.v)}; }
    static F64x2 abs(F64x2 a) { return {_mm_andnot_pd(_mm_set1_pd(-0.0), a.v)}; }
    static F64x2 xorBits(F64x2 a, F64x2 b) { return {_mm_xor_pd(a.v, b.v)}; }
    static F64x2 andBits(F64x2 a, F64x2 b) { return {_mm_and_pd(a.v, b.v)}; }
    static Mask lt(F64x2 a, F64x2 b) { return _mm_cmplt_pd(a.v, b.v); }
    static Mask le(F64x2 a, F64x2 b) { return _mm_cmple_pd(a.v, b.v); }
    static Mask eq(F64x2 a, F64x2 b) { return _mm_cmpeq_pd(a.v, b.v); }
    static Mask both(Mask a, Mask b) { return _mm_and_pd(a, b); }
    static Mask either(Mask a, Mask b) { return _mm_or_pd(a, b); }
    static bool all(Mask m) { return _mm_movemask_pd(m) == 3; }
    static bool none(Mask m) { return _mm_movemask_pd(m) == 0; }
    static F64x2 select(Mask m, F64x2 ifTrue, F64x2 ifFalse) {
        return {_mm_or_pd(_mm_and_pd(m, ifTrue.v), _mm_andnot_pd(m, ifFalse.v))};
    }
    // The bits shifted left as 64-bit integers.
    static F64x2 shiftBitsLeft(F64x2 a, int n) {
        return {_mm_castsi128_pd(_mm_sll_epi64(_mm_castpd_si128(a.v), _mm_cvtsi32_si128(n)))};
    }
    static F64x2 shiftBitsRight(F64x2 a, int n) {
        return {_mm_castsi128_pd(_mm_srl_epi64(_mm_castpd_si128(a.v), _mm_cvtsi32_si128(n)))};
    }
    // True where the sign bit of the bits is set.
    static Mask topBit(F64x2 a) {
        const __m128i hi = _mm_shuffle_epi32(_mm_castpd_si128(a.v), _MM_SHUFFLE(3, 3, 1, 1));
        return _mm_castsi128_pd(_mm_srai_epi32(hi, 31));
    }
    // The low 32 bits of lane i's bits.
    uint32_t lowBits(int i) const {
        const __m128i b = _mm_castpd_si128(v);
        return static_cast<uint32_t>(_mm_cvtsi128_si32(i == 0 ? b : _mm_unpackhi_epi64(b, b)));
    }
    // Toward minus infinity. SSE2 has no rounding instruction: below 2^52 the
    // magnitude is rounded to an integer by the 2^52 shift (exact), given the
    // sign back, and stepped down by 1 where that went above; an integer, an
    // infinity or NaN is its own floor. The same value as std::floor, the
    // sign of zero included.
    static F64x2 floor(F64x2 a) {
        const __m128d signBit = _mm_set1_pd(-0.0);
        const __m128d mag = _mm_andnot_pd(signBit, a.v);
        const __m128d shift = _mm_set1_pd(0x1p52);
        const __m128d rounded = _mm_sub_pd(_mm_add_pd(mag, shift), shift);
        const __m128d t = _mm_or_pd(rounded, _mm_and_pd(signBit, a.v));
        const __m128d down = _mm_sub_pd(t, _mm_and_pd(_mm_cmpgt_pd(t, a.v), _mm_set1_pd(1.0)));
        const __m128d small = _mm_cmplt_pd(mag, shift);
        return {_mm_or_pd(_mm_and_pd(small, down), _mm_andnot_pd(small, a.v))};
    }
    // Points (x[i], y[i]) to out[i * stride].
    static void storePoints(PointD* out, int64_t stride, F64x2 x, F64x2 y) {
        _mm_storeu_pd(&out[0].x, _mm_unpacklo_pd(x.v, y.v));
        _mm_storeu_pd(&out[stride].x, _mm_unpackhi_pd(x.v, y.v));
    }
    // Columns c and c + 1 of the rows rows[i], one row per lane (rows need
    // no alignment).
    static void loadColumns(const double* const* rows, int c, F64x2& a, F64x2& b) {
        const __m128d r0 = _mm_loadu_pd(rows[0] + c), r1 = _mm_loadu_pd(rows[1] + c);
        a.v = _mm_unpacklo_pd(r0, r1);
        b.v = _mm_unpackhi_pd(r0, r1);
    }
};
#endif

#if defined(VQB_LANES_SIMD128)
// Two doubles in a WebAssembly v128. The arithmetic, square root, floor and
// compares are the IEEE operations f64.add .. f64.floor, f64.lt .. f64.eq
// lane by lane (compares ordered: false with a NaN, as SSE2's); min and max
// are the pseudo-minimum pmin(b, a) = a < b ? a : b, SSE2's minpd and the
// scalar code's a < 1 ? a : 1 (f64x2.min would prefer a NaN and order -0
// below +0). Lanes that hold a NaN are never stored as results: the kernels
// either send their vector through the scalar loop or watch the angle and
// make the NaN canonical after the loop, as on SSE2.
struct F64x2 {
    static constexpr int kWidth = 2;
    v128_t v;
    using Mask = v128_t;  // all ones in a lane where true

    static F64x2 set1(double a) { return {wasm_f64x2_splat(a)}; }
    static F64x2 iota(double first) { return {wasm_f64x2_make(first, first + 1)}; }
    static F64x2 load(const double* p) { return {wasm_v128_load(p)}; }
    void store(double* p) const { wasm_v128_store(p, v); }
    static F64x2 loadStrided(const double* p, int64_t stride) {
        return {wasm_f64x2_make(p[0], p[stride])};
    }
    double lane(int i) const {
        return i == 0 ? wasm_f64x2_extract_lane(v, 0) : wasm_f64x2_extract_lane(v, 1);
    }
    friend F64x2 operator+(F64x2 a, F64x2 b) { return {wasm_f64x2_add(a.v, b.v)}; }
    friend F64x2 operator-(F64x2 a, F64x2 b) { return {wasm_f64x2_sub(a.v, b.v)}; }
    friend F64x2 operator*(F64x2 a, F64x2 b) { return {wasm_f64x2_mul(a.v, b.v)}; }
    friend F64x2 operator/(F64x2 a, F64x2 b) { return {wasm_f64x2_div(a.v, b.v)}; }
    static F64x2 sqrt(F64x2 a) { return {wasm_f64x2_sqrt(a.v)}; }
    static F64x2 min(F64x2 a, F64x2 b) { return {wasm_f64x2_pmin(b.v, a.v)}; }
    static F64x2 max(F64x2 a, F64x2 b) { return {wasm_f64x2_pmax(b.v, a.v)}; }
    static F64x2 abs(F64x2 a) { return {wasm_f64x2_abs(a.v)}; }
    static F64x2 xorBits(F64x2 a, F64x2 b) { return {wasm_v128_xor(a.v, b.v)}; }
    static F64x2 andBits(F64x2 a, F64x2 b) { return {wasm_v128_and(a.v, b.v)}; }
    static Mask lt(F64x2 a, F64x2 b) { return wasm_f64x2_lt(a.v, b.v); }
    static Mask le(F64x2 a, F64x2 b) { return wasm_f64x2_le(a.v, b.v); }
    static Mask eq(F64x2 a, F64x2 b) { return wasm_f64x2_eq(a.v, b.v); }
    static Mask both(Mask a, Mask b) { return wasm_v128_and(a, b); }
    static Mask either(Mask a, Mask b) { return wasm_v128_or(a, b); }
    static bool all(Mask m) { return wasm_i64x2_all_true(m); }
    static bool none(Mask m) { return !wasm_v128_any_true(m); }
    static F64x2 select(Mask m, F64x2 ifTrue, F64x2 ifFalse) {
        return {wasm_v128_bitselect(ifTrue.v, ifFalse.v, m)};
    }
    static F64x2 shiftBitsLeft(F64x2 a, int n) {
        return {wasm_i64x2_shl(a.v, static_cast<uint32_t>(n))};
    }
    static F64x2 shiftBitsRight(F64x2 a, int n) {
        return {wasm_u64x2_shr(a.v, static_cast<uint32_t>(n))};
    }
    // The bits as a negative 64-bit integer (one signed compare; an
    // arithmetic 64-bit shift has no single x86 instruction to run as).
    static Mask topBit(F64x2 a) { return wasm_i64x2_lt(a.v, wasm_i64x2_splat(0)); }
    uint32_t lowBits(int i) const {
        return static_cast<uint32_t>(i == 0 ? wasm_i64x2_extract_lane(v, 0)
                                            : wasm_i64x2_extract_lane(v, 1));
    }
    // f64x2.floor: roundToIntegralTowardNegative, std::floor's value, the
    // sign of zero included.
    static F64x2 floor(F64x2 a) { return {wasm_f64x2_floor(a.v)}; }
    static void storePoints(PointD* out, int64_t stride, F64x2 x, F64x2 y) {
        wasm_v128_store(&out[0].x, wasm_i64x2_shuffle(x.v, y.v, 0, 2));
        wasm_v128_store(&out[stride].x, wasm_i64x2_shuffle(x.v, y.v, 1, 3));
    }
    static void loadColumns(const double* const* rows, int c, F64x2& a, F64x2& b) {
        const v128_t r0 = wasm_v128_load(rows[0] + c), r1 = wasm_v128_load(rows[1] + c);
        a.v = wasm_i64x2_shuffle(r0, r1, 0, 2);
        b.v = wasm_i64x2_shuffle(r0, r1, 1, 3);
    }
};
#endif

// Two vectors of V side by side as one of twice the lanes: the same
// operations on each half, so the same bits, with two independent chains of
// operations for the CPU to overlap (the SSE2 kernel runs F64x2 so).
template <class V>
struct Pair {
    static constexpr int kWidth = 2 * V::kWidth;
    V lo, hi;
    struct Mask {
        typename V::Mask lo, hi;
    };

    static Pair set1(double a) { return {V::set1(a), V::set1(a)}; }
    static Pair iota(double first) { return {V::iota(first), V::iota(first + V::kWidth)}; }
    static Pair load(const double* p) { return {V::load(p), V::load(p + V::kWidth)}; }
    void store(double* p) const {
        lo.store(p);
        hi.store(p + V::kWidth);
    }
    static Pair loadStrided(const double* p, int64_t stride) {
        return {V::loadStrided(p, stride), V::loadStrided(p + V::kWidth * stride, stride)};
    }
    friend Pair operator+(Pair a, Pair b) { return {a.lo + b.lo, a.hi + b.hi}; }
    friend Pair operator-(Pair a, Pair b) { return {a.lo - b.lo, a.hi - b.hi}; }
    friend Pair operator*(Pair a, Pair b) { return {a.lo * b.lo, a.hi * b.hi}; }
    friend Pair operator/(Pair a, Pair b) { return {a.lo / b.lo, a.hi / b.hi}; }
    static Pair sqrt(Pair a) { return {V::sqrt(a.lo), V::sqrt(a.hi)}; }
    static Pair min(Pair a, Pair b) { return {V::min(a.lo, b.lo), V::min(a.hi, b.hi)}; }
    static Pair max(Pair a, Pair b) { return {V::max(a.lo, b.lo), V::max(a.hi, b.hi)}; }
    static Pair abs(Pair a) { return {V::abs(a.lo), V::abs(a.hi)}; }
    static Pair xorBits(Pair a, Pair b) { return {V::xorBits(a.lo, b.lo), V::xorBits(a.hi, b.hi)}; }
    static Pair andBits(Pair a, Pair b) { return {V::andBits(a.lo, b.lo), V::andBits(a.hi, b.hi)}; }
    static Mask lt(Pair a, Pair b) { return {V::lt(a.lo, b.lo), V::lt(a.hi, b.hi)}; }
    static Mask le(Pair a, Pair b) { return {V::le(a.lo, b.lo), V::le(a.hi, b.hi)}; }
    static Mask eq(Pair a, Pair b) { return {V::eq(a.lo, b.lo), V::eq(a.hi, b.hi)}; }
    static Mask both(Mask a, Mask b) { return {V::both(a.lo, b.lo), V::both(a.hi, b.hi)}; }
    static Mask either(Mask a, Mask b) { return {V::either(a.lo, b.lo), V::either(a.hi, b.hi)}; }
    static bool all(Mask m) { return V::all(V::both(m.lo, m.hi)); }
    static bool none(Mask m) { return V::none(V::either(m.lo, m.hi)); }
    static Pair select(Mask m, Pair ifTrue, Pair ifFalse) {
        return {V::select(m.lo, ifTrue.lo, ifFalse.lo), V::select(m.hi, ifTrue.hi, ifFalse.hi)};
    }
    static Pair shiftBitsLeft(Pair a, int n) {
        return {V::shiftBitsLeft(a.lo, n), V::shiftBitsLeft(a.hi, n)};
    }
    static Pair shiftBitsRight(Pair a, int n) {
        return {V::shiftBitsRight(a.lo, n), V::shiftBitsRight(a.hi, n)};
    }
    static Mask topBit(Pair a) { return {V::topBit(a.lo), V::topBit(a.hi)}; }
    uint32_t lowBits(int i) const {
        return i < V::kWidth ? lo.lowBits(i) : hi.lowBits(i - V::kWidth);
    }
    static Pair floor(Pair a) { return {V::floor(a.lo), V::floor(a.hi)}; }
    static void storePoints(PointD* out, int64_t stride, Pair x, Pair y) {
        V::storePoints(out, stride, x.lo, y.lo);
        V::storePoints(out + V::kWidth * stride, stride, x.hi, y.hi);
    }
    static void loadColumns(const double* const* rows, int c, Pair& a, Pair& b) {
        V::loadColumns(rows, c, a.lo, b.lo);
        V::loadColumns(rows + V::kWidth, c, a.hi, b.hi);
    }
};

#if defined(__AVX2__)
struct F64x4 {
    static constexpr int kWidth = 4;
    __m256d v;
    using Mask = __m256d;

    static F64x4 set1(double a) { return {_mm256_set1_pd(a)}; }
    static F64x4 iota(double first) {
        return {_mm256_add_pd(_mm256_set1_pd(first), _mm256_set_pd(3, 2, 1, 0))};
    }
    static F64x4 load(const double* p) { return {_mm256_loadu_pd(p)}; }
    void store(double* p) const { _mm256_storeu_pd(p, v); }
    static F64x4 loadStrided(const double* p, int64_t stride) {
        return {_mm256_set_pd(p[3 * stride], p[2 * stride], p[stride], p[0])};
    }
    double lane(int i) const {
        alignas(32) double out[4];
        _mm256_store_pd(out, v);
        return out[i];
    }
    friend F64x4 operator+(F64x4 a, F64x4 b) { return {_mm256_add_pd(a.v, b.v)}; }
    friend F64x4 operator-(F64x4 a, F64x4 b) { return {_mm256_sub_pd(a.v, b.v)}; }
    friend F64x4 operator*(F64x4 a, F64x4 b) { return {_mm256_mul_pd(a.v, b.v)}; }
    friend F64x4 operator/(F64x4 a, F64x4 b) { return {_mm256_div_pd(a.v, b.v)}; }
    static F64x4 sqrt(F64x4 a) { return {_mm256_sqrt_pd(a.v)}; }
    static F64x4 min(F64x4 a, F64x4 b) { return {_mm256_min_pd(a.v, b.v)}; }
    static F64x4 max(F64x4 a, F64x4 b) { return {_mm256_max_pd(a.v, b.v)}; }
    static F64x4 abs(F64x4 a) { return {_mm256_andnot_pd(_mm256_set1_pd(-0.0), a.v)}; }
    static F64x4 xorBits(F64x4 a, F64x4 b) { return {_mm256_xor_pd(a.v, b.v)}; }
    static F64x4 andBits(F64x4 a, F64x4 b) { return {_mm256_and_pd(a.v, b.v)}; }
    static Mask lt(F64x4 a, F64x4 b) { return _mm256_cmp_pd(a.v, b.v, _CMP_LT_OQ); }
    static Mask le(F64x4 a, F64x4 b) { return _mm256_cmp_pd(a.v, b.v, _CMP_LE_OQ); }
    static Mask eq(F64x4 a, F64x4 b) { return _mm256_cmp_pd(a.v, b.v, _CMP_EQ_OQ); }
    static Mask both(Mask a, Mask b) { return _mm256_and_pd(a, b); }
    static Mask either(Mask a, Mask b) { return _mm256_or_pd(a, b); }
    static bool all(Mask m) { return _mm256_movemask_pd(m) == 15; }
    static bool none(Mask m) { return _mm256_movemask_pd(m) == 0; }
    static F64x4 select(Mask m, F64x4 ifTrue, F64x4 ifFalse) {
        return {_mm256_blendv_pd(ifFalse.v, ifTrue.v, m)};
    }
    static F64x4 shiftBitsLeft(F64x4 a, int n) {
        return {_mm256_castsi256_pd(_mm256_sll_epi64(_mm256_castpd_si256(a.v), _mm_cvtsi32_si128(n)))};
    }
    static F64x4 shiftBitsRight(F64x4 a, int n) {
        return {_mm256_castsi256_pd(_mm256_srl_epi64(_mm256_castpd_si256(a.v), _mm_cvtsi32_si128(n)))};
    }
    // blendv reads only the sign bit: the bits themselves serve as the mask.
    static Mask topBit(F64x4 a) { return a.v; }
    uint32_t lowBits(int i) const {
        alignas(32) uint64_t out[4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(out), _mm256_castpd_si256(v));
        return static_cast<uint32_t>(out[i]);
    }
    static F64x4 floor(F64x4 a) { return {_mm256_round_pd(a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)}; }
    static void storePoints(PointD* out, int64_t stride, F64x4 x, F64x4 y) {
        const __m256d lo = _mm256_unpacklo_pd(x.v, y.v);  // points 0 and 2
        const __m256d hi = _mm256_unpackhi_pd(x.v, y.v);  // points 1 and 3
        _mm_storeu_pd(&out[0].x, _mm256_castpd256_pd128(lo));
        _mm_storeu_pd(&out[stride].x, _mm256_castpd256_pd128(hi));
        _mm_storeu_pd(&out[2 * stride].x, _mm256_extractf128_pd(lo, 1));
        _mm_storeu_pd(&out[3 * stride].x, _mm256_extractf128_pd(hi, 1));
    }
    static void loadColumns(const double* const* rows, int c, F64x4& a, F64x4& b) {
        const __m256d r02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(rows[0] + c)),
                                                 _mm_loadu_pd(rows[2] + c), 1);
        const __m256d r13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(rows[1] + c)),
                                                 _mm_loadu_pd(rows[3] + c), 1);
        a.v = _mm256_unpacklo_pd(r02, r13);
        b.v = _mm256_unpackhi_pd(r02, r13);
    }
};
#endif

#if defined(__AVX512F__)
struct F64x8 {
    static constexpr int kWidth = 8;
    __m512d v;
    using Mask = __mmask8;

    static F64x8 set1(double a) { return {_mm512_set1_pd(a)}; }
    static F64x8 iota(double first) {
        return {_mm512_add_pd(_mm512_set1_pd(first), _mm512_set_pd(7, 6, 5, 4, 3, 2, 1, 0))};
    }
    static F64x8 load(const double* p) { return {_mm512_loadu_pd(p)}; }
    void store(double* p) const { _mm512_storeu_pd(p, v); }
    static F64x8 loadStrided(const double* p, int64_t stride) {
        const __m512i idx = _mm512_mullo_epi64(_mm512_set_epi64(7, 6, 5, 4, 3, 2, 1, 0),
                                               _mm512_set1_epi64(stride));
        return {_mm512_i64gather_pd(idx, p, 8)};
    }
    double lane(int i) const {
        alignas(64) double out[8];
        _mm512_store_pd(out, v);
        return out[i];
    }
    friend F64x8 operator+(F64x8 a, F64x8 b) { return {_mm512_add_pd(a.v, b.v)}; }
    friend F64x8 operator-(F64x8 a, F64x8 b) { return {_mm512_sub_pd(a.v, b.v)}; }
    friend F64x8 operator*(F64x8 a, F64x8 b) { return {_mm512_mul_pd(a.v, b.v)}; }
    friend F64x8 operator/(F64x8 a, F64x8 b) { return {_mm512_div_pd(a.v, b.v)}; }
    static F64x8 sqrt(F64x8 a) { return {_mm512_sqrt_pd(a.v)}; }
    static F64x8 min(F64x8 a, F64x8 b) { return {_mm512_min_pd(a.v, b.v)}; }
    static F64x8 max(F64x8 a, F64x8 b) { return {_mm512_max_pd(a.v, b.v)}; }
    static F64x8 abs(F64x8 a) {
        return {_mm512_castsi512_pd(_mm512_and_epi64(_mm512_castpd_si512(a.v),
                                                     _mm512_set1_epi64(0x7fffffffffffffff)))};
    }
    static F64x8 xorBits(F64x8 a, F64x8 b) {
        return {_mm512_castsi512_pd(
            _mm512_xor_epi64(_mm512_castpd_si512(a.v), _mm512_castpd_si512(b.v)))};
    }
    static F64x8 andBits(F64x8 a, F64x8 b) {
        return {_mm512_castsi512_pd(
            _mm512_and_epi64(_mm512_castpd_si512(a.v), _mm512_castpd_si512(b.v)))};
    }
    static Mask lt(F64x8 a, F64x8 b) { return _mm512_cmp_pd_mask(a.v, b.v, _CMP_LT_OQ); }
    static Mask le(F64x8 a, F64x8 b) { return _mm512_cmp_pd_mask(a.v, b.v, _CMP_LE_OQ); }
    static Mask eq(F64x8 a, F64x8 b) { return _mm512_cmp_pd_mask(a.v, b.v, _CMP_EQ_OQ); }
    static Mask both(Mask a, Mask b) { return static_cast<Mask>(a & b); }
    static Mask either(Mask a, Mask b) { return static_cast<Mask>(a | b); }
    static bool all(Mask m) { return m == 0xff; }
    static bool none(Mask m) { return m == 0; }
    static F64x8 select(Mask m, F64x8 ifTrue, F64x8 ifFalse) {
        return {_mm512_mask_blend_pd(m, ifFalse.v, ifTrue.v)};
    }
    static F64x8 shiftBitsLeft(F64x8 a, int n) {
        return {_mm512_castsi512_pd(
            _mm512_sll_epi64(_mm512_castpd_si512(a.v), _mm_cvtsi32_si128(n)))};
    }
    static F64x8 shiftBitsRight(F64x8 a, int n) {
        return {_mm512_castsi512_pd(
            _mm512_srl_epi64(_mm512_castpd_si512(a.v), _mm_cvtsi32_si128(n)))};
    }
    static Mask topBit(F64x8 a) {
        const __m512i b = _mm512_castpd_si512(a.v);
        return _mm512_test_epi64_mask(b, _mm512_set1_epi64(static_cast<int64_t>(0x8000000000000000ull)));
    }
    uint32_t lowBits(int i) const {
        alignas(64) uint64_t out[8];
        _mm512_store_si512(out, _mm512_castpd_si512(v));
        return static_cast<uint32_t>(out[i]);
    }
    static F64x8 floor(F64x8 a) {
        return {_mm512_roundscale_pd(a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)};
    }
    static void storePoints(PointD* out, int64_t stride, F64x8 x, F64x8 y) {
        const __m512d lo = _mm512_unpacklo_pd(x.v, y.v);  // points 0, 2, 4, 6
        const __m512d hi = _mm512_unpackhi_pd(x.v, y.v);  // points 1, 3, 5, 7
        _mm_storeu_pd(&out[0].x, _mm512_castpd512_pd128(lo));
        _mm_storeu_pd(&out[stride].x, _mm512_castpd512_pd128(hi));
        _mm_storeu_pd(&out[2 * stride].x, _mm512_extractf64x2_pd(lo, 1));
        _mm_storeu_pd(&out[3 * stride].x, _mm512_extractf64x2_pd(hi, 1));
        _mm_storeu_pd(&out[4 * stride].x, _mm512_extractf64x2_pd(lo, 2));
        _mm_storeu_pd(&out[5 * stride].x, _mm512_extractf64x2_pd(hi, 2));
        _mm_storeu_pd(&out[6 * stride].x, _mm512_extractf64x2_pd(lo, 3));
        _mm_storeu_pd(&out[7 * stride].x, _mm512_extractf64x2_pd(hi, 3));
    }
    static void loadColumns(const double* const* rows, int c, F64x8& a, F64x8& b) {
        auto quad = [&](int i0, int i1, int i2, int i3) {
            __m512d q = _mm512_castpd128_pd512(_mm_loadu_pd(rows[i0] + c));
            q = _mm512_insertf64x2(q, _mm_loadu_pd(rows[i1] + c), 1);
            q = _mm512_insertf64x2(q, _mm_loadu_pd(rows[i2] + c), 2);
            return _mm512_insertf64x2(q, _mm_loadu_pd(rows[i3] + c), 3);
        };
        const __m512d even = quad(0, 2, 4, 6), odd = quad(1, 3, 5, 7);
        a.v = _mm512_unpacklo_pd(even, odd);
        b.v = _mm512_unpackhi_pd(even, odd);
    }
};
#endif

}  // namespace
}  // namespace vqb

#endif
