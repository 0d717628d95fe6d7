// MPFR as the reference for the library's own sine, cosine and arc tangent,
// and the argument sets both the checks and the hard-case search walk.
#ifndef VQB_TESTS_TRIG_REFERENCE_HPP
#define VQB_TESTS_TRIG_REFERENCE_HPP

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "vqb_fixtures.hpp"

namespace trigref {

enum class Fn { Sin, Cos, Atan };

inline const char* name(Fn f) { return f == Fn::Sin ? "sin" : f == Fn::Cos ? "cos" : "atan"; }

using vqbtest::bitsOf;
using vqbtest::fromBits;

// f(x) correctly rounded to a double (subnormal results included), by MPFR.
// One object per thread: MPFR's exponent range is per thread, set here.
class Reference {
public:
    Reference() {
        mpfr_set_emin(-1073);  // the double range, so that subnormalize rounds as doubles do
        mpfr_set_emax(1024);
        mpfr_init2(x_, 53);
        mpfr_init2(y_, 53);
    }
    ~Reference() {
        mpfr_clear(x_);
        mpfr_clear(y_);
        mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);  // this thread's constants (pi for the reduction)
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    double operator()(Fn f, double x) {
        mpfr_set_d(x_, x, MPFR_RNDN);
        int t = 0;
        switch (f) {
            case Fn::Sin: t = mpfr_sin(y_, x_, MPFR_RNDN); break;
            case Fn::Cos: t = mpfr_cos(y_, x_, MPFR_RNDN); break;
            case Fn::Atan: t = mpfr_atan(y_, x_, MPFR_RNDN); break;
        }
        mpfr_subnormalize(y_, t, MPFR_RNDN);
        return mpfr_get_d(y_, MPFR_RNDN);
    }

private:
    mpfr_t x_, y_;
};

// How close f(x) lies to a midpoint between two doubles, in ulps of the
// result (0 is a midpoint itself): the smaller, the harder to round.
class Hardness {
public:
    Hardness() {
        mpfr_init2(x_, 53);
        mpfr_init2(y_, 320);
    }
    ~Hardness() {
        mpfr_clear(x_);
        mpfr_clear(y_);
        mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
    }
    Hardness(const Hardness&) = delete;
    Hardness& operator=(const Hardness&) = delete;

    // -log2 of the distance to the nearest midpoint in ulps; 0 for results
    // that need no rounding test (zero, infinities, NaN).
    double operator()(Fn f, double x) {
        mpfr_set_d(x_, x, MPFR_RNDN);
        switch (f) {
            case Fn::Sin: mpfr_sin(y_, x_, MPFR_RNDN); break;
            case Fn::Cos: mpfr_cos(y_, x_, MPFR_RNDN); break;
            case Fn::Atan: mpfr_atan(y_, x_, MPFR_RNDN); break;
        }
        if (!mpfr_number_p(y_) || mpfr_zero_p(y_)) return 0;
        // y = m 2^e with 1/2 <= |m| < 1: the scaled value |y| 2^(53 - e) has
        // its units at the ulp; its fraction's distance to 1/2 is what counts.
        const long e = mpfr_get_exp(y_);
        if (e <= -1021) return 0;  // subnormal results: only at tiny x, where sin x = x
        mpfr_abs(y_, y_, MPFR_RNDN);
        mpfr_mul_2si(y_, y_, 53 - e, MPFR_RNDN);
        mpfr_frac(y_, y_, MPFR_RNDN);
        mpfr_sub_d(y_, y_, 0.5, MPFR_RNDN);
        mpfr_abs(y_, y_, MPFR_RNDN);
        if (mpfr_zero_p(y_)) return 1e9;
        return -std::log2(mpfr_get_d(y_, MPFR_RNDN));
    }

private:
    mpfr_t x_, y_;
};

// splitmix64: a fixed-seed stream that every platform repeats.
inline uint64_t mix(uint64_t i) {
    uint64_t z = i * 0x9e3779b97f4a7c15ULL + 0x632be59bd9b4e5f1ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Argument i of each set.
// Every hundredth of a degree, i = 0 .. 2e7, from -1e5 degrees, in radians
// as the exports form them (the whole degrees are the hundredths i = 100 m).
constexpr uint64_t kDegreeCount = 20000001;
inline double degreeArg(uint64_t i) {
    const double hundredths = static_cast<double>(static_cast<int64_t>(i) - 10000000);
    return (hundredths / 100) / 57.29577951308232;
}

// p / q for integers |p|, |q| < 10^4, q != 0: the direction quotient of the
// path samplers and the rectangle walk's (w * 0.5) / (h * 0.5), which is the
// same double. The first kSmallQuotients are every pair with |p|, |q| <= 400;
// the rest are drawn from the stream.
constexpr int64_t kSmallSide = 400;
constexpr uint64_t kSmallQuotients = (2 * kSmallSide + 1) * (2 * kSmallSide + 1);
inline double quotientArg(uint64_t i) {
    int64_t p, q;
    if (i < kSmallQuotients) {
        p = static_cast<int64_t>(i / (2 * kSmallSide + 1)) - kSmallSide;
        q = static_cast<int64_t>(i % (2 * kSmallSide + 1)) - kSmallSide;
    } else {
        const uint64_t r = mix(i);
        p = static_cast<int64_t>(r % 19999) - 9999;
        q = static_cast<int64_t>((r >> 32) % 19999) - 9999;
    }
    if (q == 0) q = 1;
    return static_cast<double>(p) / static_cast<double>(q);
}

// Corner angles of the radial outlines: k * (2 pi / n) + a0 for n corners,
// k = 0 .. n, start angles of whole degrees, and the burst's quarter steps.
inline double radialArg(uint64_t i) {
    const uint64_t r = mix(i ^ 0x5bd1e995ULL);
    const auto n = static_cast<int32_t>(3 + r % 1998);
    const auto k = static_cast<int64_t>((r >> 16) % static_cast<uint64_t>(n + 1));
    const auto start = static_cast<int32_t>((r >> 40) % 721) - 360;
    const double step = 6.283185307179586 / static_cast<double>(n);
    const double a0 = static_cast<double>(start) / 180 * 3.141592653589793;
    const double base = static_cast<double>(k) * step + a0;
    switch ((r >> 60) & 3u) {
        case 0: return base;
        case 1: return base - step / 4;
        case 2: return base - step / 2;
        default: return base - step / 4 * 3;
    }
}

// The edges of the arc tangent's first-stage rows, 2^e (1 + m/32) for
// e = -7 .. 6 and m = 0 .. 31, then 2^7: where the row (and at the two ends
// the kind of row) changes.
constexpr uint64_t kAtanEdges = 14 * 32 + 1;
inline double atanEdge(uint64_t k) {
    return std::ldexp(1 + static_cast<double>(k % 32) / 32, static_cast<int>(k / 32) - 7);
}

// A double from the stream with its exponent drawn uniformly from every
// binade (subnormals and zero included), its sign and mantissa at random.
inline double binadeArg(uint64_t i) {
    const uint64_t r = mix(i ^ 0xa0761d6478bd642fULL);
    const uint64_t exponent = (r >> 52) % 2047;  // 0 .. 2046: never inf or NaN
    const uint64_t sign = mix(i + 77) >> 63;
    return fromBits((sign << 63) | (exponent << 52) | (r & 0xfffffffffffffULL));
}

}  // namespace trigref

#endif
