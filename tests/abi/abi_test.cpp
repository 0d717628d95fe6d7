// Calls through pointers that a host resolves by name (GetProcAddress on
// Windows, dlsym elsewhere), typed as a host declares them: one test per kind
// of result and argument that crosses the calling convention, the 32-bit
// cdecl one of the shipped DLL above all.
#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

#include "vqb_test.hpp"

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

using namespace vqbtest;

namespace {

// The library the suite is linked with, looked up by its file name.
template <class Fn>
Fn resolve(const char* name) {
#if defined(_WIN32)
    const HMODULE lib = GetModuleHandleA(VQB_LIBRARY_FILE);
    if (!lib) return nullptr;
    // Through void (*)(void), the one function type every other converts from silently.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)(void)>(GetProcAddress(lib, name)));
#else
    void* const lib = dlopen(VQB_LIBRARY_FILE, RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return nullptr;
    void* const sym = dlsym(lib, name);
    dlclose(lib);  // only drops the count taken above; the suite holds the library
    Fn f;
    static_assert(sizeof f == sizeof sym, "function and object pointers differ in size");
    std::memcpy(&f, &sym, sizeof f);
    return f;
#endif
}

// Each pointer type is written out as a host writes it, and must name the
// same function type as the header's declaration.
using GetQPointFn = PointD(VQB_CALL*)(double, double, double, PointD, PointD, PointD);
using GetCPointFn = PointD(VQB_CALL*)(double, double, double, PointD, PointD, PointD, PointD);
using GetCom1QuadFn = double(VQB_CALL*)(PointD, PointD, PointD);
using GetCom1CubicFn = double(VQB_CALL*)(PointD, PointD, PointD, PointD);
using PlotStraightFn = VqbBool(VQB_CALL*)(SampleSlot*, int32_t, int32_t, int32_t, int32_t,
                                          int32_t, int32_t, int32_t);
using GetRoundRectPointsFn = VqbBool(VQB_CALL*)(PointD*, int32_t, int32_t, int32_t, int32_t,
                                                int32_t);
using GetQuadPointsFn = VqbBool(VQB_CALL*)(PointD*, int32_t, const PointI*, int32_t);
using GetPointsStarFn = int32_t(VQB_CALL*)(int32_t*, int32_t);
using CalcBurstPointsFn = int32_t(VQB_CALL*)(int32_t, int32_t, int32_t);
using CalcQuadPointsFn = int32_t(VQB_CALL*)(const PointI*, int32_t);
using ReorientLastFn = int32_t(VQB_CALL*)(int32_t);
using PlotEllipsePointsFn = VqbBool(VQB_CALL*)(SampleSlot*, int32_t, int32_t, int32_t, int32_t,
                                               int32_t, int32_t, int32_t, int32_t, int32_t, float,
                                               int32_t);
static_assert(std::is_same<GetQPointFn, decltype(&getQPoint)>::value, "getQPoint");
static_assert(std::is_same<GetCPointFn, decltype(&getCPoint)>::value, "getCPoint");
static_assert(std::is_same<GetCom1QuadFn, decltype(&getCom1Quad)>::value, "getCom1Quad");
static_assert(std::is_same<GetCom1CubicFn, decltype(&getCom1Cubic)>::value, "getCom1Cubic");
static_assert(std::is_same<PlotStraightFn, decltype(&plotStraight)>::value, "plotStraight");
static_assert(std::is_same<GetRoundRectPointsFn, decltype(&getRoundRectPoints)>::value,
              "getRoundRectPoints");
static_assert(std::is_same<GetQuadPointsFn, decltype(&getQuadPoints)>::value, "getQuadPoints");
static_assert(std::is_same<GetPointsStarFn, decltype(&getPointsStar)>::value, "getPointsStar");
static_assert(std::is_same<CalcBurstPointsFn, decltype(&calcBurstPoints)>::value,
              "calcBurstPoints");
static_assert(std::is_same<CalcQuadPointsFn, decltype(&calcQuadPoints)>::value,
              "calcQuadPoints");
static_assert(std::is_same<ReorientLastFn, decltype(&reorientLast)>::value, "reorientLast");
static_assert(std::is_same<PlotEllipsePointsFn, decltype(&plotEllipsePoints)>::value,
              "plotEllipsePoints");

}  // namespace

TEST(ResolvedByName, PointResultsAndPointArguments) {
    const auto q = resolve<GetQPointFn>("getQPoint");
    const auto c = resolve<GetCPointFn>("getCPoint");
    ASSERT_NE(nullptr, q);
    ASSERT_NE(nullptr, c);
    // Three doubles, then points whose x and y must not trade places.
    EXPECT_TRUE(sameBits(PointD{50, 50}, q(5, 10, 10, {0, 0}, {50, 100}, {100, 0})))
        << "the point at parameter 0.5";
    EXPECT_TRUE(sameBits(PointD{10, 18}, q(10.9, 100, 100, {0, 0}, {50, 100}, {100, 0})))
        << "10.9 percent evaluated at 10";
    EXPECT_TRUE(sameBits(PointD{3, 4}, q(1, 1, 0, {3, 4}, {50, 100}, {100, 0})))
        << "a segment of length 0 gives p0";
    // At u = 0.5 the weights are 1/8, 3/8, 3/8, 1/8: x 37.5 + 12.5, y 37.5 + 37.5.
    EXPECT_TRUE(sameBits(PointD{50, 75}, c(50, 100, 100, {0, 0}, {0, 100}, {100, 100}, {100, 0})))
        << "a fourth point by value after the hidden result pointer";
}

#if defined(_WIN32)
// On Windows a 16-byte result comes back through a pointer the caller passes
// first (and removes itself, with the other cdecl arguments): the Pascal
// unit declares getQPoint and getCPoint in exactly this form there, as
// procedures with that pointer as their first parameter.
using GetQPointToFn = void(VQB_CALL*)(PointD*, double, double, double, PointD, PointD, PointD);
using GetCPointToFn = void(VQB_CALL*)(PointD*, double, double, double, PointD, PointD, PointD,
                                      PointD);

TEST(ResolvedByName, PointResultsThroughAnExplicitFirstPointer) {
    const auto q = resolve<GetQPointToFn>("getQPoint");
    const auto c = resolve<GetCPointToFn>("getCPoint");
    ASSERT_NE(nullptr, q);
    ASSERT_NE(nullptr, c);
    PointD r[3] = {{-1, -1}, {-1, -1}, {-1, -1}};
    q(&r[1], 10.9, 100, 100, {0, 0}, {50, 100}, {100, 0});
    EXPECT_TRUE(sameBits(PointD{10, 18}, r[1])) << "10.9 percent evaluated at 10";
    c(&r[1], 50, 100, 100, {0, 0}, {0, 100}, {100, 100}, {100, 0});
    EXPECT_TRUE(sameBits(PointD{50, 75}, r[1])) << "the cubic's point at u = 0.5";
    EXPECT_TRUE(sameBits(PointD{-1, -1}, r[0]) && sameBits(PointD{-1, -1}, r[2]))
        << "only the 16 bytes at the pointer are written";
    for (int i = 0; i < 100; ++i)  // the stack stays balanced over many calls
        q(&r[1], i, 100, 100, {0, 0}, {50, 100}, {100, 0});
    EXPECT_TRUE(sameBits(getQPoint(99, 100, 100, {0, 0}, {50, 100}, {100, 0}), r[1]));
}
#endif

TEST(ResolvedByName, DoubleResults) {
    const auto quad = resolve<GetCom1QuadFn>("getCom1Quad");
    const auto cubic = resolve<GetCom1CubicFn>("getCom1Cubic");
    ASSERT_NE(nullptr, quad);
    ASSERT_NE(nullptr, cubic);
    EXPECT_TRUE(sameBits(5.0, quad({0, 0}, {3, 4}, {3, 0}))) << "box 3 x 4";
    EXPECT_TRUE(sameBits(13.0, cubic({0, 0}, {5, 0}, {5, 12}, {0, 12}))) << "box 5 x 12";
    EXPECT_TRUE(sameBits(0.0, cubic({7, 7}, {7, 7}, {7, 7}, {7, 7}))) << "one point";
}

TEST(ResolvedByName, OneByteBoolResults) {
    const auto straight = resolve<PlotStraightFn>("plotStraight");
    const auto roundRect = resolve<GetRoundRectPointsFn>("getRoundRectPoints");
    const auto quadPoints = resolve<GetQuadPointsFn>("getQuadPoints");
    ASSERT_NE(nullptr, straight);
    ASSERT_NE(nullptr, roundRect);
    ASSERT_NE(nullptr, quadPoints);

    Slots s(2);
    s.setBias(1, 50);
    EXPECT_EQ(1, straight(s.data(), 2, 0, 0, 100, 200, 12345, SpacingUniform));
    EXPECT_TRUE(sameBits(PointD{0, 0}, s[0]));
    EXPECT_TRUE(sameBits(PointD{75, 150}, s[1])) << "slot 1 half a step on by its bias";
    EXPECT_TRUE(s.canaryIntact());
    const auto before = s.bytes();
    EXPECT_EQ(0, straight(s.data(), 2, 0, 0, 100, 200, 0, 4)) << "profile 4 is refused";
    EXPECT_EQ(before, s.bytes());

    PointD rect[17];
    EXPECT_EQ(0, roundRect(rect, 10, 20, 0, 9, 100)) << "a side below 10 is refused";
    EXPECT_EQ(1, roundRect(rect, 10, 20, 0, 200, 100));
    EXPECT_TRUE(sameBits(PointD{40, 20}, rect[0]));
    EXPECT_TRUE(sameBits(PointD{206, 120}, rect[7]));

    // The chain (0, 0), (3, 4), (6, 0) gives 10 points; 9 places are one too few.
    const PointI chain[3] = {{0, 0}, {3, 4}, {6, 0}};
    PointD pts[10];
    EXPECT_EQ(0, quadPoints(pts, 9, chain, 2));
    EXPECT_EQ(1, quadPoints(pts, 10, chain, 2));
    EXPECT_TRUE(sameBits(PointD{3, 2}, pts[5])) << "the point at 50 percent";
}

TEST(ResolvedByName, IntResults) {
    const auto star = resolve<GetPointsStarFn>("getPointsStar");
    const auto burst = resolve<CalcBurstPointsFn>("calcBurstPoints");
    const auto quad = resolve<CalcQuadPointsFn>("calcQuadPoints");
    const auto reorient = resolve<ReorientLastFn>("reorientLast");
    ASSERT_NE(nullptr, star);
    ASSERT_NE(nullptr, burst);
    ASSERT_NE(nullptr, quad);
    ASSERT_NE(nullptr, reorient);

    Guarded<int32_t> idx(5);
    EXPECT_EQ(1, star(idx.data(), 5)) << "a full int 1, not a one-byte bool";
    EXPECT_EQ("", idx.footprint(5));
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(i, idx[static_cast<size_t>(i)]) << "index " << i;

    // The three int arguments in their places: swapping any two changes these.
    EXPECT_EQ(86, burst(3, 50, 100));
    EXPECT_EQ(150, burst(1, 50, 100)) << "the valley middle opposite the tip";
    EXPECT_EQ(73, burst(-4, 50, 100));

    const PointI chain[3] = {{0, 0}, {3, 4}, {6, 0}};
    EXPECT_EQ(10, quad(chain, 3)) << "legs 5 and 5";
    EXPECT_EQ(5, quad(chain, 2));

    EXPECT_EQ(7, reorient(3));
    EXPECT_EQ(5, reorient(1));
    EXPECT_EQ(3, reorient(7));
    EXPECT_EQ(3, reorient(-1)) << "a negative result is not an int's upper bits";
}

TEST(ResolvedByName, FloatStepAngleAndTheArgumentsAfterIt) {
    const auto plot = resolve<PlotEllipsePointsFn>("plotEllipsePoints");
    ASSERT_NE(nullptr, plot);
    // Equal steps of the float 90: flooring turns the tiny negative cosine at
    // 270 degrees and the tiny negative sine at 360 into -1.
    Slots s(5);
    ASSERT_EQ(1, plot(s.data(), 0, 100, 50, 0, 0, 5, 0, 0, 0, 90.0f, 0));
    const PointD quarter[5] = {{200, 50}, {100, 0}, {0, 50}, {99, 100}, {200, 51}};
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(sameBits(quarter[i], s[i])) << "slot " << i << " " << s[i];
    EXPECT_TRUE(s.canaryIntact());

    // 22.5 degrees, a fraction a float holds exactly: cos 22.5 = 0.9239 and
    // sin 22.5 = 0.3827 put slot 1 at (100 + 92, 50 - 19).
    Slots e(3);
    ASSERT_EQ(1, plot(e.data(), 0, 100, 50, 0, 0, 3, 0, 0, 0, 22.5f, 0));
    const PointD eighth[3] = {{200, 50}, {192, 31}, {170, 15}};
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(sameBits(eighth[i], e[i])) << "slot " << i << " " << e[i];

    // Accelerated: the float is ignored and sweep, the int after it, is read:
    // angles 0, 15, 45 and 90.
    Slots a(4);
    ASSERT_EQ(1, plot(a.data(), 0, 100, 50, 0, 0, 4, 0, 1, 0, 1234.5f, 90));
    const PointD accel[4] = {{200, 50}, {196, 38}, {170, 15}, {100, 0}};
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(sameBits(accel[i], a[i])) << "slot " << i << " " << a[i];
    EXPECT_TRUE(a.canaryIntact());
}
