// Correctly rounded sine, cosine and arc tangent.
//
// Each function first forms its result as a double-double hi + lo with a
// proven bound on its error, and returns RN(hi + lo) when both ends of the
// error interval round to the same double (the rounding is then the right
// one). Otherwise, about 5 times in 10^5 calls, it recomputes the result in a
// 352-bit fixed point whose error is below 2^-300, where that test always
// decides: the exact results of these functions at doubles are never closer
// than about 2^-120 (relative) to a midpoint between two doubles.
//
// The arc tangent tries a plain-double stage first (its own bound, about 1 call
// in 100 undecided), then the double-double one, then the fixed point.
//
// Only IEEE double + - * / (rounded to nearest) and integer arithmetic with
// 32 x 32 -> 64-bit products are used: no fused multiply-add, no long double,
// no 128-bit integers. The double-double steps rely on each operation being
// rounded once to 53 bits, so the file refuses to build where the compiler
// may keep wider intermediates or contract a * b + c. Where SSE2 is there,
// sinCos runs its two kernels in the two lanes of packed SSE2 operations,
// which round each lane as the scalar operation does: the same bits as the
// scalar code that the other builds (WebAssembly) run.
#include "trig.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
// Packed SSE2 doubles: GCC and clang say so with __SSE2__, MSVC with x64 or
// /arch:SSE2 on x86. Elsewhere sinCos forms its two kernels one at a time,
// the same operations on the same values.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#  define VQB_PACKED_SSE2 1
#  include <emmintrin.h>
#endif

#if defined(__FAST_MATH__)
#  error "trig.cpp needs IEEE double arithmetic: build without fast-math"
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#  error "trig.cpp needs each double operation rounded to double (SSE2 on 32-bit x86)"
#endif
#if defined(__clang__)
#  pragma STDC FP_CONTRACT OFF
#elif defined(_MSC_VER)
#  pragma fp_contract(off)
#endif
// GCC has no pragma for this; the library is built with -ffp-contract=off.

namespace vqb {
namespace {

// ---------------------------------------------------------------------------
// The exact path's fixed point: limb 0 holds the whole part, limbs 1 .. 11
// the fraction, most significant first (352 bits, one unit is 2^-352).

constexpr int kLimbs = 12;
constexpr int kFractionBits = 32 * (kLimbs - 1);
struct Fixed {
    uint32_t w[kLimbs];
};

#include "trig_tables.inc"

Fixed zeroFixed() {
    Fixed r{};
    for (int i = 0; i < kLimbs; ++i) r.w[i] = 0;
    return r;
}

Fixed wholeFixed(uint32_t v) {
    Fixed r = zeroFixed();
    r.w[0] = v;
    return r;
}

bool isZero(const Fixed& a) {
    for (int i = 0; i < kLimbs; ++i)
        if (a.w[i] != 0) return false;
    return true;
}

bool lessThan(const Fixed& a, const Fixed& b) {
    for (int i = 0; i < kLimbs; ++i)
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i];
    return false;
}

Fixed add(const Fixed& a, const Fixed& b) {
    Fixed r{};
    uint64_t carry = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
        const uint64_t s = uint64_t{a.w[i]} + b.w[i] + carry;
        r.w[i] = static_cast<uint32_t>(s);
        carry = s >> 32;
    }
    return r;
}

// a - b for a >= b.
Fixed sub(const Fixed& a, const Fixed& b) {
    Fixed r{};
    uint64_t borrow = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
        const uint64_t d = uint64_t{a.w[i]} - b.w[i] - borrow;
        r.w[i] = static_cast<uint32_t>(d);
        borrow = (d >> 32) & 1;
    }
    return r;
}

// a * b, truncated to 2^-352 (error below 12 units). Products sit in
// accumulators of their own limb: the low half at limb i + j, the high half
// one limb up; each accumulator takes at most 24 halves, far below 2^64.
Fixed mul(const Fixed& a, const Fixed& b) {
    uint64_t acc[kLimbs + 1] = {};
    for (int i = 0; i < kLimbs; ++i) {
        if (a.w[i] == 0) continue;
        for (int j = 0; j < kLimbs && i + j <= kLimbs; ++j) {
            const uint64_t p = uint64_t{a.w[i]} * b.w[j];
            acc[i + j] += p & 0xffffffffu;
            if (i + j >= 1) acc[i + j - 1] += p >> 32;
        }
    }
    for (int k = kLimbs; k >= 1; --k) {
        acc[k - 1] += acc[k] >> 32;
        acc[k] &= 0xffffffffu;
    }
    Fixed r{};
    for (int k = 0; k < kLimbs; ++k) r.w[k] = static_cast<uint32_t>(acc[k]);
    return r;
}

// a / d, truncated, for 0 < d < 2^32.
Fixed divSmall(const Fixed& a, uint32_t d) {
    Fixed r{};
    uint64_t rem = 0;
    for (int i = 0; i < kLimbs; ++i) {
        const uint64_t cur = (rem << 32) | a.w[i];
        r.w[i] = static_cast<uint32_t>(cur / d);
        rem = cur % d;
    }
    return r;
}

Fixed shiftRight(const Fixed& a, int bits) {
    Fixed r = zeroFixed();
    const int limbs = bits / 32, rest = bits % 32;
    for (int i = kLimbs - 1; i >= limbs; --i) {
        uint64_t v = uint64_t{a.w[i - limbs]} >> rest;
        if (rest != 0 && i - limbs - 1 >= 0) v |= uint64_t{a.w[i - limbs - 1]} << (32 - rest);
        r.w[i] = static_cast<uint32_t>(v);
    }
    return r;
}

// Bit b of the 384-bit integer the limbs form (b = 0 the unit 2^-352).
uint32_t bitAt(const Fixed& a, int b) {
    if (b < 0) return 0;
    return (a.w[kLimbs - 1 - b / 32] >> (b % 32)) & 1u;
}

bool anyBelow(const Fixed& a, int b) {  // any bit below bit b set
    for (int i = 0; i < b; ++i)
        if (bitAt(a, i)) return true;
    return false;
}

// A nonnegative double below 2^31, truncated to 2^-352.
Fixed fromDouble(double v) {
    Fixed r = zeroFixed();
    if (!(v > 0)) return r;
    int e = 0;
    const double m = std::frexp(v, &e);  // v = m 2^e, 1/2 <= m < 1
    const auto mant = static_cast<uint64_t>(std::ldexp(m, 53));
    const int low = e - 53 + kFractionBits;  // bit index of the mantissa's last bit
    for (int i = 0; i < 53; ++i) {
        const int b = low + i;
        if (b < 0 || ((mant >> i) & 1u) == 0) continue;
        r.w[kLimbs - 1 - b / 32] |= 1u << (b % 32);
    }
    return r;
}

// The double nearest to a (ties to even).
double roundToDouble(const Fixed& a) {
    int top = 32 * kLimbs - 1;
    while (top >= 0 && !bitAt(a, top)) --top;
    if (top < 0) return 0;
    uint64_t mant = 0;
    for (int i = 0; i < 53; ++i) mant = (mant << 1) | bitAt(a, top - i);
    const int last = top - 52;  // bit index of the mantissa's last bit
    const uint32_t half = bitAt(a, last - 1);
    if (half && (anyBelow(a, last - 1) || (mant & 1u))) ++mant;  // may reach 2^53: still exact
    return std::ldexp(static_cast<double>(mant), last - kFractionBits);
}

// The rounding of a value known to lie within err of a. Every error bound
// here is below 2^-300 and the results above 2^-80, so the two ends round
// alike unless the result sits within 2^-300 of a midpoint, which no double
// argument of these functions comes near; `decided` tells (the tests read it).
double roundWithin(const Fixed& a, const Fixed& err, bool* decided) {
    const Fixed low = lessThan(a, err) ? zeroFixed() : sub(a, err);
    const double v = roundToDouble(a);
    if (decided) *decided = roundToDouble(low) == v && roundToDouble(add(a, err)) == v;
    return v;
}

// 2^-330, the exact path's error bound (its steps lose a few hundred units
// of 2^-352 at most).
Fixed exactPathError() {
    Fixed r = zeroFixed();
    r.w[kLimbs - 1] = 1u << 22;
    return r;
}

// ---------------------------------------------------------------------------
// a * 2/pi * 2^shift for a finite double a > 0, modulo 2^32: out[0] the low
// 32 bits of the whole part, out[1 .. n-1] the fraction, truncated. Only the
// words of 2/pi that reach those limbs are read (Payne and Hanek), so the
// cost does not grow with a. Words beyond the table's 48 would be needed
// only for n > 14; its truncation costs below 2^-(32 (n + 1)).
//
// a must be normal (every caller's is at least 2^-27): its significand and
// exponent come straight from its bits, a = mant 2^(biased - 1075).
// Loops with constant trip counts written out in full (their indices then
// fold into constants).
#if defined(__clang__)
#  define VQB_UNROLL _Pragma("unroll")
#elif defined(__GNUC__)
#  define VQB_UNROLL _Pragma("GCC unroll 16")
#else
#  define VQB_UNROLL
#endif

template <int N>
void mulTwoOverPi(double a, int shift, uint32_t* out) {
    uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ffu);
    const uint64_t mant = (bits & 0xfffffffffffffu) | (uint64_t{1} << 52);
    const int E = biased - 1075 + shift;  // a 2^shift = mant 2^E
    const int q = (E >= 0) ? E / 32 : -((-E + 31) / 32);
    const int r = E - 32 * q;  // 0 <= r < 32
    // The mantissa shifted by r in three limbs (the upper part shifted in
    // two steps, so that r = 0 needs no shift by 64).
    const uint64_t upper = (mant >> 1) >> (31 - r);
    const uint32_t ml[3] = {static_cast<uint32_t>(mant << r), static_cast<uint32_t>(upper),
                            static_cast<uint32_t>(upper >> 32)};
    constexpr int kGuard = 2;
    constexpr int kWidth = N + kGuard;
    uint64_t acc[kWidth] = {};
    // Limb l of the shifted mantissa times word w = q - 1 + d of 2/pi has
    // weight 2^(32 (l - d)): output limb j = d - l. Words outside the table
    // are 0 (below it) or never reached (above it, for N <= 12). With d and
    // l fixed by the loops, the limb indices are constants: straight-line
    // code once unrolled.
    VQB_UNROLL
    for (int d = 0; d <= kWidth + 1; ++d) {
        const int w = q - 1 + d;
        const uint32_t word = (w >= 0 && w < 48) ? kTwoOverPi[w] : 0u;
        VQB_UNROLL
        for (int l = 0; l < 3; ++l) {
            const uint64_t p = uint64_t{ml[l]} * word;
            const int j = d - l;
            if (j >= 0 && j < kWidth) acc[j] += p & 0xffffffffu;
            if (j - 1 >= 0 && j - 1 < kWidth) acc[j - 1] += p >> 32;
        }
    }
    VQB_UNROLL
    for (int j = kWidth - 1; j >= 1; --j) {
        acc[j - 1] += acc[j] >> 32;
        acc[j] &= 0xffffffffu;
    }
    VQB_UNROLL
    for (int j = 0; j < N; ++j) out[j] = static_cast<uint32_t>(acc[j]);
}

// sin r and cos r for 0 <= r <= pi/4 by their Taylor series: positive and
// negative terms summed apart, each term within a unit of its true value.
void sinCosFixed(const Fixed& r, Fixed& s, Fixed& c) {
    const Fixed r2 = mul(r, r);
    Fixed sPos = r, sNeg = zeroFixed(), cPos = wholeFixed(1), cNeg = zeroFixed();
    Fixed sTerm = r, cTerm = wholeFixed(1);
    for (uint32_t k = 1; k < 100; ++k) {
        cTerm = divSmall(mul(cTerm, r2), (2 * k - 1) * (2 * k));
        sTerm = divSmall(mul(sTerm, r2), (2 * k) * (2 * k + 1));
        if (k & 1) {
            cNeg = add(cNeg, cTerm);
            sNeg = add(sNeg, sTerm);
        } else {
            cPos = add(cPos, cTerm);
            sPos = add(sPos, sTerm);
        }
        if (isZero(cTerm) && isZero(sTerm)) break;
    }
    s = sub(sPos, sNeg);
    c = sub(cPos, cNeg);
}

// The sine (cosine when `cosine`) of a finite x with |x| >= 2^-27.
double sinCosExact(double x, bool cosine, bool* decided) {
    const double a = std::fabs(x);
    uint32_t t[kLimbs];
    mulTwoOverPi<kLimbs>(a, 0, t);  // a 2/pi mod 2^32
    uint32_t quadrant = t[0] & 3u;
    Fixed f = zeroFixed();
    for (int i = 1; i < kLimbs; ++i) f.w[i] = t[i];
    bool negative = false;  // the reduced angle is -f pi/2
    if (f.w[1] & 0x80000000u) {
        f = sub(wholeFixed(1), f);
        quadrant += 1;
        negative = true;
    }
    const Fixed r = mul(f, kHalfPiFixed);
    Fixed s, c;
    sinCosFixed(r, s, c);
    // sin(theta + n pi/2) is sin, cos, -sin, -cos of theta for n = 0 .. 3.
    const uint32_t n = (quadrant + (cosine ? 1u : 0u)) & 3u;
    bool flip = (n & 2u) != 0;
    const Fixed& value = (n & 1u) ? c : s;
    if (!(n & 1u) && negative) flip = !flip;
    if (!cosine && x < 0) flip = !flip;
    const double v = roundWithin(value, exactPathError(), decided);
    return flip ? -v : v;
}

// 1/d for 1 <= d <= 2 by Newton's iteration z = z (2 - d z) from the double
// reciprocal: 2^-52, 2^-104, 2^-208, then the fixed point's own limit.
Fixed reciprocal(const Fixed& d) {
    Fixed z = fromDouble(1 / roundToDouble(d));
    const Fixed two = wholeFixed(2);
    for (int i = 0; i < 4; ++i) z = mul(z, sub(two, mul(d, z)));
    return z;
}

// The arc tangent of a finite x with 2^-27 <= |x| < 2^53.
double atanExact(double x, bool* decided) {
    const double a = std::fabs(x);
    const bool inverted = a > 1;  // atan a = pi/2 - atan(1/a)
    Fixed t;
    if (!inverted) {
        t = fromDouble(a);
    } else {
        int e = 0;
        const double m = std::frexp(a, &e);  // a = m 2^e, 1 <= 2m < 2, e >= 1
        t = shiftRight(reciprocal(fromDouble(2 * m)), e - 1);
    }
    // atan t = atan c + atan((t - c) / (1 + t c)) with c = j/16 nearest t.
    const uint32_t sixteenths = (t.w[0] << 4) | (t.w[1] >> 28);
    const uint32_t j = sixteenths + ((t.w[1] >> 27) & 1u);
    const Fixed cj = (j == 16) ? wholeFixed(1) : [&] {
        Fixed v = zeroFixed();
        v.w[1] = j << 28;
        return v;
    }();
    const bool below = lessThan(t, cj);
    const Fixed num = below ? sub(cj, t) : sub(t, cj);
    const Fixed den = add(wholeFixed(1), mul(t, cj));
    const Fixed u = mul(num, reciprocal(den));  // 0 <= u <= 1/32
    const Fixed u2 = mul(u, u);
    Fixed pos = u, neg = zeroFixed(), power = u;
    for (uint32_t k = 1; k < 200; ++k) {
        power = mul(power, u2);
        const Fixed term = divSmall(power, 2 * k + 1);
        if (k & 1) {
            neg = add(neg, term);
        } else {
            pos = add(pos, term);
        }
        if (isZero(term)) break;
    }
    const Fixed atanU = sub(pos, neg);
    Fixed value = below ? sub(kAtanSixteenths[j], atanU) : add(kAtanSixteenths[j], atanU);
    if (inverted) value = sub(kHalfPiFixed, value);
    const double v = roundWithin(value, exactPathError(), decided);
    return x < 0 ? -v : v;
}

// ---------------------------------------------------------------------------
// Double-double arithmetic (Dekker, Knuth): exact under rounding to nearest
// as long as nothing overflows; every operand below is far from 2^996.

struct DD {
    double hi, lo;
};

inline DD twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// |a| >= |b| or a = 0.
inline DD fastTwoSum(double a, double b) {
    const double s = a + b;
    const double e = b - (s - a);
    return {s, e};
}

inline void split(double a, double& hi, double& lo) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

inline DD twoProd(double a, double b) {
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    const double p = a * b;
    const double e = (((ah * bh - p) + ah * bl) + al * bh) + al * bl;
    return {p, e};
}

// RN(r.hi + r.lo) when every value within err of it rounds the same; the
// caller takes the exact path when this returns false.
inline bool roundsAlike(DD r, double err, double& out) {
    const double down = r.hi + (r.lo - err);
    const double up = r.hi + (r.lo + err);
    out = down;
    return down == up;
}

// ---------------------------------------------------------------------------
// Sine and cosine: |x| = k pi/1024 + y with |y| <= pi/2048 (a little more
// when the rounding of k is off by one), as a double-double with an error
// bound dy. Then with theta = (k mod 512) pi/1024 from the table and the
// quadrant (k div 512) mod 4,
//   sin(theta + y) = S cos y + C sin y,   cos(theta + y) = C cos y - S sin y.

struct Reduced {
    uint32_t k;  // modulo 2048 is what is read
    double yh, yl;
    double dy;  // |y - (yh + yl)| <= dy
};

// Below this, k < 2^21 and the products k * kStep1..4 are exact.
constexpr double kCodyWaiteLimit = 6000.0;
// Below this, k < 2^25 and the products k * kMedium1..3 are exact.
constexpr double kMediumLimit = 1e5;

#if defined(_MSC_VER) && !defined(__clang__)
#  define VQB_NOINLINE __declspec(noinline)
#else
#  define VQB_NOINLINE __attribute__((noinline))
#endif
#if defined(_MSC_VER) && !defined(__clang__)
#  define VQB_ALWAYS_INLINE __forceinline
#else
#  define VQB_ALWAYS_INLINE inline __attribute__((always_inline))
#endif

Reduced reduceHuge(double a);

// Inlined into its callers for moderate arguments; huge ones go out of line.
inline Reduced reduce(double a) {
    Reduced r{};
    if (a < kCodyWaiteLimit) {
        // Round to the nearest integer by the 1.5 * 2^52 shift: exact here.
        const double kd = (a * kStepsPerRadian + 0x1.8p52) - 0x1.8p52;
        // a - k kStep1 is exact (Sterbenz) and so are the products with the
        // 32-bit pieces.
        const double r1 = a - kd * kStep1;
        r.k = static_cast<uint32_t>(kd);
        if ((r.k & 511u) != 0) {
            // Away from row 0 every result is above 2^-10.4 in magnitude, so
            // y is needed only to 2^-107 absolute: the pieces' remainder
            // k 2^-131, the rounding of k kStepShort3 and of the low part
            // (2^-109 each) stay below that.
            // Renormalized: the kernel leaves out (cos y - 1) yl, which is
            // negligible only while |yl| is within half an ulp of yh.
            const DD s = twoSum(r1, -(kd * kStep2));
            const DD y = twoSum(s.hi, s.lo - kd * kStepShort3);
            r.yh = y.hi;
            r.yl = y.lo;
            r.dy = 0x1p-107;
            return r;
        }
        // Row 0, where the sine of y is the result itself: y to 2^-104 of
        // itself. The sums are exact two-sums until the tail of three tiny
        // terms.
        const DD s1 = twoSum(r1, -(kd * kStep2));
        const DD s2 = twoSum(s1.lo, -(kd * kStep3));
        const double tail = (s2.lo - kd * kStep4) - kd * kStep5;
        const DD h = twoSum(s1.hi, s2.hi);
        const DD y = twoSum(h.hi, h.lo + tail);
        r.yh = y.hi;
        r.yl = y.lo;
        // The last sum's rounding, the tail's and pi/1024's own remainder.
        r.dy = std::fabs(y.hi) * 0x1p-104 + kd * 0x1p-150;
        return r;
    }
    if (a < kMediumLimit) {
        // k < 2^25: the products with the 28-bit pieces kMedium1 .. 3 are
        // exact, a - k kMedium1 is exact (Sterbenz) and the two sums after
        // it are exact two-sums. The tail (three rounded operations on terms
        // below 2^-61, and k kMedium4, whose piece is pi/1024's remainder
        // rounded: k 2^-148) is off by below 2^-112, within the 2^-107 the
        // rows away from row 0 need (see above). k may be one off the nearest
        // where a 1024/pi lies within 2^-28 of a half: |y| <= pi/2048
        // (1 + 2^-27), which moves the Taylor tails by a factor below
        // 1 + 2^-24. Row 0 takes the long way.
        const double kd = (a * kStepsPerRadian + 0x1.8p52) - 0x1.8p52;
        r.k = static_cast<uint32_t>(kd);
        if ((r.k & 511u) != 0) {
            const double r1 = a - kd * kMedium1;
            const DD s = twoSum(r1, -(kd * kMedium2));
            const DD u = twoSum(s.hi, -(kd * kMedium3));
            const double tail = (s.lo + u.lo) - kd * kMedium4;
            const DD y = twoSum(u.hi, tail);
            r.yh = y.hi;
            r.yl = y.lo;
            r.dy = 0x1p-107;
            return r;
        }
    }
    return reduceHuge(a);
}

// The number of leading zero bits of x != 0.
inline int leadingZeros(uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_clzll(x);
#else
    int n = 0;
    for (uint64_t top = uint64_t{1} << 63; (x & top) == 0; top >>= 1) ++n;
    return n;
#endif
}

// 2^-e for 0 <= e < 1023, from its bits.
inline double powerOfTwoBelow(int e) {
    const uint64_t bits = static_cast<uint64_t>(1023 - e) << 52;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

VQB_NOINLINE Reduced reduceHuge(double a) {
    Reduced r{};
    // Huge arguments: a 1024/pi modulo 2^32 with 224 bits of fraction.
    uint32_t t[8];
    mulTwoOverPi<8>(a, 9, t);
    uint32_t k = t[0];
    bool negative = false;
    if (t[1] & 0x80000000u) {
        // Round up: the fraction becomes 1 - f, negated.
        ++k;
        negative = true;
        uint64_t borrow = 0;
        for (int i = 7; i >= 1; --i) {
            const uint64_t d = uint64_t{0} - t[i] - borrow;
            t[i] = static_cast<uint32_t>(d);
            borrow = (d >> 32) & 1;
        }
    }
    // The fraction f (below 1/2) as a double-double: its 224 bits in 64-bit
    // words, shifted up to a leading 1, the first 53 bits as hi and the next
    // 53 as lo, both scaled by the exact power of two of the shift. lo is
    // below an ulp of hi, and what is left out below 2^-105 of f. f is never
    // 0: no double lies that close to a multiple of pi/1024.
    uint64_t w[4] = {(uint64_t{t[1]} << 32) | t[2], (uint64_t{t[3]} << 32) | t[4],
                     (uint64_t{t[5]} << 32) | t[6], uint64_t{t[7]} << 32};
    int skipped = 0;
    while (skipped < 3 && w[0] == 0) {  // words of zeros: almost never
        w[0] = w[1];
        w[1] = w[2];
        w[2] = w[3];
        w[3] = 0;
        ++skipped;
    }
    DD f{0, 0};
    if (w[0] != 0) {
        const int s = leadingZeros(w[0]);
        // Shifted left by s; (x >> 1) >> (63 - s) is x >> (64 - s), also for s = 0.
        const uint64_t m0 = (w[0] << s) | ((w[1] >> 1) >> (63 - s));
        const uint64_t m1 = (w[1] << s) | ((w[2] >> 1) >> (63 - s));
        const double scale = powerOfTwoBelow(64 * skipped + s);
        // Below 2^53, so converted exactly, as signed (an inline conversion
        // on 32-bit x86 too).
        const auto hiBits = static_cast<int64_t>(m0 >> 11);
        const auto loBits = static_cast<int64_t>(((m0 & 0x7ffu) << 42) | (m1 >> 22));
        const double hi = static_cast<double>(hiBits) * 0x1p-53;
        const double lo = static_cast<double>(loBits) * 0x1p-106;
        f = {hi * scale, lo * scale};
    }
    DD p = twoProd(f.hi, kStepHi);
    p.lo = p.lo + (f.hi * kStepLo + f.lo * kStepHi);
    const DD y = fastTwoSum(p.hi, p.lo);
    r.k = k;
    r.yh = negative ? -y.hi : y.hi;
    r.yl = negative ? -y.lo : y.lo;
    // The fraction's truncations (at 2^-224 of a step, and below 2^-105 of
    // itself) and the product's roundings.
    r.dy = std::fabs(y.hi) * 0x1p-100 + 0x1p-220;
    return r;
}

// Taylor coefficients (trig.hpp); for |y| <= pi/2048 (1 + 2^-40) the first
// omitted terms are below 2^-89 of the result.
using trig_internal::kC2;
using trig_internal::kC4;
using trig_internal::kC6;
using trig_internal::kS3;
using trig_internal::kS5;
using trig_internal::kS7;

// A cos y + B sin y for a table row: A and B are a row's sine and cosine
// (or its cosine and minus its sine). cos y - 1 and sin y / y - 1 are small
// (below 2^-19.7 and 2^-21.3) and are formed in doubles; the two leading
// terms A and B yh in double-double.
//
// Error, relative to the result R, where |A| <= 2 |R| and |B y| <= |R| for
// every row (the row nearest a zero of the result is the one with A = 0):
//   cos y - 1 within 4 * 2^-53 of itself, times A:      2^-69.7
//   the product A (cos y - 1) rounded:                   2^-71.7
//   B y (sin y / y - 1) within 6 * 2^-53 of itself:      2^-71.7
//   the last addition of the low part:                   2^-71.5
//   (cos y - 1) yl left out:                             2^-72.7
//   the other additions, the table, the Taylor tails:    below 2^-74
// in all below 2^-68.8 |R|; kSinCosError takes 2^-68. These need yl within
// half an ulp of yh: every reduction returns y renormalized. Measured against
// MPFR over 10^7 arguments the largest error is 2^-69.9.
using trig_internal::kSinCosError;

// B yh exactly, with B's halves from the table.
inline DD twoProdSplit(double b, double bh, double bl, double y) {
    double yh, yl;
    split(y, yh, yl);
    const double p = b * y;
    const double e = (((bh * yh - p) + bh * yl) + bl * yh) + bl * yl;
    return {p, e};
}

inline DD sinCosKernel(double Ah, double Al, double Bh, double Bl, double Bhh, double Bhl,
                       double yh, double yl) {
    const double y2 = yh * yh;
    const double cy = y2 * (kC2 + y2 * (kC4 + y2 * kC6)) - yh * yl;  // cos y - 1
    const double st = y2 * (kS3 + y2 * (kS5 + y2 * kS7));            // sin y / y - 1
    const DD p = twoProdSplit(Bh, Bhh, Bhl, yh);
    const DD s = fastTwoSum(Ah, p.hi);  // |A| >= |B y| for every row
    const double lo = (((((Al + Bl * yh) + Bh * yl) + p.lo) + s.lo) + Bh * (yh * st)) + Ah * cy;
    return fastTwoSum(s.hi, lo);
}

constexpr double kSigns[2] = {1.0, -1.0};

// sin(theta + y) (odd = 0) or cos(theta + y) (odd = 1) for row j: the row's
// (S, C) or (C, -S) as A and B. Selected by index, not by branch: which one
// an argument needs is as good as random.
inline DD rowKernel(const double* row, uint32_t odd, double yh, double yl) {
    const double sign = kSigns[odd];
    return sinCosKernel(row[2 * odd], row[2 * odd + 1], sign * row[2 - 2 * odd],
                        sign * row[3 - 2 * odd], sign * row[6 - 2 * odd], sign * row[7 - 2 * odd],
                        yh, yl);
}

// The result's sign: quadrants 2 and 3 negate, and so does a negative x for
// the sine (odd function).
inline double signOf(uint32_t n, bool negate) {
    return kSigns[((n >> 1) ^ (negate ? 1u : 0u)) & 1u];
}

// The derivative is at most 1 in magnitude, so y's error adds as it is.
inline bool decide(DD v, const Reduced& r, double sign, double& result) {
    double out;
    if (!roundsAlike(v, std::fabs(v.hi) * kSinCosError + r.dy, out)) return false;
    result = sign * out;
    return true;
}

// 0 for the sine, 1 for the cosine: cos x = sin(x + pi/2). False when the
// double-double cannot decide the rounding.
VQB_ALWAYS_INLINE bool sinCosFast(double x, uint32_t quarterTurns, double& result) {
    const Reduced r = reduce(std::fabs(x));
    const uint32_t n = ((r.k >> 9) + quarterTurns) & 3u;
    const DD v = rowKernel(kSinCos[r.k & 511u], n & 1u, r.yh, r.yl);
    return decide(v, r, signOf(n, quarterTurns == 0 && x < 0), result);
}

#if defined(VQB_PACKED_SSE2)
// rowKernel for odd = 0 in the low lane and odd = 1 in the high lane, with
// packed SSE2 operations: each lane is rounded as the scalar operation would
// be, so the lanes hold the bits of the two scalar calls, in about half the
// instructions. The terms shared by the two (y^2, cos y - 1, y sin y / y - 1
// and y's halves) are formed once, as rowKernel forms them.
inline void rowKernel2(const double* row, double yh, double yl, __m128d& hi, __m128d& lo) {
    // y^2 and y's halves in both lanes; cos y - 1 (low lane) and
    // sin y / y - 1 (high lane) as one pair of polynomials.
    const __m128d Y = _mm_set1_pd(yh), Yl = _mm_set1_pd(yl);
    const __m128d Y2 = _mm_mul_pd(Y, Y);
    const __m128d poly = _mm_mul_pd(
        Y2, _mm_add_pd(_mm_set_pd(kS3, kC2),
                       _mm_mul_pd(Y2, _mm_add_pd(_mm_set_pd(kS5, kC4),
                                                 _mm_mul_pd(Y2, _mm_set_pd(kS7, kC6))))));
    const __m128d cyPair = _mm_sub_pd(poly, _mm_mul_pd(Y, Yl));
    const __m128d Cy = _mm_unpacklo_pd(cyPair, cyPair);              // cos y - 1
    const __m128d Yst = _mm_mul_pd(Y, _mm_unpackhi_pd(poly, poly));  // y (sin y / y - 1)
    const __m128d Ycut = _mm_mul_pd(_mm_set1_pd(134217729.0), Y);    // split(yh)
    const __m128d Yh = _mm_sub_pd(Ycut, _mm_sub_pd(Ycut, Y));
    const __m128d Ylo = _mm_sub_pd(Y, Yh);
    // A = (S, C), B = (C, -S) and the halves of B's high part likewise.
    const __m128d negHigh = _mm_set_pd(-0.0, 0.0);
    const __m128d v01 = _mm_load_pd(row), v23 = _mm_load_pd(row + 2);
    const __m128d v45 = _mm_load_pd(row + 4), v67 = _mm_load_pd(row + 6);
    const __m128d A = _mm_unpacklo_pd(v01, v23), Al = _mm_unpackhi_pd(v01, v23);
    const __m128d Bh = _mm_xor_pd(_mm_unpacklo_pd(v23, v01), negHigh);
    const __m128d Bl = _mm_xor_pd(_mm_unpackhi_pd(v23, v01), negHigh);
    const __m128d Bhh = _mm_xor_pd(_mm_unpacklo_pd(v67, v45), negHigh);
    const __m128d Bhl = _mm_xor_pd(_mm_unpackhi_pd(v67, v45), negHigh);
    // twoProdSplit(B, Bhh, Bhl, yh)
    const __m128d p = _mm_mul_pd(Bh, Y);
    const __m128d e =
        _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_sub_pd(_mm_mul_pd(Bhh, Yh), p), _mm_mul_pd(Bhh, Ylo)),
                              _mm_mul_pd(Bhl, Yh)),
                   _mm_mul_pd(Bhl, Ylo));
    // fastTwoSum(A, p)
    const __m128d sh = _mm_add_pd(A, p);
    const __m128d sl = _mm_sub_pd(p, _mm_sub_pd(sh, A));
    __m128d l = _mm_add_pd(Al, _mm_mul_pd(Bl, Y));
    l = _mm_add_pd(l, _mm_mul_pd(Bh, Yl));
    l = _mm_add_pd(l, e);
    l = _mm_add_pd(l, sl);
    l = _mm_add_pd(l, _mm_mul_pd(Bh, Yst));
    l = _mm_add_pd(l, _mm_mul_pd(A, Cy));
    // fastTwoSum(sh, l)
    hi = _mm_add_pd(sh, l);
    lo = _mm_sub_pd(l, _mm_sub_pd(hi, sh));
}
#endif

// Both from one reduction; each decided on its own.
void sinAndCosFast(double x, double& s, double& c, bool& sDone, bool& cDone) {
    const Reduced r = reduce(std::fabs(x));
    const uint32_t n = (r.k >> 9) & 3u;
    const double* row = kSinCos[r.k & 511u];
#if defined(VQB_PACKED_SSE2)
    // decide() for both lanes at once.
    __m128d hi, lo;
    rowKernel2(row, r.yh, r.yl, hi, lo);
    const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), hi);  // |hi|, lane by lane
    const __m128d err =
        _mm_add_pd(_mm_mul_pd(magnitude, _mm_set1_pd(kSinCosError)), _mm_set1_pd(r.dy));
    const __m128d down = _mm_add_pd(hi, _mm_sub_pd(lo, err));
    const __m128d up = _mm_add_pd(hi, _mm_add_pd(lo, err));
    const int alike = _mm_movemask_pd(_mm_cmpeq_pd(down, up));
    alignas(16) double out[2];
    _mm_store_pd(out, down);
    const uint32_t si = n & 1u, ci = (n + 1) & 1u;
    sDone = ((alike >> si) & 1) != 0;
    cDone = ((alike >> ci) & 1) != 0;
    s = signOf(n, x < 0) * out[si];
    c = signOf(n + 1, false) * out[ci];
#else
    const DD v[2] = {rowKernel(row, 0, r.yh, r.yl), rowKernel(row, 1, r.yh, r.yl)};
    sDone = decide(v[n & 1u], r, signOf(n, x < 0), s);
    cDone = decide(v[(n + 1) & 1u], r, signOf(n + 1, false), c);
#endif
}

// ---------------------------------------------------------------------------
// Arc tangent, second stage (taken when the first cannot decide; the lane
// kernels perform its operations). With num = min(|x|, 1) and den = max(|x|, 1), t = num / den is
// in [0, 1]; c = i/256 nearest t; u = (num - c den) / (den + c num), which is
// (t - c) / (1 + t c), with |u| <= 2^-9 (a double-double). Then
//   atan t = atan c + atan u,   atan(1/t) = (pi/2 - atan c) - atan u.
// atan u = u + u (-u^2/3 + u^4/5 - u^6/7), the first omitted term 2^-75 of u.
// The two cases share every step, so there is no branch on which one holds.
//
// Error, relative to the result R (|u| <= |R| for every row):
//   u (poly) within 5 * 2^-53 of itself, |u poly| < 2^-19.5 |R|: 2^-70.3
//   the last addition of the low part:                         2^-72.5
//   ul's second-order terms, u (its remainder and reciprocal), the table,
//   the Taylor tail:                                           below 2^-74
// in all below 2^-69.8 |R|; kAtanError takes 2^-68. Measured against MPFR
// over 10^7 arguments the largest error is 2^-71.2.
using trig_internal::kA3;
using trig_internal::kA5;
using trig_internal::kA7;
using trig_internal::kAtanError;

// a c exactly as hi + lo, for c = i/256 (9 bits at most): the halves of a
// times c are exact, so c needs no split.
inline DD twoProdShort(double a, double c) {
    double ah, al;
    split(a, ah, al);
    const double p = a * c;
    return {p, (ah * c - p) + al * c};
}

inline bool atanSecond(double x, double& result) {
    const double a = std::fabs(x);
    // Selected without a branch: |x| > 1 is as good as random in the
    // exports' quotients. The minimum and maximum (one instruction each on
    // SSE2, where the intrinsics keep GCC from turning the selection into
    // jumps) start the division sooner than a product with the comparison's
    // result would; the row's column and the sign come from the comparison,
    // off that chain.
    const auto inverted = static_cast<uint32_t>(a > 1.0);
#if defined(VQB_PACKED_SSE2)
    const __m128d av = _mm_set_sd(a), one = _mm_set_sd(1.0);
    const double num = _mm_cvtsd_f64(_mm_min_sd(av, one));
    const double den = _mm_cvtsd_f64(_mm_max_sd(av, one));
#else
    const double num = a < 1.0 ? a : 1.0;
    const double den = a > 1.0 ? a : 1.0;
#endif
    const double id = ((num / den) * 256 + 0x1.8p52) - 0x1.8p52;
    const double c = id / 256;
    // num - c den is exact: c den is within a factor 2 of num (Sterbenz),
    // or c = 0. den + c num as an exact sum of two doubles and the product's
    // low part.
    const DD cd = twoProdShort(den, c);
    const double nh = num - cd.hi, nl = -cd.lo;
    const DD cn = twoProdShort(num, c);
    const DD d = twoSum(den, cn.hi);
    const double dh = d.hi, dl = d.lo + cn.lo;
    // u = n / d: a first quotient through the reciprocal, then the exact
    // remainder's quotient.
    // The terms enter the sum with the case's sign: negating is exact, so
    // sign * RN(p q) = RN(p (sign q)), and the sign rides on the reciprocal
    // instead of costing a product on the way to the sum.
    const double sign = kSigns[inverted];
    const double rd = 1 / dh;
    const double srd = sign * rd;
    const double uh = nh * rd, suh = nh * srd;  // u and sign u
    const DD ud = twoProd(uh, dh);
    const double rem = (((nh - ud.hi) - ud.lo) + nl) - uh * dl;
    const double sul = rem * srd;
    const double u2 = uh * uh;
    const double poly = u2 * (kA3 + u2 * (kA5 + u2 * kA7));
    const double* row = kAtan[static_cast<uint32_t>(id)];
    const double Th = row[2 * inverted], Tl = row[2 * inverted + 1];
    const DD s = fastTwoSum(Th, suh);  // |atan c| >= |u| unless c = 0
    // ul enters the odd part through its derivative too (about 3 poly): uh
    // is a quotient through the reciprocal, and ul can reach 2^-51 of u.
    const double lo = ((s.lo + Tl) + (sul + sul * (3 * poly))) + suh * poly;
    const DD v = fastTwoSum(s.hi, lo);
    double out;
    if (!roundsAlike(v, std::fabs(v.hi) * kAtanError, out)) return false;
    // By the sign bit, not by a branch: the sign of a quotient is as good as
    // random, and a mispredicted branch costs more than the rest of the tail.
    result = std::copysign(out, x);
    return true;
}


// Arc tangent, first stage: plain doubles, one division, no branch. The row
// comes from the bits of a = |x| (kAtanBits: its exponent and top 5
// significand bits between 2^-7 and 2^7, c = 0 below, the last row above),
// with c in the middle of its bucket, and
//   atan a = atan c + atan u,   u = (a - c) / (1 + a c),   |u| <= 2^-7
// in every row (the generator checks each bucket's ends; u is monotonic in
// a): where c = 0, u = a; in the last row c = 2^60 and u is about
// -1/a. atan u = u + u q, q = w (A3 + w (A5 + w (A7 + w A9))), w = u^2.
//
// Error of v = hi + lo against R = atan a, over |u| (E, the row's fourth
// column) and |R|:
//   u: a - c is exact (Sterbenz: c is in a's binade) but in the last row
//     (one rounding, where c a is exact instead); c a, 1 + c a and the
//     quotient round once each, so u = u* (1 + eta) with
//     |eta| <= 2^-53 (2 + p / (1 + p)), p = c a at the bucket's top, and
//     |eta| <= 3 2^-53 in the last row, 0 where c = 0. atan has slope <= 1, so
//     this moves the result by at most |eta| |u*|.
//   u q: |q| <= 2^-14/3 (the computed u exceeds 2^-7 by 2^-51 of it at
//     most); w, the sum with A3 (and A3's own rounding) and the two products
//     leave q u within 2^-50.8 of itself: 2^-66.4 |u|; the terms from
//     w^5/11 on, omitted (an alternating series): 2^-73.4 |u|.
//   lo = (s.lo + Tl) + u q: the last addition's rounding, 2^-53 |u q| <=
//     2^-68.6 |u| from u q, the rest with the next line; s = Th + u and v
//     are exact sums (|Th| >= |u| or Th = 0); the first addition, the
//     table's double-double and s.lo (|s.lo|, |Tl| <= 2^-53 of |s.hi|,
//     |Th|) together below 2^-103 |R|.
//   The test's own roundings of lo -+ err: 2^-53 (|lo| + err).
// The generator stores E = 2^-53 (2 + p / (1 + p)) + 2^-62 rounded up (2^-62
// alone where c = 0), which covers the first three lines with their second-order
// terms; kAtanFirstRel = 2^-101 of |R| covers the table, the sums and the
// test's roundings. The test is then err = E |u| + 2^-101 hi, so its width
// follows u: small where a lies near c.
using trig_internal::kA9;
using trig_internal::kAtanFirstRel;

VQB_ALWAYS_INLINE bool atanFirst(double x, double& result) {
    const double a = std::fabs(x);
    // The row from the bits of a clamped to 2^-8 .. 2^7 (minimum and
    // maximum, not jumps, which a spread of magnitudes would mispredict):
    // the 32 rows below 2^-7 hold c = 0, the last is for 2^7 on.
#if defined(VQB_PACKED_SSE2)
    const __m128d av = _mm_set_sd(a);
    const double clamped = _mm_cvtsd_f64(
        _mm_min_sd(_mm_max_sd(av, _mm_set_sd(kAtanBitsLow)), _mm_set_sd(kAtanBitsHigh)));
#else
    const double clamped = a < kAtanBitsLow ? kAtanBitsLow : a > kAtanBitsHigh ? kAtanBitsHigh : a;
#endif
    uint64_t bits;
    std::memcpy(&bits, &clamped, sizeof bits);
    const double* row = kAtanBits[(bits >> kAtanBitsShift) - kAtanBitsBase];
    const double c = row[0];
    const double u = (a - c) / (1 + a * c);
    const double w = u * u;
    const double q = w * (kA3 + w * (kA5 + w * (kA7 + w * kA9)));
    const DD s = fastTwoSum(row[1], u);
    const double lo = (s.lo + row[2]) + u * q;
    const DD v = fastTwoSum(s.hi, lo);
    double out;
    if (!roundsAlike(v, std::fabs(u) * row[3] + v.hi * kAtanFirstRel, out)) return false;
    result = std::copysign(out, x);
    return true;
}

// The second stage, then the exact path: out of line, off the first stage's
// code.
VQB_NOINLINE double atanRest(double x) {
    double r;
    return atanSecond(x, r) ? r : atanExact(x, nullptr);
}

}  // namespace

double sin(double x) {
    // |sin x - x| < |x|^3 / 6 < half an ulp of x below 2^-26: x is the
    // nearest double (and keeps the sign of zero).
    if (std::fabs(x) < 0x1p-26) return x;
    if (!(std::fabs(x) <= DBL_MAX)) return x - x;  // NaN for NaN and infinities
    double r;
    return sinCosFast(x, 0, r) ? r : sinCosExact(x, false, nullptr);
}

double cos(double x) {
    // 1 - x^2/2 lies within a quarter ulp of 1 below 2^-27.
    if (std::fabs(x) < 0x1p-27) return 1;
    if (!(std::fabs(x) <= DBL_MAX)) return x - x;
    double r;
    return sinCosFast(x, 1, r) ? r : sinCosExact(x, true, nullptr);
}

SinCos sinCos(double x) {
    const double a = std::fabs(x);
    // The exports' arguments take the first branch: two comparisons, then
    // one test of both decisions.
    if (a >= 0x1p-26 && a <= DBL_MAX) {
        SinCos r{};
        bool sDone, cDone;
        sinAndCosFast(x, r.sin, r.cos, sDone, cDone);
        if (!(sDone && cDone)) {
            if (!sDone) r.sin = sinCosExact(x, false, nullptr);
            if (!cDone) r.cos = sinCosExact(x, true, nullptr);
        }
        return r;
    }
    if (a < 0x1p-27) return {x, 1};
    if (a < 0x1p-26) return {x, cos(x)};
    return {x - x, x - x};  // NaN for NaN and infinities
}

double atan(double x) {
    const double a = std::fabs(x);
    // The common case first: two comparisons (NaN fails both).
    if (a >= 0x1p-27 && a < 0x1p53) {
        double r;
        return atanFirst(x, r) ? r : atanRest(x);
    }
    // |atan x - x| < |x|^3 / 3: x is the nearest double below 2^-27.
    if (a < 0x1p-27) return x;
    if (x != x) return x + x;
    // At 2^53 and beyond pi/2 - atan x < 2^-53 keeps the result within the
    // half ulp around the double nearest pi/2 (which lies 0.55 of a half ulp
    // below pi/2). Infinities land here too.
    return x < 0 ? -kAtan[0][2] : kAtan[0][2];
}

namespace trig_internal {

const LaneConstants kLaneConstants = {kStepsPerRadian, kStep1,         kStep2,         kStepShort3,
                                     kStep3,          kStep4,         kStep5,         kSinCos,
                                     kAtan,           kAtanBits,      kAtanBitsLow,   kAtanBitsHigh,
                                     kAtanBitsShift, kAtanBitsBase};

bool sinFast(double x, double* out) { return sinCosFast(x, 0, *out); }
bool cosFast(double x, double* out) { return sinCosFast(x, 1, *out); }
bool atanFirst(double x, double* out) { return vqb::atanFirst(x, *out); }
bool atanSecond(double x, double* out) { return vqb::atanSecond(x, *out); }
double sinExact(double x, bool* decided) { return sinCosExact(x, false, decided); }
double cosExact(double x, bool* decided) { return sinCosExact(x, true, decided); }
double atanExact(double x, bool* decided) { return vqb::atanExact(x, decided); }

}  // namespace trig_internal
}  // namespace vqb
