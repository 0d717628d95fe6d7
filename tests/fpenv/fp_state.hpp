// The calling thread's floating-point state as a host leaves it: MXCSR and
// the x87 control and status words, read and set directly. The calls that
// raise each exception inside the library are rows of the shared call table
// (tests/support/make_calls.py, edge_rows).
#ifndef VQB_TEST_FP_STATE_HPP
#define VQB_TEST_FP_STATE_HPP

#include <cstdint>

namespace vqbtest {

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__i386__) || defined(__x86_64__))
#define VQB_TEST_FP_STATE 1

// MXCSR, and the x87 control and status words, read and written directly.
inline uint32_t readMxcsr() {
    uint32_t m;
    __asm__ __volatile__("stmxcsr %0" : "=m"(m) : : "memory");
    return m;
}
inline void writeMxcsr(uint32_t m) { __asm__ __volatile__("ldmxcsr %0" : : "m"(m) : "memory"); }
inline uint16_t readX87Control() {
    uint16_t w;
    __asm__ __volatile__("fnstcw %0" : "=m"(w) : : "memory");
    return w;
}
inline uint16_t readX87Status() {
    uint16_t w;
    __asm__ __volatile__("fnstsw %0" : "=m"(w) : : "memory");
    return w;
}
// The x87 environment, 28 bytes in 32-bit form (the form a 64-bit processor
// stores too without a REX prefix).
struct X87Env {
    uint16_t control, reserved0, status, reserved1, tags, reserved2;
    uint32_t rest[4];
};
// Control word cw, and the status word's flags (bits 0-5) set to flags.
inline void writeX87(uint16_t cw, uint16_t flags) {
    X87Env e;
    __asm__ __volatile__("fnstenv %0" : "=m"(e) : : "memory");
    e.control = cw;
    e.status = static_cast<uint16_t>((e.status & ~0x80ffu) | flags);
    __asm__ __volatile__("fldenv %0" : : "m"(e) : "memory");
}

// Status bits a call must leave as they were: the six flags, stack fault,
// error summary.
constexpr uint16_t kX87StatusFlags = 0x00ff;

struct FpState {
    uint32_t mxcsr;
    uint16_t x87Control;
    uint16_t x87Flags;  // flags already raised, in bits 0-5 of the status word
};

// Every test leaves the thread as it found it.
class SavedFpState {
public:
    SavedFpState() : mxcsr_(readMxcsr()), cw_(readX87Control()), sw_(readX87Status()) {}
    ~SavedFpState() { restore(); }
    void restore() const {
        writeX87(cw_, static_cast<uint16_t>(sw_ & 0x3f));
        writeMxcsr(mxcsr_);
    }

private:
    uint32_t mxcsr_;
    uint16_t cw_, sw_;
};

inline void enter(const FpState& s) {
    writeX87(s.x87Control, s.x87Flags);
    writeMxcsr(s.mxcsr);
}

// The state as the thread holds it now: what was written, as read back.
struct SeenFpState {
    uint32_t mxcsr;
    uint16_t x87Control, x87Status;
};
inline SeenFpState seen() { return {readMxcsr(), readX87Control(), readX87Status()}; }
#else
#define VQB_TEST_FP_STATE 0
#endif

}  // namespace vqbtest

#endif
