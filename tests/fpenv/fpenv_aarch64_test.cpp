// AArch64: the library installs the default floating-point environment for
// each call through <cfenv> and puts the caller's back whole. Every row of
// the shared call table, called under a host state that rounds another way,
// flushes denormals to zero (and, in one state, makes every NaN the default
// NaN) with a flag already raised, gives the bytes or the refusal it gives
// under the default state, and FPCR and FPSR come back exactly as they were.
//
// The layer between the row and the export does no arithmetic on the row's
// values under the host state except narrowing a stepAngle to float, which
// is exact for every float of the table; rows whose float would be a
// denormal are compared only under the states without flush-to-zero, where
// that narrowing cannot change it.
#include <gtest/gtest.h>

#if defined(__aarch64__) && (defined(__GNUC__) || defined(__clang__))

#include <cstdint>
#include <string>

#include "call_table.hpp"

namespace {

// FPCR: rounding in bits 22-23 (0 nearest, 1 upward, 2 downward, 3 toward
// zero), flush-to-zero in bit 24, default NaN in bit 25.
constexpr uint64_t kUpward = 1u << 22, kDownward = 2u << 22, kTowardZero = 3u << 22;
constexpr uint64_t kFlushToZero = 1u << 24, kDefaultNaN = 1u << 25;
// FPSR: the cumulative flags, invalid to inexact in bits 0-4, input
// denormal in bit 7.
constexpr uint64_t kUnderflowFlag = 1u << 3;

// Each access clobbers memory, so no load or store of a call's data moves
// across it.

uint64_t readFpcr() {
    uint64_t v;
    __asm__ volatile("mrs %0, fpcr" : "=r"(v) : : "memory");
    return v;
}
void writeFpcr(uint64_t v) { __asm__ volatile("msr fpcr, %0" : : "r"(v) : "memory"); }
uint64_t readFpsr() {
    uint64_t v;
    __asm__ volatile("mrs %0, fpsr" : "=r"(v) : : "memory");
    return v;
}
void writeFpsr(uint64_t v) { __asm__ volatile("msr fpsr, %0" : : "r"(v) : "memory"); }

struct HostState {
    const char* who;
    uint64_t fpcr;
};
constexpr HostState kHostStates[] = {
    {"upward", kUpward},
    {"downward, flush-to-zero", kDownward | kFlushToZero},
    {"toward zero, flush-to-zero, default NaN", kTowardZero | kFlushToZero | kDefaultNaN},
};

// A stepAngle whose float is a denormal: narrowing it under flush-to-zero
// would hand the export another value than the row's.
bool hasDenormalFloat(const vqbcalls::Json& row) {
    const vqbcalls::Args args{row["args"]};
    if (!args.j.has("stepAngle")) return false;
    const float f = args.f("stepAngle");
    return f != 0 && f > -1.1754943508222875e-38f && f < 1.1754943508222875e-38f;
}

TEST(FpEnvironmentAarch64, SharedCallTableUnderEveryHostState) {
    const uint64_t ourFpcr = readFpcr(), ourFpsr = readFpsr();
    int calls = 0;
    for (const auto& row : vqbcalls::rows()) {
        const vqbcalls::Call* call = vqbcalls::callOf(row);
        if (!call) continue;
        const vqbcalls::Args args{row["args"]};
        const vqbcalls::Outcome want = (*call)(args);
        const bool denormalFloat = hasDenormalFloat(row);
        for (const HostState& h : kHostStates) {
            if (denormalFloat && (h.fpcr & kFlushToZero) != 0) continue;
            writeFpcr(h.fpcr);
            writeFpsr(kUnderflowFlag);
            const vqbcalls::Outcome got = (*call)(args);
            const uint64_t fpcr = readFpcr(), fpsr = readFpsr();
            writeFpcr(ourFpcr);
            writeFpsr(ourFpsr);
            ++calls;
            ASSERT_EQ("", vqbcalls::differs(got, want)) << row["fn"].s << " under " << h.who;
            ASSERT_EQ(h.fpcr, fpcr) << row["fn"].s << " under " << h.who;
            ASSERT_EQ(kUnderflowFlag, fpsr)
                << row["fn"].s << " under " << h.who
                << ": flags raised inside were left, or the caller's lost";
        }
    }
    EXPECT_GT(calls, 5000);
}

// The states are real: under them the same arithmetic gives other bits, so
// a library that ignored the caller's state would fail the test above.
TEST(FpEnvironmentAarch64, HostStatesChangeArithmetic) {
    const uint64_t ourFpcr = readFpcr();
    volatile double third = 1.0, three = 3.0, tiny = 0x1p-1060, half = 0.5;
    const double nearest = third / three, denormal = tiny * half;
    for (const HostState& h : kHostStates) {
        writeFpcr(h.fpcr);
        // Loaded and stored through volatiles between the two writes (which
        // clobber memory), so the arithmetic happens under the state.
        volatile double q = third / three, d = tiny * half;
        writeFpcr(ourFpcr);
        EXPECT_TRUE(q != nearest || ((h.fpcr & kFlushToZero) != 0 && d != denormal)) << h.who;
    }
}

}  // namespace

#endif
