// One NaN for every build. Which NaN an operation with NaN operands or an
// invalid operation gives is not fixed: x86 makes a negative quiet NaN and
// hands on the first operand's payload, aarch64 makes a positive one, a
// compiler may swap the operands of a product, and a host's own NaN (a bias,
// a point given back unchanged) may pass straight through. Every NaN an export
// writes into a caller's array or returns is made this one, the positive quiet
// NaN without payload (aarch64's default NaN and JavaScript's), so hosts that
// hash or cache output bytes see the same bytes on every build.
//
// The exports leave their loops as they are and make one pass over what they
// wrote, after the last write: a compare and a select per double, with no
// branch, which the compiler turns into vector code.
#ifndef VQB_CORE_CANONICAL_NAN_HPP
#define VQB_CORE_CANONICAL_NAN_HPP

#include <cstdint>
#include <cstring>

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
inline PointD canonical(PointD p) { return {canonical(p.x), canonical(p.y)}; }

// Points first .. first + n - 1 with every NaN made the canonical one.
inline void canonicalise(PointD* first, int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
        first[i].x = canonical(first[i].x);
        first[i].y = canonical(first[i].y);
    }
}

// An export's result, after the pass over the n points it wrote when it
// wrote them (ok); a refused call wrote nothing and is left so.
inline VqbBool canonicalWritten(VqbBool ok, PointD* first, int64_t n) {
    if (ok) canonicalise(first, n);
    return ok;
}

}  // namespace vqb

#endif
