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
bool sinFast(double x, double* out);
bool cosFast(double x, double* out);
bool atanFast(double x, double* out);
double sinExact(double x, bool* decided);
double cosExact(double x, bool* decided);
double atanExact(double x, bool* decided);
}  // namespace trig_internal

}  // namespace vqb

#endif
