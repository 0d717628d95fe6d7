// The floating-point environment every export runs under, whatever the
// calling thread has set: every exception masked, rounding to nearest, no
// flush-to-zero and no denormals-are-zero, and on 32-bit x86 the x87 at
// 53-bit precision. On return the caller's control words and exception flags
// are exactly as they were: a flag raised inside does not reach the host (an
// x87 flag left set would trap at the host's next x87 instruction once its
// own unmasked control word is back), and a flag the host had set stays set.
//
// Why: the results rely on the IEEE default results (a count of 0 divides by
// 0, an infinite angle makes sin and cos invalid), and some hosts unmask
// exceptions (Delphi runs with x87 control word 0x1332 and MXCSR 0x1900),
// which without this would trap inside the library. The rounding mode and
// flush-to-zero would change last bits. On 32-bit x86 the x87 carries 64-bit
// integer conversions and double results between functions, and with
// VQB_PLATFORM_TRIG the C runtime's sin, cos and atan, whose last bits follow
// its precision (a MinGW program enters main at 64-bit precision, a new
// Windows thread starts at 53-bit).
//
// The control words are read once on the way in and written only when they
// differ from the pinned ones; on the way out MXCSR is written back as read
// (cheap while its control bits stay), and the x87 status word is checked
// and its flags put back only when they changed.
//
// 32-bit x86: a double result leaves in st(0), and the load that puts it
// there may come after the caller's x87 control word is back (GCC keeps the
// body's st(0) through the way out, another compiler may store and reload
// it). Such a load raises invalid for a signalling NaN and denormal-operand
// for a denormal; neither can come out of this library (a NaN result is the
// canonical quiet NaN of canonical_nan.hpp, which the x87 loads and stores
// with its bits kept, and the two double results are square roots of sums of
// squares, 0 or at least 2^-537).
#ifndef VQB_CORE_FP_ENV_HPP
#define VQB_CORE_FP_ENV_HPP

#include <cstdint>

#if defined(__wasm__)
#  define VQB_FP_NONE 1
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#  define VQB_FP_GNU_X86 1
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#  define VQB_FP_MSVC_X86 1
#  include <xmmintrin.h>
#else
#  define VQB_FP_CFENV 1
#  include <cfenv>
#endif

#if defined(__i386__) || defined(_M_IX86)
#  define VQB_FP_X87 1
#endif

namespace vqb {
namespace fpenv {

#if VQB_FP_GNU_X86 || VQB_FP_MSVC_X86

// MXCSR: flags in bits 0-5, denormals-are-zero in bit 6, masks in bits 7-12,
// rounding in bits 13-14, flush-to-zero in bit 15.
constexpr uint32_t kMxcsrFlags = 0x003f;
constexpr uint32_t kMxcsrPinned = 0x1f80;  // all masked, to nearest, no FZ or DAZ
inline bool mxcsrPinned(uint32_t m) { return (m & ~kMxcsrFlags) == kMxcsrPinned; }

#  if VQB_FP_X87
// x87 control word: masks in bits 0-5, precision in bits 8-9 (10 is 53-bit),
// rounding in bits 10-11 (00 is to nearest); the other bits are kept.
constexpr uint16_t kX87ControlBits = 0x0f3f;
constexpr uint16_t kX87Pinned = 0x023f;
inline bool x87Pinned(uint16_t cw) { return (cw & kX87ControlBits) == kX87Pinned; }
inline uint16_t x87PinnedFrom(uint16_t cw) {
    return static_cast<uint16_t>((cw & ~kX87ControlBits) | kX87Pinned);
}
// x87 status word: flags in bits 0-5, stack fault in 6, error summary in 7,
// busy (a copy of the summary) in 15.
constexpr uint16_t kX87Flags = 0x80ff;

// The x87 environment as fnstenv stores it in 32-bit mode: 28 bytes.
struct X87Env {
    uint16_t control, reserved0;
    uint16_t status, reserved1;
    uint16_t tags, reserved2;
    uint32_t rest[4];
};
#  endif

#  if VQB_FP_GNU_X86
inline uint32_t readMxcsr() {
    uint32_t m;
    __asm__ __volatile__("stmxcsr %0" : "=m"(m) : : "memory");
    return m;
}
inline void writeMxcsr(uint32_t m) { __asm__ __volatile__("ldmxcsr %0" : : "m"(m) : "memory"); }
#    if VQB_FP_X87
inline uint16_t readX87Control() {
    uint16_t w;
    __asm__ __volatile__("fnstcw %0" : "=m"(w) : : "memory");
    return w;
}
inline void writeX87Control(uint16_t w) { __asm__ __volatile__("fldcw %0" : : "m"(w) : "memory"); }
inline uint16_t readX87Status() {
    uint16_t w;
    __asm__ __volatile__("fnstsw %0" : "=m"(w) : : "memory");
    return w;
}
inline void clearX87Flags() { __asm__ __volatile__("fnclex" : : : "memory"); }
inline void storeX87Env(X87Env& e) { __asm__ __volatile__("fnstenv %0" : "=m"(e) : : "memory"); }
inline void loadX87Env(const X87Env& e) { __asm__ __volatile__("fldenv %0" : : "m"(e) : "memory"); }
#    endif
#  else  // MSVC
inline uint32_t readMxcsr() { return _mm_getcsr(); }
inline void writeMxcsr(uint32_t m) { _mm_setcsr(m); }
#    if VQB_FP_X87
// The hardware words, as the GNU path reads them: __control87_2 speaks its
// own encoding and cannot set a flag back.
inline uint16_t readX87Control() {
    uint16_t w;
    __asm { fnstcw w }
    return w;
}
inline void writeX87Control(uint16_t w) {
    __asm { fldcw w }
}
inline uint16_t readX87Status() {
    uint16_t w;
    __asm { fnstsw w }
    return w;
}
inline void clearX87Flags() {
    __asm { fnclex }
}
inline void storeX87Env(X87Env& e) {
    X87Env* p = &e;
    __asm {
        mov eax, p
        fnstenv [eax]
    }
}
inline void loadX87Env(const X87Env& e) {
    const X87Env* p = &e;
    __asm {
        mov eax, p
        fldenv [eax]
    }
}
#    endif
#  endif

class Scope {
public:
    Scope() : mxcsr_(readMxcsr()) {
#  if VQB_FP_X87
        x87Control_ = readX87Control();
        x87Status_ = readX87Status();
        if (!x87Pinned(x87Control_)) writeX87Control(x87PinnedFrom(x87Control_));
#  endif
        if (!mxcsrPinned(mxcsr_)) writeMxcsr(kMxcsrPinned);
    }
    ~Scope() {
#  if VQB_FP_X87
        // Flags first, under the masked word: the caller's word may unmask
        // one that was raised inside.
        if ((readX87Status() ^ x87Status_) & kX87Flags) {
            if ((x87Status_ & kX87Flags) == 0) {
                clearX87Flags();
            } else {
                X87Env e;
                storeX87Env(e);  // masks everything until the load below
                e.status =
                    static_cast<uint16_t>((e.status & ~kX87Flags) | (x87Status_ & kX87Flags));
                loadX87Env(e);
            }
        }
        if (!x87Pinned(x87Control_)) writeX87Control(x87Control_);
#  endif
        // Written back unconditionally, without reading MXCSR again: the
        // value saved on entry is the caller's whole state (control bits and
        // flags), so this one write restores it and drops the flags raised
        // inside. The FpGuard benchmark cases measure what it costs.
        writeMxcsr(mxcsr_);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    uint32_t mxcsr_;
#  if VQB_FP_X87
    uint16_t x87Control_, x87Status_;
#  endif
};

#elif VQB_FP_CFENV

// Elsewhere the standard interface: the caller's environment saved, the
// default one (no traps, to nearest, no flush-to-zero) installed, and the
// caller's put back whole, flags included.
class Scope {
public:
    Scope() {
        std::fegetenv(&saved_);
        std::fesetenv(FE_DFL_ENV);
    }
    ~Scope() { std::fesetenv(&saved_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    std::fenv_t saved_;
};

#else  // WebAssembly: one rounding mode, no traps, no flags

class Scope {
public:
    Scope() {}  // user-provided: a held scope is not an unused variable
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

#endif

// The body runs behind a call the compiler cannot see into: the scope's
// reads and writes of the control words touch memory, and so does this call,
// so none of the body's arithmetic is moved before the scope is set up or
// after it is taken down (a division hoisted above it would trap in the
// very hosts it is there for). No body throws (scratch memory is taken with
// nothrow), so no unwinding path is kept for one.
#if defined(_MSC_VER) && !defined(__clang__)
template <class Body>
__declspec(noinline) auto runOutOfLine(Body& body) noexcept -> decltype(body()) {
    return body();
}
#else
template <class Body>
#  if defined(__clang__)
__attribute__((noinline))
#  else
__attribute__((noipa))
#  endif
auto runOutOfLine(Body& body) noexcept -> decltype(body()) {
    __asm__ __volatile__("" : : : "memory");  // never a pure function
    return body();
}
#endif

}  // namespace fpenv

// Every export's body runs through this: the pinned environment for the
// length of the call, the caller's on return. VQB_FP_UNGUARDED builds the
// body alone, inline: only the benchmarks' baseline copy of the library
// (bench/fpenv_bench.cpp) is built so.
#if defined(VQB_FP_UNGUARDED) && VQB_FP_UNGUARDED
template <class Body>
inline auto withPinnedFp(Body&& body) -> decltype(body()) {
    return body();
}
#else
template <class Body>
inline auto withPinnedFp(Body&& body) -> decltype(body()) {
    const fpenv::Scope scope;
    return fpenv::runOutOfLine(body);
}
#endif

}  // namespace vqb

#endif
