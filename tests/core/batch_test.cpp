// The lane kernels of the batch loops (src/core/batch.hpp) against the scalar
// kernel, bit for bit, on every kernel this CPU has: outlines of every
// period, ellipse arcs with every kind of bias, and plain sine and cosine
// over angles that reach every branch (tiny, row 0, huge, non-finite).
// Linked from the library's own objects; the exports themselves run each
// kernel in the ctest cases batch_kernel_<name> (VQB_TRIG_KERNEL).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "batch.hpp"

namespace {

using vqb::batch::Kernel;

// Comparing bits tells 0.0 from -0.0 and lets a NaN equal itself, neither of which == does.
uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// A xorshift generator that advances s in place. The state must not be zero, since zero maps to
// itself; an extra draw anywhere changes every case drawn after it from the same state.
uint64_t next(uint64_t& s) {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
}

// Index 0 is left out. Where the CPU has none of the others the list is empty, and the tests that
// loop over it pass without comparing anything.
std::vector<Kernel> laneKernels() {
    std::vector<Kernel> ks;
    for (int i = 1; i < vqb::batch::kKernelCount; ++i)
        if (vqb::batch::kernelAvailable(static_cast<Kernel>(i))) ks.push_back(static_cast<Kernel>(i));
    return ks;
}

const vqb::batch::KernelTable& scalarTable() { return vqb::batch::kernelTable(Kernel::Scalar); }

// ASSERT_EQ returns from this helper only, so a mismatch ends the comparison of one case while the
// calling test goes on to the next. The sizes are checked first because the loop indexes both
// vectors by want's size.
void expectSamePoints(const std::vector<PointD>& want, const std::vector<PointD>& got,
                      const std::string& what) {
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(bitsOf(want[i].x), bitsOf(got[i].x)) << what << " point " << i;
        ASSERT_EQ(bitsOf(want[i].y), bitsOf(got[i].y)) << what << " point " << i;
    }
}

TEST(BatchKernels, PinnedKernelIsTheOneInUse) {
    const char* want = std::getenv("VQB_TRIG_KERNEL");
    const Kernel active = vqb::batch::activeKernel();
    // Without the variable, each kernel numbered above the active one must be unavailable. This
    // relies on the kernels being numbered from narrowest to widest.
    if (want == nullptr) {
        // Unpinned: the widest this CPU has.
        for (int i = static_cast<int>(active) + 1; i < vqb::batch::kKernelCount; ++i)
            EXPECT_FALSE(vqb::batch::kernelAvailable(static_cast<Kernel>(i)));
        return;
    }
    // The name is looked up first, so that a misspelt one fails below, while a known kernel that
    // this CPU lacks only skips the test.
    for (int i = 0; i < vqb::batch::kKernelCount; ++i) {
        const auto k = static_cast<Kernel>(i);
        if (std::strcmp(want, vqb::batch::kernelName(k)) == 0) {
            if (!vqb::batch::kernelAvailable(k)) GTEST_SKIP() << want << " is not on this CPU";
            EXPECT_EQ(k, active) << "VQB_TRIG_KERNEL=" << want;
            return;
        }
    }
    ADD_FAILURE() << "VQB_TRIG_KERNEL=" << want << " names no kernel";
}

struct RadialCase {
    // count is the number of steps, not of points: each step gives period points, so the output
    // holds count * period of them.
    int64_t first, count;
    double step, a0, cx, cy;
    int period;
    // Only the first period entries count; the rest stay zero in the cases below. Both arrays hold
    // four, so period may not exceed 4.
    double offset[4], radius[4];
};

TEST(BatchKernels, RadialLoopsMatchTheScalarLoop) {
    const double tau = 6.283185307179586, pi = 3.141592653589793;
    std::vector<RadialCase> cases = {
        // A polygon of 4 corners: every angle on row 0 of the table (k pi/2).
        {0, 5, tau / 4, 0, 400, 400, 1, {0}, {300}},
        {0, 1001, tau / 1000, 30.0 / 180 * pi, 400, 400, 1, {0}, {300}},
        {1, 777, tau / 777, -90.0 / 180 * pi, -5, 7, 2, {tau / 777 / 2, 0}, {150, 300}},
        {1, 513, tau / 513, 1e-9, 0, 0, 4,
         {tau / 513 / 4 * 3, tau / 513 / 4 * 2, tau / 513 / 4, 0}, {250, 250, 300, 300}},
        // Start angles far out: the huge reduction for every lane.
        {1, 300, tau / 300, 2147483647.0 / 180 * pi, 1, 2, 4,
         {tau / 1200 * 3, tau / 600, tau / 1200, 0}, {-2147483648.0, 1, 2147483647.0, 0}},
        {0, 99, tau / 99, -2000.0 / 180 * pi, 3, 3, 1, {0}, {1e9}},
        // An infinite step: NaN angles.
        {0, 20, std::numeric_limits<double>::infinity(), 0, 0, 0, 1, {0}, {10}},
    };
    // A fixed seed repeats the same cases in each run, so the case number in a failure message is
    // enough to find the case again.
    uint64_t s = 0x9e3779b97f4a7c15ULL;
    for (int i = 0; i < 40; ++i) {
        RadialCase c{};
        const auto n = static_cast<int32_t>(3 + next(s) % 3000);
        c.first = static_cast<int64_t>(next(s) % 2);
        // Starting at 0 takes one step more than starting at 1, and both end at index n: for n = 3
        // that is 4 steps (0 to 3) or 3 steps (1 to 3).
        c.count = n + 1 - c.first;
        c.step = tau / n;
        // The remainder is made signed before 360 is subtracted; in unsigned arithmetic a small
        // draw would wrap to a huge value. The result is a whole number of degrees from -360 to
        // 360, turned into radians.
        c.a0 = static_cast<double>(static_cast<int32_t>(next(s) % 721) - 360) / 180 * pi;
        c.cx = static_cast<double>(static_cast<int32_t>(next(s) % 2001) - 1000);
        c.cy = static_cast<double>(static_cast<int32_t>(next(s) % 2001) - 1000);
        // Gives 1, 2 or 4, which keeps the index m inside the four-entry arrays.
        c.period = 1 << (next(s) % 3);
        for (int m = 0; m < c.period; ++m) {
            // The offsets fall evenly to zero at the last point of the group: with period 4 they
            // are 3/4, 1/2, 1/4 and 0 of a step.
            c.offset[m] = c.step / c.period * (c.period - 1 - m);
            c.radius[m] = static_cast<double>(next(s) % 100000);
        }
        cases.push_back(c);
    }
    for (Kernel k : laneKernels()) {
        for (size_t ci = 0; ci < cases.size(); ++ci) {
            const RadialCase& c = cases[ci];
            vqb::batch::RadialPlan plan{c.step, c.a0, c.cx, c.cy, c.period, {}, {}};
            for (int m = 0; m < 4; ++m) {
                plan.offset[m] = c.offset[m];
                plan.radius[m] = c.radius[m];
            }
            // The plan does not carry the output size, so both buffers must be sized here for
            // period points per step.
            const auto points = static_cast<size_t>(c.count * c.period);
            std::vector<PointD> want(points), got(points);
            scalarTable().radial(want.data(), c.first, c.count, plan);
            vqb::batch::kernelTable(k).radial(got.data(), c.first, c.count, plan);
            expectSamePoints(want, got,
                             std::string(vqb::batch::kernelName(k)) + " case " + std::to_string(ci));
        }
    }
}

// Biases: none, random, negative, beyond 100, NaN, infinite.
std::vector<PointD> biasedSlots(int32_t n, int kind, uint64_t& s) {
    std::vector<PointD> slots(static_cast<size_t>(n), PointD{0, 0});
    for (auto& p : slots) {
        // The top 53 bits of a draw fit a double exactly, so u is a multiple of 2^-53 in [0, 1).
        const double u = static_cast<double>(next(s) >> 11) * 0x1p-53;
        switch (kind) {
            case 0: break;
            case 1: p.x = (u - 0.5) * 200; break;
            case 2: p.x = -u * 100; break;
            case 3: p.x = u < 0.5 ? 250 : -1e6; break;
            default:
                // About 30% NaN, 30% infinity and the rest finite from -200 to below 200, so that
                // special and ordinary biases are mixed among neighbouring slots.
                p.x = u < 0.3 ? std::numeric_limits<double>::quiet_NaN()
                      : u < 0.6 ? std::numeric_limits<double>::infinity()
                                : (u - 0.8) * 1e3;
        }
        p.y = u;  // never read
    }
    return slots;
}

TEST(BatchKernels, EllipseLoopsMatchTheScalarLoop) {
    uint64_t s = 0x2545f4914f6cdd1dULL;
    // Rises from 0 to just under 100. Its 4099 entries match the largest n drawn below, so index n
    // - 1 stays in range.
    std::vector<double> table(4099);
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<double>(i) * 100 / 4099.0;
    const int32_t radii[][2] = {{100, 50}, {0, 7}, {2147483647, -2147483647 - 1}, {-300, 300}};
    const int32_t angles[][2] = {{0, 360}, {90, 45}, {-2147483647 - 1, 2147483647}, {359, 0}};
    for (Kernel k : laneKernels()) {
        const std::string name = vqb::batch::kernelName(k);
        for (const auto& r : radii) {
            const vqb::batch::EllipseArc arc{static_cast<double>(r[0]), static_cast<double>(r[1]),
                                             r[0], r[1]};
            for (const auto& a : angles) {
                for (int kind = 0; kind < 5; ++kind) {
                    const int32_t n = 1 + static_cast<int32_t>(next(s) % 4099);
                    // The subtraction is done in double because the third angle pair spans
                    // 4294967295, which overflows int32_t. A falling pair such as 90 to 45 gives a
                    // negative span, -45.
                    const double start = a[0], span = static_cast<double>(a[1]) - a[0];
                    // A null table selects even spacing; the other pass hands over the table with
                    // the same step and arc.
                    for (bool uniform : {true, false}) {
                        const vqb::batch::EllipseSegment seg{uniform ? nullptr : table.data(),
                                                             100 / static_cast<double>(n), start,
                                                             span};
                        // The slots are both input and output, so each kernel gets its own copy of
                        // the same biases; filling got by a second draw would give it different
                        // ones.
                        std::vector<PointD> want = biasedSlots(n, kind, s), got = want;
                        // Both report a non-finite angle alike (the NaN pass after).
                        EXPECT_EQ(scalarTable().ellipseSegment(want.data(), n, seg, arc),
                                  vqb::batch::kernelTable(k).ellipseSegment(got.data(), n, seg, arc))
                            << name << " segment, biases " << kind;
                        expectSamePoints(want, got, name + " segment");
                    }
                    using Walk = vqb::batch::EllipseWalk;
                    for (Walk::Mode mode : {Walk::Equal, Walk::Table, Walk::Still}) {
                        for (bool reverse : {false, true}) {
                            // The fourth value scales the table so that its entry n - 1 lands on
                            // the full span. For n = 1 that entry is 0 and the scale becomes
                            // infinite. All the modes receive the same values, whichever of them
                            // they use.
                            const Walk walk{mode, table.data(), 360 / static_cast<double>(n),
                                            span / table[static_cast<size_t>(n) - 1], start,
                                            reverse};
                            std::vector<PointD> want = biasedSlots(n, kind, s), got = want;
                            // The return value is compared as well as the points, since it reports
                            // whether a non-finite angle turned up.
                            EXPECT_EQ(scalarTable().ellipseWalk(want.data(), n, walk, arc),
                                      vqb::batch::kernelTable(k).ellipseWalk(got.data(), n, walk,
                                                                             arc))
                                << name << " walk, biases " << kind;
                            expectSamePoints(want, got, name + " walk");
                        }
                    }
                }
            }
        }
    }
}

// The polyline directions: random walks, level and plumb segments, repeated
// points, huge and tiny steps, infinities and NaN.
TEST(BatchKernels, DirectionsMatchTheScalarLoop) {
    uint64_t s = 0x1234567887654321ULL;
    std::vector<PointD> path(1);
    const double inf = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 60000; ++i) {
        const uint64_t r = next(s);
        // u and v lie in [-0.5, 0.5), so the scaled steps below go both ways.
        const double u = static_cast<double>(r >> 11) * 0x1p-53 - 0.5;
        const double v = static_cast<double>(next(s) >> 11) * 0x1p-53 - 0.5;
        PointD p = path.back();
        // Most cases move the previous point. Case 5 replaces both coordinates, which also brings
        // the path back to finite values after an infinity or NaN. Case 6 places one of those only
        // when r is also a multiple of 97 and otherwise repeats the point.
        switch (r % 9) {
            case 0: p.x += 10; break;      // level
            case 1: p.y -= 7; break;       // plumb
            case 2: break;                 // repeated point
            case 3: p.x += u * 1e-12; p.y += v; break;
            case 4: p.x += u; p.y += v * 1e12; break;
            case 5: p = {u * 1e300, v * 1e300}; break;
            case 6:
                if (r % 97 == 0) p = {r % 2 ? inf : std::numeric_limits<double>::quiet_NaN(), v};
                break;
            default: p.x += u * 100; p.y += v * 100;
        }
        path.push_back(p);
    }
    // Directions belong to segments, one fewer than the points: 60001 points give 60000.
    const auto n = static_cast<int64_t>(path.size()) - 1;
    std::vector<double> wc(static_cast<size_t>(n)), ws(wc.size()), gc(wc.size()), gs(wc.size());
    scalarTable().directions(path.data(), n, wc.data(), ws.data());
    for (Kernel k : laneKernels()) {
        // Starting up to 7 points later moves each segment to another place within a vector. The
        // results are written from index 0 again, so with off = 3 entry 2 is compared with segment
        // 5 of the scalar run.
        for (int64_t off = 0; off < 8; ++off) {
            vqb::batch::kernelTable(k).directions(path.data() + off, n - off, gc.data(), gs.data());
            for (int64_t i = 0; i + off < n; ++i) {
                const auto j = static_cast<size_t>(i + off), g = static_cast<size_t>(i);
                // Unlike expectSamePoints, this accepts any two NaNs as equal whatever their bits;
                // v != v holds only for a NaN.
                ASSERT_TRUE(bitsOf(wc[j]) == bitsOf(gc[g]) || (wc[j] != wc[j] && gc[g] != gc[g]))
                    << vqb::batch::kernelName(k) << " cos of segment " << j;
                ASSERT_TRUE(bitsOf(ws[j]) == bitsOf(gs[g]) || (ws[j] != ws[j] && gs[g] != gs[g]))
                    << vqb::batch::kernelName(k) << " sin of segment " << j;
            }
        }
    }
}

TEST(BatchKernels, SinCosMatchesTheScalarFunction) {
    // Every branch of the scalar function, mixed within one vector.
    std::vector<double> x = {0.0, -0.0, 0x1p-30, -0x1p-27, 0x1p-26, 1e-300, 3.141592653589793 / 2,
                             3.141592653589793, 5999.999, 6000.0, -6000.5, 1e22, -1e300,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 0x1.921fb54442d18p+1};
    uint64_t s = 0x853c49e6748fea9bULL;
    for (int i = 0; i < 200000; ++i) {
        const uint64_t r = next(s);
        const double u = static_cast<double>(r >> 11) * 0x1p-53;
        if (i % 3 == 0) {
            // Hundredths of a degree between -100000 and 100000, divided by degrees per radian: up
            // to about 1745 radians either way.
            x.push_back((std::floor(u * 2e7) - 1e7) / 100 / 57.29577951308232);  // degrees
        } else if (i % 3 == 1) {
            x.push_back((u - 0.5) * 20000);
        } else {
            // Any double's bits with a moderate exponent.
            uint64_t b = (next(s) & 0x800fffffffffffffULL) | ((960 + r % 100) << 52);
            // The mask keeps the sign and the 52 fraction bits, and the exponent field is set to
            // 960 to 1059. With the bias of 1023 the magnitudes run from 2^-63 to just under 2^37,
            // never zero, infinite or NaN.
            double v;
            std::memcpy(&v, &b, sizeof v);
            x.push_back(v);
        }
    }
    const size_t n = x.size();
    std::vector<double> ws(n), wc(n), gs(n), gc(n);
    scalarTable().sinCos(x.data(), ws.data(), wc.data(), static_cast<int64_t>(n));
    for (Kernel k : laneKernels()) {
        // Every offset, so that each argument passes through every lane.
        for (size_t off = 0; off < 8; ++off) {
            vqb::batch::kernelTable(k).sinCos(x.data() + off, gs.data(), gc.data(),
                                              static_cast<int64_t>(n - off));
            for (size_t i = 0; i + off < n; ++i) {
                const size_t j = i + off;
                // One flag serves both checks, because sine and cosine are NaN for the same
                // arguments: the infinities and NaN.
                const bool nan = ws[j] != ws[j];
                ASSERT_TRUE(bitsOf(ws[j]) == bitsOf(gs[i]) || (nan && gs[i] != gs[i]))
                    << vqb::batch::kernelName(k) << " sin " << x[j];
                ASSERT_TRUE(bitsOf(wc[j]) == bitsOf(gc[i]) || (nan && gc[i] != gc[i]))
                    << vqb::batch::kernelName(k) << " cos " << x[j];
            }
        }
    }
}

}  // namespace
