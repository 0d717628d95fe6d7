// What every export shares: the number conversions, per-call scratch memory,
// (fp_env.hpp) the floating-point environment it runs under and
// (canonical_nan.hpp) the one NaN it writes.
#ifndef VQB_CORE_FRAME_HPP
#define VQB_CORE_FRAME_HPP

#include <cstdint>
#include <memory>
#include <new>

#include "canonical_nan.hpp"
#include "fp_env.hpp"
#include "vorlanqb.h"

namespace vqb {

// Toward zero, NaN to 0, saturating. A bare cast is undefined there, and hosts
// do pass such values.
inline int32_t truncToInt(double v) {
    if (v != v) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

inline double toDouble(int32_t v) { return static_cast<double>(v); }
inline double toDouble(int64_t v) { return static_cast<double>(v); }

// Scratch arrays hold 2^32 - 1 bytes at most, 64-bit builds too, so a call
// the 32-bit DLL refuses is refused everywhere.
template <class T>
constexpr bool scratchFits(int64_t count) {
    return count >= 0 && static_cast<uint64_t>(count) * sizeof(T) <= UINT32_MAX;
}

// The header's limits are these byte limits, counted in entries.
static_assert(scratchFits<double>(VQB_MAX_SAMPLES) &&
                  !scratchFits<double>(int64_t{VQB_MAX_SAMPLES} + 1),
              "VQB_MAX_SAMPLES is the largest table of doubles");
static_assert(scratchFits<PointD>(VQB_MAX_PATH_POINTS) &&
                  !scratchFits<PointD>(int64_t{VQB_MAX_PATH_POINTS} + 1),
              "VQB_MAX_PATH_POINTS is the largest path copy");

// Null on refusal (a count out of range, or no memory); never throws.
template <class T>
std::unique_ptr<T[]> scratch(int64_t count) {
    if (!scratchFits<T>(count)) return nullptr;
    return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(count)]);
}

// Whether the bytes [a, a + aBytes) and [b, b + bBytes) share memory: an
// export that writes one array while it still reads another copies the one
// it reads first when they do. Formed in 64 bits, so no sum wraps on 32-bit
// builds.
inline bool overlaps(const void* a, uint64_t aBytes, const void* b, uint64_t bBytes) {
    const uint64_t a0 = reinterpret_cast<uintptr_t>(a);
    const uint64_t b0 = reinterpret_cast<uintptr_t>(b);
    return a0 < b0 + bBytes && b0 < a0 + aBytes;
}

constexpr VqbBool kTrue = 1;
constexpr VqbBool kFalse = 0;

}  // namespace vqb

#endif
