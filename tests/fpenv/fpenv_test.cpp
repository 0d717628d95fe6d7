// Whatever floating-point state the calling thread is in, every export runs
// without trapping, gives the bytes it gives a caller in the default state,
// and hands back the caller's control words and exception flags exactly: no
// flag raised inside is left for the host, and a flag the host had raised
// stays raised. Some hosts unmask exceptions (Delphi: x87 control word
// 0x1332, MXCSR 0x1900), and the library's results rely on IEEE default
// results (a count of 0 divides by 0, an infinite angle is invalid for sin).
//
// A trap kills the process; the handler below names the call first.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "cpp_calls.hpp"
#include "fp_state.hpp"
#include "vqb_test.hpp"

#if defined(_WIN32)
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <fenv.h>
#endif

using namespace vqbtest;

namespace {

// The call under way, for the trap handler.
const char* volatile gCall = "(none)";
const char* volatile gState = "(none)";

#if defined(_WIN32)
LONG WINAPI onTrap(EXCEPTION_POINTERS* e) {
    const DWORD code = e->ExceptionRecord->ExceptionCode;
    const bool fp = (code >= EXCEPTION_FLT_DENORMAL_OPERAND && code <= EXCEPTION_FLT_UNDERFLOW) ||
                    code == 0xC00002B4 || code == 0xC00002B5;  // SSE: multiple faults, traps
    if (!fp) return EXCEPTION_CONTINUE_SEARCH;
    std::fprintf(stderr, "floating-point trap 0x%08lx in %s, caller state %s\n",
                 static_cast<unsigned long>(code), gCall, gState);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_CONTINUE_SEARCH;
}
[[maybe_unused]] void catchTraps() { AddVectoredExceptionHandler(1, onTrap); }
#else
void onTrap(int) {
    const char* parts[] = {"SIGFPE in ", gCall, ", caller state ", gState, "\n"};
    for (const char* p : parts) {
        if (write(2, p, std::strlen(p)) < 0) break;
    }
    _exit(3);
}
[[maybe_unused]] void catchTraps() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onTrap;
    sigaction(SIGFPE, &sa, nullptr);
}
#endif

#if VQB_TEST_FP_STATE

struct HostState {
    const char* who;
    FpState state;
};

// The default state: everything masked, to nearest, 53-bit x87, no flags.
constexpr FpState kDefault = {0x1f80, 0x027f, 0};

// MXCSR: flags bits 0-5, DAZ 6, masks 7-12 (invalid, denormal, zero divide,
// overflow, underflow, inexact), rounding 13-14, FZ 15. x87 control word:
// masks bits 0-5 in the same order, precision 8-9, rounding 10-11.
const HostState kHostStates[] = {
    {"the default state", kDefault},
    {"a Delphi host: MXCSR 0x1900, x87 0x1332", {0x1900, 0x1332, 0}},
    {"a Delphi host that has raised inexact and underflow (x87) and invalid, zero divide and "
     "inexact (SSE) already",
     {0x1900 | 0x25, 0x1332, 0x30}},
    {"every exception unmasked, 64-bit x87", {0x0000, 0x0340, 0}},
    {"every exception unmasked, every SSE flag raised, rounding up", {0x403f, 0x0a40, 0}},
    {"masked, toward zero, flush-to-zero and denormals-are-zero; x87 rounding down, every flag "
     "raised",
     {0xffc0, 0x077f, 0x3f}},
    {"invalid and overflow unmasked, rounding down", {0x3b00, 0x0736, 0}},
};

// Every row of the shared call table, through the C++ layer, under every host
// state: the same bytes or the same refusal as under the default state, and
// the state handed back exactly. Each row's arguments are read before the
// state is entered, and the layer does no floating-point arithmetic of its
// own (it copies doubles, and the table's floats are exact), so only the
// exports compute under the state. A trap kills the run, the handler above
// naming the row's export and the state.
TEST(FpEnvironment, EveryRowUnderEveryHostState) {
    catchTraps();
    const SavedFpState ours;
    gState = "default";
    int calls = 0;
    for (const auto& row : vqbcalls::rows()) {
        const vqbcalls::Call* call = vqbcalls::callOf(row);
        if (!call) continue;
        const vqbcalls::Prepared run = (*call)(vqbcalls::Args{row["args"]});
        gCall = row["fn"].s.c_str();
        enter(kDefault);
        const vqbcalls::Outcome want = run();
        ours.restore();
        for (const HostState& h : kHostStates) {
            gState = h.who;
            enter(h.state);
            const SeenFpState before = seen();
            const vqbcalls::Outcome got = run();
            const SeenFpState after = seen();
            ours.restore();
            ++calls;
            ASSERT_EQ(h.state.mxcsr, before.mxcsr) << "the state did not take";
            ASSERT_EQ(h.state.x87Flags, before.x87Status & 0x3f) << "the state did not take";
            const std::string why = vqbcalls::differs(got, want);
            ASSERT_EQ("", why) << row["fn"].s << " under " << h.who;
            ASSERT_EQ(before.mxcsr, after.mxcsr) << row["fn"].s << " under " << h.who;
            ASSERT_EQ(before.x87Control, after.x87Control) << row["fn"].s << " under " << h.who;
            ASSERT_EQ(before.x87Status & kX87StatusFlags, after.x87Status & kX87StatusFlags)
                << row["fn"].s << " under " << h.who;
        }
    }
    gCall = gState = "(none)";
    EXPECT_GT(calls, 10000);
}

// The one edge call the C++ layer cannot make, as it takes no capacity:
// getQuadPoints out of capacity over legs of length 0 (a division by 0) and
// a chain as wide as the int range (its due count overflows), under every
// host state, straight through the C declaration.
TEST(FpEnvironment, OutOfCapacityUnderEveryHostState) {
    catchTraps();
    const SavedFpState ours;
    const PointI chain[] = {{2, 2}, {2, 2}, {2, 2}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}};
    static PointD want[1000], got[1000];
    gCall = "getQuadPoints, out of capacity over a wide chain";
    gState = "default";
    std::memset(want, 0, sizeof want);
    enter(kDefault);
    const VqbBool wantResult = getQuadPoints(want, 1000, chain, 4);
    ours.restore();
    for (const HostState& h : kHostStates) {
        SCOPED_TRACE(h.who);
        gState = h.who;
        std::memset(got, 0, sizeof got);
        enter(h.state);
        const SeenFpState before = seen();
        const VqbBool result = getQuadPoints(got, 1000, chain, 4);
        const SeenFpState after = seen();
        ours.restore();
        ASSERT_EQ(h.state.mxcsr, before.mxcsr) << "the state did not take";
        EXPECT_EQ(wantResult, result);
        EXPECT_EQ(0, std::memcmp(want, got, sizeof got)) << "other bytes than under the default state";
        EXPECT_EQ(before.mxcsr, after.mxcsr);
        EXPECT_EQ(before.x87Control, after.x87Control);
        EXPECT_EQ(before.x87Status & kX87StatusFlags, after.x87Status & kX87StatusFlags);
    }
    gCall = gState = "(none)";
}

#if defined(__GLIBC__)
// The same through glibc's own interface: traps enabled with feenableexcept,
// the enabled set and the raised flags as they were afterwards.
TEST(FpEnvironment, FeenableexceptHost) {
    catchTraps();
    const SavedFpState ours;
    gState = "feenableexcept";
    const int traps = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
    for (const auto& row : vqbcalls::rows()) {
        const vqbcalls::Call* call = vqbcalls::callOf(row);
        if (!call) continue;
        const vqbcalls::Prepared run = (*call)(vqbcalls::Args{row["args"]});
        gCall = row["fn"].s.c_str();
        enter(kDefault);
        const vqbcalls::Outcome want = run();
        ours.restore();
        feclearexcept(FE_ALL_EXCEPT);
        feraiseexcept(FE_UNDERFLOW);
        ASSERT_NE(-1, feenableexcept(traps));
        const vqbcalls::Outcome got = run();
        const int enabled = fegetexcept();
        const int raised = fetestexcept(FE_ALL_EXCEPT);
        fedisableexcept(FE_ALL_EXCEPT);
        ours.restore();
        ASSERT_EQ(traps, enabled) << row["fn"].s;
        ASSERT_EQ(FE_UNDERFLOW, raised)
            << row["fn"].s << ": flags raised inside were left, or the caller's lost";
        ASSERT_EQ("", vqbcalls::differs(got, want)) << row["fn"].s;
    }
    gCall = gState = "(none)";
}
#endif

#else
TEST(FpEnvironment, EveryRowUnderEveryHostState) {
    GTEST_SKIP() << "no x86 floating-point state to set on this processor";
}
#endif

}  // namespace
