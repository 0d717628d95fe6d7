// What every export shares: the number conversions, per-call scratch memory
// and the floating-point state the math library runs under.
#ifndef VQB_CORE_FRAME_HPP
#define VQB_CORE_FRAME_HPP

#include <cstdint>
#include <memory>
#include <new>
#if defined(_MSC_VER) && defined(_M_IX86)
#  include <float.h>
#endif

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
static_assert(scratchFits<double>(VQB_MAX_SAMPLES) && !scratchFits<double>(int64_t{VQB_MAX_SAMPLES} + 1),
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

// Held for the length of an export that calls sin, cos or atan, so that the
// math library sees the same floating-point state whatever the calling thread
// has set. On most platforms there is nothing to pin and this is empty.
//
// 32-bit x86: our own arithmetic is SSE2, but the C runtime's sin, cos and
// atan run on the x87, and their last bits follow the thread's x87 control
// word. A MinGW program enters main at 64-bit precision, a new Windows thread
// starts at 53-bit, and some hosts run at 64-bit: msvcrt's atan (Wine's too)
// then rounds its intermediates differently, and under another rounding mode
// the x87 fsin/fcos of MinGW's runtime store different last bits. The scope
// pins 53-bit precision and rounding to nearest, the Windows default, and puts
// the caller's control word back on the way out. The exception masks are left
// as the caller set them. The control word belongs to the thread, so
// concurrent calls do not interfere.
#if defined(__i386__) || defined(_M_IX86)
class MathLibraryScope {
public:
    MathLibraryScope() : saved_(readControlWord()) {
        if (pinned(saved_) != saved_) writeControlWord(pinned(saved_));
    }
    ~MathLibraryScope() {
        if (pinned(saved_) != saved_) writeControlWord(saved_);
    }
    MathLibraryScope(const MathLibraryScope&) = delete;
    MathLibraryScope& operator=(const MathLibraryScope&) = delete;

private:
#  if defined(_MSC_VER) && !defined(__clang__)
    // MSVC's own encoding of the control bits. Only precision and rounding
    // are written, and only the x87's: the SSE2 state is not touched.
    using Word = unsigned int;
    static Word pinned(Word w) { return (w & ~(_MCW_PC | _MCW_RC)) | _PC_53 | _RC_NEAR; }
    static Word readControlWord() {
        unsigned int x87 = 0;
        __control87_2(0, 0, &x87, nullptr);
        return x87;
    }
    static void writeControlWord(Word w) {
        unsigned int x87 = 0;
        __control87_2(w, _MCW_PC | _MCW_RC, &x87, nullptr);
    }
#  else
    // The hardware word: precision control in bits 8-9 (10 is 53-bit),
    // rounding control in bits 10-11 (00 is to nearest).
    using Word = uint16_t;
    static Word pinned(Word w) { return static_cast<Word>((w & 0xf0ffu) | 0x0200u); }
    static Word readControlWord() {
        Word w;
        __asm__ __volatile__("fnstcw %0" : "=m"(w) : : "memory");
        return w;
    }
    static void writeControlWord(Word w) { __asm__ __volatile__("fldcw %0" : : "m"(w) : "memory"); }
#  endif
    Word saved_;
};
#else
class MathLibraryScope {
public:
    MathLibraryScope() {}  // user-provided: a held scope is not an unused variable
    MathLibraryScope(const MathLibraryScope&) = delete;
    MathLibraryScope& operator=(const MathLibraryScope&) = delete;
};
#endif

constexpr VqbBool kTrue = 1;
constexpr VqbBool kFalse = 0;

}  // namespace vqb

#endif
