// The library's own sine, cosine and arc tangent of a double, correctly
// rounded to nearest for every input, built from IEEE double additions and
// multiplications and 32-bit integer products only. So the 32-bit DLL, the
// 64-bit library and any other build compute the same bits, whatever the
// platform's math library would say.
//
// Configured with VQB_PLATFORM_TRIG, the three come from the platform's math
// library instead; the exports then pin the x87 state around them.
#ifndef VQB_CORE_TRIG_HPP
#define VQB_CORE_TRIG_HPP

#if defined(VQB_PLATFORM_TRIG) && VQB_PLATFORM_TRIG
#  include <cmath>
#endif

namespace vqb {

struct SinCos {
    double sin, cos;
};

#if defined(VQB_PLATFORM_TRIG) && VQB_PLATFORM_TRIG
inline double sin(double x) { return std::sin(x); }
inline double cos(double x) { return std::cos(x); }
inline double atan(double x) { return std::atan(x); }
inline SinCos sinCos(double x) { return {std::sin(x), std::cos(x)}; }
#else
// sin(+-0) = +-0, cos(+-0) = 1, atan(+-0) = +-0; sin and cos of an infinity
// are NaN, atan(+-inf) is pi/2 rounded, with its sign; NaN gives NaN.
double sin(double x);
double cos(double x);
double atan(double x);
// sin(x) and cos(x), the same bits as the two calls, from one reduction.
SinCos sinCos(double x);
#endif

// The two paths on their own, for the tests that compare them with a
// multiprecision reference; never exported. The fast path takes finite
// arguments with |x| >= 2^-26 (below |x| < 2^53 for atan) and returns false
// when it cannot decide the rounding; the exact path takes the same and sets
// *decided (when given) to whether its own error bound decided it.
namespace trig_internal {
// Taylor coefficients and the fast path's error bound (trig.cpp says why),
// shared with the lane kernels (batch_kernels.hpp).
constexpr double kC2 = -0.5;
constexpr double kC4 = 1.0 / 24;
constexpr double kC6 = -1.0 / 720;
constexpr double kS3 = -1.0 / 6;
constexpr double kS5 = 1.0 / 120;
constexpr double kS7 = -1.0 / 5040;
constexpr double kSinCosError = 0x1p-68;
constexpr double kA3 = -1.0 / 3;
constexpr double kA5 = 1.0 / 5;
constexpr double kA7 = -1.0 / 7;
constexpr double kAtanError = 0x1p-68;
constexpr double kA9 = 1.0 / 9;
constexpr double kAtanFirstRel = 0x1p-101;  // the first stage's bound over |atan x|
// The short reduction's constants and the table rows, for the lane kernels.
struct LaneConstants {
    double stepsPerRadian, step1, step2, stepShort3, step3, step4, step5;
    const double (*rows)[8];
    const double (*atanRows)[4];  // atan(i/256) and pi/2 - atan(i/256), double-doubles
    // The arc tangent's first stage: rows {c, atan c hi, lo, bound over |u|},
    // row (bits of |x| clamped to atanBitsLow .. atanBitsHigh) >>
    // atanBitsShift, less atanBitsBase.
    const double (*atanBitsRows)[4];
    double atanBitsLow, atanBitsHigh;
    int atanBitsShift, atanBitsBase;
};
extern const LaneConstants kLaneConstants;

bool sinFast(double x, double* out);
bool cosFast(double x, double* out);
// The arc tangent's two fast stages: plain doubles first, then the
// double-double one (the lane kernels' algorithm).
bool atanFirst(double x, double* out);
bool atanSecond(double x, double* out);
double sinExact(double x, bool* decided);
double cosExact(double x, bool* decided);
double atanExact(double x, bool* decided);
}  // namespace trig_internal

}  // namespace vqb

#endif
