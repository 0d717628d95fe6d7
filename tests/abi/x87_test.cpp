// The x87 state of the calling thread does not reach the results. A MinGW
// program enters main at 64-bit precision, a new Windows thread starts at
// 53-bit, some hosts run at 64-bit or change the rounding: the exports that
// call sin, cos or atan give the same bits under each, and hand the caller's
// control word back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "vqb_test.hpp"

using namespace vqbtest;

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__i386__) || defined(__x86_64__))
#  define VQB_TEST_X87 1
namespace {
uint16_t x87ControlWord() {
    uint16_t cw;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw) : : "memory");
    return cw;
}
void setX87ControlWord(uint16_t cw) { __asm__ __volatile__("fldcw %0" : : "m"(cw) : "memory"); }
}  // namespace
#elif defined(_MSC_VER) && defined(_M_IX86)
#  define VQB_TEST_X87 1
#  include <float.h>
namespace {
// MSVC's abstract control bits, translated to and from the hardware's.
uint16_t x87ControlWord() {
    unsigned int cw = 0;
    __control87_2(0, 0, &cw, nullptr);
    const unsigned int pc = (cw & _MCW_PC) == _PC_24 ? 0 : (cw & _MCW_PC) == _PC_53 ? 2 : 3;
    const unsigned int rc = (cw & _MCW_RC) == _RC_DOWN ? 1
                            : (cw & _MCW_RC) == _RC_UP ? 2
                            : (cw & _MCW_RC) == _RC_CHOP ? 3 : 0;
    return static_cast<uint16_t>(0x7f | pc << 8 | rc << 10);
}
void setX87ControlWord(uint16_t cw) {
    const unsigned int pcs[4] = {_PC_24, _PC_53, _PC_53, _PC_64};
    const unsigned int rcs[4] = {_RC_NEAR, _RC_DOWN, _RC_UP, _RC_CHOP};
    unsigned int x87 = 0;
    __control87_2(pcs[(cw >> 8) & 3] | rcs[(cw >> 10) & 3] | _MCW_EM, _MCW_PC | _MCW_RC | _MCW_EM,
                  &x87, nullptr);
}
}  // namespace
#else
#  define VQB_TEST_X87 0
#endif

#if VQB_TEST_X87
namespace {

double toD(int32_t v) { return static_cast<double>(v); }

// Every exception masked; precision in bits 8-9, rounding in bits 10-11.
constexpr uint16_t kDouble53Nearest = 0x027f;  // the Windows thread default
struct CallerState {
    uint16_t cw;
    const char* who;
};
const CallerState kCallerStates[] = {
    {0x037f, "64-bit precision: a MinGW program's main thread, Delphi hosts"},
    {0x007f, "24-bit precision: Direct3D's old default"},
    {0x0f7f, "64-bit precision, rounding toward zero"},
    {0x067f, "64-bit precision, rounding down"},
    {0x0a7f, "64-bit precision, rounding up"},
};

// One batch of calls, with the points they write.
struct Batch {
    const char* name;
    void (*run)(std::vector<PointD>& out);
};

// Each batch feeds the math library many different arguments, so that a
// result formed in extended precision or under another rounding shows up
// in at least one last bit.
const Batch kBatches[] = {
    {"plotRectanglePoints: atan of many aspect ratios",
     [](std::vector<PointD>& out) {
         for (int32_t w = 10; w < 90; ++w) {
             for (int32_t h : {10, 33, 77}) {
                 PointD p[13];
                 plotRectanglePoints(p, 0, 0, 0, w, h, 30, 0, 360, 0, 0, 1);
                 out.insert(out.end(), p, p + 13);
             }
         }
     }},
    {"plotList: atan, cos and sin of many directions",
     [](std::vector<PointD>& out) {
         std::vector<PointD> path;
         for (int32_t k = 0; k < 200; ++k) {
             path.push_back({toD(k * 7 % 53) * (k % 2 ? 1 : -1), toD(k * 11 % 47)});
         }
         std::vector<PointD> slots(400, PointD{0, 0});
         plotList(path.data(), static_cast<int32_t>(path.size()), slots.data(),
                  static_cast<int32_t>(slots.size()), 0, 0, 0, 0, 0, SpacingUniform);
         out.insert(out.end(), slots.begin(), slots.end());
     }},
    {"getPolyPoints, getStarPoints, getGearPoints, getBurstPoints: cos and sin",
     [](std::vector<PointD>& out) {
         for (int32_t n = 3; n < 40; ++n) {
             std::vector<PointD> p(4 * static_cast<size_t>(n) + 1 + static_cast<size_t>(n) + 1);
             getPolyPoints(p.data(), 500, 400, n, n * 7, 1000 + n);
             out.insert(out.end(), p.begin(), p.begin() + n + 1);
             getStarPoints(p.data(), -3, 9, n, 11 - n, 400, 1000 + n);
             out.insert(out.end(), p.begin(), p.begin() + 2 * n + 1);
             getGearPoints(p.data(), 17, 23, n, n, 600, 900 + n, n, 0);
             out.insert(out.end(), p.begin(), p.end());
             getBurstPoints(p.data(), 1, 2, n, 3 * n, 700, 1000 + n);
             out.insert(out.end(), p.begin(), p.begin() + 4 * n + 1);
         }
     }},
    {"calcBurstPoints, plotEllipse, plotEllipsePoints: floored and truncated",
     [](std::vector<PointD>& out) {
         for (int32_t n = -40; n < 40; ++n) {
             out.push_back({toD(calcBurstPoints(n, 400 + n, 100000)), 0});
         }
         std::vector<PointD> slots(360, PointD{0, 0});
         plotEllipse(slots.data(), 360, 100000, 70000, 0, 360, 0, 0, SpacingUniform);
         out.insert(out.end(), slots.begin(), slots.end());
         std::fill(slots.begin(), slots.end(), PointD{0, 0});
         plotEllipsePoints(slots.data(), 0, 100000, 70000, 3, 0, 360, 0, 0, 0, 0.7f, 0);
         out.insert(out.end(), slots.begin(), slots.end());
     }},
};

// The batch's points with the thread's control word set to cw, and the
// control word found right after the calls. The test's own state comes back.
std::vector<PointD> runUnder(uint16_t cw, const Batch& b, uint16_t& after) {
    std::vector<PointD> out;
    out.reserve(16384);
    const uint16_t saved = x87ControlWord();
    setX87ControlWord(cw);
    b.run(out);
    after = x87ControlWord();
    setX87ControlWord(saved);
    return out;
}

}  // namespace

TEST(X87State, SameBitsWhateverTheCallersPrecisionAndRounding) {
    for (const Batch& b : kBatches) {
        SCOPED_TRACE(b.name);
        uint16_t after = 0;
        const std::vector<PointD> want = runUnder(kDouble53Nearest, b, after);
        EXPECT_EQ(kDouble53Nearest, after);
        for (const CallerState& c : kCallerStates) {
            SCOPED_TRACE(c.who);
            const std::vector<PointD> got = runUnder(c.cw, b, after);
            EXPECT_EQ(c.cw, after) << "the caller's control word changed";
            ASSERT_EQ(want.size(), got.size());
            size_t differ = 0, first = 0;
            for (size_t i = 0; i < want.size(); ++i) {
                if (!sameBits(want[i], got[i]) && differ++ == 0) first = i;
            }
            EXPECT_EQ(0u, differ) << "first at " << first << ": " << got[first] << ", under 53-bit "
                                  << want[first];
        }
    }
}

#else
TEST(X87State, SameBitsWhateverTheCallersPrecisionAndRounding) {
    GTEST_SKIP() << "no x87 on this processor";
}
#endif
