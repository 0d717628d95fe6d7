// The four segment samplers: worked points, truncation of the biased position,
// refusals that leave the caller's bytes alone, and the slot protocol (bias in
// x read just before the point overwrites it, y never read).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "boundaries.hpp"
#include "vqb_test.hpp"

using namespace vqbtest;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// One sampler on a fixed segment, so that the protocol tests run on all four.
struct Sampler {
    const char* name;
    VqbBool (*call)(SampleSlot* slots, int32_t count, int32_t profile);
    bool truncates;  // evaluates at whole percentages
};

VqbBool straight(SampleSlot* s, int32_t n, int32_t profile) {
    return plotStraight(s, n, 0, 0, 100, 200, 0, profile);
}
VqbBool quad(SampleSlot* s, int32_t n, int32_t profile) {
    return plotQuad(s, n, 0, 0, 50, 100, 100, 0, 0, profile);
}
VqbBool cubic(SampleSlot* s, int32_t n, int32_t profile) {
    return plotCubic(s, n, 0, 0, 0, 100, 100, 100, 100, 0, 0, profile);
}
VqbBool ellipse(SampleSlot* s, int32_t n, int32_t profile) {
    return plotEllipse(s, n, 100, 50, 0, 360, 0, 0, profile);
}

const Sampler kSamplers[] = {
    {"plotStraight", straight, false},
    {"plotQuad", quad, true},
    {"plotCubic", cubic, true},
    {"plotEllipse", ellipse, false},
};

// Biases that exercise every branch of the bias rule, extrapolation included.
const double kMixedBiases[] = {0, 37.5, -12.25, 100, -100, 250, -300, kNaN, 3.75, -0.0, 61};
constexpr size_t kMixedCount = sizeof kMixedBiases / sizeof kMixedBiases[0];

Slots mixedSlots() {
    Slots s(kMixedCount);
    for (size_t i = 0; i < kMixedCount; ++i) s.setBias(i, kMixedBiases[i]);
    return s;
}

bool sameSlots(Slots& a, Slots& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!sameBits(a[i], b[i])) return false;
    }
    return true;
}

// The point that sampler s writes into `slot` of a `count`-slot call whose only
// bias sits in that slot.
PointD sampleOne(const Sampler& s, int32_t count, size_t slot, double bias, int32_t profile = 0) {
    Slots slots(static_cast<size_t>(count));
    slots.setBias(slot, bias);
    EXPECT_EQ(1, s.call(slots.data(), count, profile)) << s.name;
    EXPECT_TRUE(slots.canaryIntact()) << s.name;
    return slots[slot];
}

// The point at a position that the bias rule makes exactly the whole number k:
// position 0 (count 1) with bias k, or position 50 (count 2, slot 1) with
// bias 2(k - 50). Every product and quotient there is a whole number below
// 2^53, so no rounding enters.
PointD atWholePercent(const Sampler& s, int32_t k) {
    if (k >= 0) return sampleOne(s, 1, 0, static_cast<double>(k));
    return sampleOne(s, 2, 1, 2 * (static_cast<double>(k) - 50));
}

// ---------------------------------------------------------------- worked points

struct WorkedRow {
    const char* name;
    VqbBool (*call)(SampleSlot*, int32_t);
    int32_t count;
    size_t biasSlot;  // where `bias` goes; every other slot has bias 0
    double bias;
    std::vector<PointD> want;
    const char* catches;
};

const WorkedRow kWorkedRows[] = {
    {"line", [](SampleSlot* s, int32_t n) { return plotStraight(s, n, 0, 0, 100, 200, 0, 0); },
     4, 0, 0, {{0, 0}, {25, 50}, {50, 100}, {75, 150}},
     "positions i / (count - 1), which reach the end point, or a point written past count"},
    {"line, bias 50 in slot 1",
     [](SampleSlot* s, int32_t n) { return plotStraight(s, n, 0, 0, 100, 200, 0, 0); }, 4, 1, 50,
     {{0, 0}, {62.5, 125}, {50, 100}, {75, 150}},
     "bias ignored, applied to another slot, or the position truncated"},
    {"line, bias -200 in slot 1",
     [](SampleSlot* s, int32_t n) { return plotStraight(s, n, 0, 0, 100, 200, 0, 0); }, 5, 1, -200,
     {{0, 0}, {-20, -40}, {40, 80}, {60, 120}, {80, 160}},
     "clamping the biased position to the segment instead of extrapolating"},
    {"line between extreme ints",
     [](SampleSlot* s, int32_t n) {
         return plotStraight(s, n, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, 0, 0);
     },
     2, 0, 0, {{-2147483648.0, 2147483647.0}, {-0.5, -0.5}},
     "coordinate differences formed in 32-bit ints (they wrap to -1 and 1)"},
    {"quad", [](SampleSlot* s, int32_t n) { return plotQuad(s, n, 0, 0, 50, 100, 100, 0, 0, 0); },
     3, 0, 0, {{0, 0}, {33, 44.22}, {66, 44.88}},
     "evaluating at 100/3 and 200/3 percent instead of the truncated 33 and 66"},
    {"quad, bias 100 in slot 1 of 6",
     [](SampleSlot* s, int32_t n) { return plotQuad(s, n, 0, 0, 50, 100, 100, 0, 0, 0); }, 6, 1,
     100,
     {{0, 0}, {99, 1.9800000000000018}, {33, 44.22}, {50, 50}, {66, 44.88},
      {83, 28.220000000000006}},
     "rounding 99.99999999999999 up to the end point (100, 0)"},
    {"quad, bias -102 in slot 1 of 2",
     [](SampleSlot* s, int32_t n) { return plotQuad(s, n, 0, 0, 50, 100, 100, 0, 0, 0); }, 2, 1,
     -102, {{0, 0}, {-1, -2.02}},
     "clamping a negative position instead of extrapolating before the start"},
    {"cubic",
     [](SampleSlot* s, int32_t n) { return plotCubic(s, n, 0, 0, 0, 100, 100, 100, 100, 0, 0, 0); },
     4, 0, 0, {{0, 0}, {15.625, 56.25}, {50, 75}, {84.375, 56.25}},
     "control points swapped or the weights 3uv^2 and 3u^2v exchanged"},
    {"cubic, bias 100 in slot 1 of 6",
     [](SampleSlot* s, int32_t n) { return plotCubic(s, n, 0, 0, 0, 100, 100, 100, 100, 0, 0, 0); },
     6, 1, 100, {{0, 0}, {99.9702, 2.9700000000000024}, {25.482599999999998, 66.32999999999998},
                 {50, 75}, {73.18079999999999, 67.32}, {92.3126, 42.330000000000005}},
     "rounding 99.99999999999999 up to the end point (100, 0)"},
};

TEST(SegmentSamplers, WorkedPoints) {
    for (const auto& r : kWorkedRows) {
        SCOPED_TRACE(std::string(r.name) + ": " + r.catches);
        const auto n = static_cast<size_t>(r.count);
        Slots s(n);
        s.setBias(r.biasSlot, r.bias);
        ASSERT_EQ(1, r.call(s.data(), r.count));
        for (size_t i = 0; i < n; ++i) {
            EXPECT_TRUE(sameBits(s[i], r.want[i]))
                << "slot " << i << " " << s[i] << " want " << r.want[i];
        }
        EXPECT_TRUE(s.canaryIntact());
    }
}

struct EllipseRow {
    int32_t from, to, count, profile;
    size_t biasSlot;
    double bias;
    std::vector<PointD> want;
    const char* catches;
};

// Radii 100 and 50: the centre is (100, 50) and the arc lies in (0, 0)..(200, 100).
const EllipseRow kEllipseRows[] = {
    {0, 360, 4, 0, 0, 0, {{200, 50}, {100, 0}, {0, 50}, {99, 100}},
     "rounding or truncating the products instead of flooring (x must be 99 at 270 deg)"},
    {270, 90, 4, 0, 0, 0, {{99, 100}, {170, 86}, {200, 51}, {170, 15}},
     "an end below the start not passing through 360, or 360 reduced to 0 (y must be 51)"},
    {0, 360, 8, 0, 0, 0,
     {{200, 50}, {170, 15}, {100, 0}, {29, 15}, {0, 50}, {29, 86}, {99, 100}, {170, 86}},
     "truncating the position (12.5 would give 43.2 deg) or mirroring the left half (29, not 30)"},
    {0, 360, 4, 0, 3, 100, {{200, 50}, {100, 0}, {0, 50}, {200, 51}},
     "angle 360 reduced to 0: a bias of 100 on 75 reaches 360 and gives (200, 51)"},
    {0, 360, 4, 0, 1, -200, {{200, 50}, {100, 100}, {0, 50}, {99, 100}},
     "clamping the bias: position -25 runs back past the start to -90 deg"},
    {0, 270, 3, 0, 0, 0, {{200, 50}, {100, 0}, {0, 50}},
     "p * (span / 100) or p / 100 * span: 100/3 of 270 is then a hair above 90 and 180 deg"},
    {45, 45, 5, 2, 0, 0, {{170, 15}, {170, 15}, {170, 15}, {170, 15}, {170, 15}},
     "equal angles taken as a full turn instead of span 0"},
    {530, 100, 2, 0, 0, 0, {{1, 42}, {29, 15}},
     "reducing modulo 360: a start 430 above the end gives span -70 and runs backward"},
};

TEST(PlotEllipse, WorkedArcs) {
    for (const auto& r : kEllipseRows) {
        SCOPED_TRACE(r.catches);
        const auto n = static_cast<size_t>(r.count);
        Slots s(n);
        s.setBias(r.biasSlot, r.bias);
        ASSERT_EQ(1, plotEllipse(s.data(), r.count, 100, 50, r.from, r.to, 0, 0, r.profile));
        for (size_t i = 0; i < n; ++i) {
            EXPECT_TRUE(sameBits(s[i], r.want[i]))
                << "slot " << i << " " << s[i] << " want " << r.want[i];
        }
        EXPECT_TRUE(s.canaryIntact());
    }
}

// The span of extreme int angles is formed exactly. At position 50 the angle
// is start + span / 2, which is exact in doubles:
//   INT32_MIN .. INT32_MAX: span 4294967295, angle -2147483648 + 2147483647.5 = -0.5 deg;
//   INT32_MAX .. INT32_MIN: span 360 - 4294967295, angle 2147483647 - 2147483467.5 = 179.5 deg.
// In 32-bit ints the differences wrap to -1 and a span of 361, far from these.
TEST(PlotEllipse, ExtremeAngleDifferencesAreExact) {
    struct Row { int32_t from, to; PointD want; const char* catches; };
    const Row rows[] = {
        {INT32_MIN, INT32_MAX, {199, 51}, "endAngle - startAngle wrapping in 32 bits"},
        {INT32_MAX, INT32_MIN, {0, 50}, "startAngle - endAngle wrapping in 32 bits"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.catches);
        Slots s(2);
        ASSERT_EQ(1, plotEllipse(s.data(), 2, 100, 50, r.from, r.to, 0, 0, 0));
        EXPECT_TRUE(sameBits(s[1], r.want)) << s[1];
        EXPECT_TRUE(s.canaryIntact());
    }
}

// ------------------------------------------------- truncation after the bias

// Points of the two curves at whole percentages, by hand from the curve
// formulas; they anchor atWholePercent, which the truncation table relies on.
TEST(SegmentSamplers, WholePercentPoints) {
    struct Row { const Sampler* s; int32_t k; PointD want; };
    const Sampler& q = kSamplers[1];
    const Sampler& c = kSamplers[2];
    const Row rows[] = {
        {&q, 0, {0, 0}},     {&q, 2, {2, 3.92}},          {&q, 44, {44, 49.28000000000001}},
        {&q, 99, {99, 1.9800000000000018}}, {&q, 100, {100, 0}}, {&q, -1, {-1, -2.02}},
        {&q, -2, {-2, -4.08}},
        {&c, 0, {0, 0}},     {&c, 2, {0.11839999999999999, 5.88}},
        {&c, 44, {41.043200000000006, 73.92000000000002}},
        {&c, 99, {99.9702, 2.9700000000000024}}, {&c, 100, {100, 0}},
        {&c, -1, {0.0302, -3.0300000000000002}},
    };
    for (const auto& r : rows) {
        const PointD got = atWholePercent(*r.s, r.k);
        EXPECT_TRUE(sameBits(got, r.want)) << r.s->name << " at " << r.k << "%: " << got;
    }
}

struct TruncRow {
    int32_t count, profile;
    size_t slot;
    double bias;
    int32_t whole;  // the truncated position
    int32_t wrong;  // what the named fault gives instead
    const char* catches;
};

// The biased position and its truncation toward zero (NaN to 0, saturating).
const TruncRow kTruncRows[] = {
    {1, 0, 0, 2.9, 2, 3, "rounding: 2.9 must give 2"},
    {2, 0, 1, -101, 0, -1, "flooring: -0.5 must give 0"},
    {2, 0, 1, -105.8, -2, -3, "flooring: -2.9 must give -2"},
    {8, 0, 1, -4, 12, 11, "truncating before the bias: 12.5 biased by -4 is 12, 12 biased 11.52"},
    {6, 0, 1, 100, 99, 100, "rounding: 99.99999999999999 must give 99, not the end"},
    {39, 1, 26, 0, 44, 45, "a rational position: 351 * (100 / 780) is 44.99999999999999"},
    {2, 0, 1, 4294967194, INT32_MAX, INT32_MAX - 1, "position 2147483647 exactly"},
    {2, 0, 1, 4294967195.5, INT32_MAX, INT32_MIN, "2147483647.75 is in range and gives INT32_MAX"},
    {2, 0, 1, 4294967196, INT32_MAX, INT32_MIN, "wrapping at 2^31 instead of saturating"},
    {2, 0, 1, 1e300, INT32_MAX, INT32_MIN, "wrapping a huge position instead of saturating"},
    {2, 0, 1, kInf, INT32_MAX, INT32_MIN, "an infinite position must saturate to INT32_MAX"},
    {2, 0, 1, -4294967396, INT32_MIN, INT32_MIN + 1, "position -2147483648 exactly"},
    {2, 0, 1, -4294967397.5, INT32_MIN, 0, "-2147483648.75 truncates toward zero to INT32_MIN"},
    {2, 0, 1, -4294967398, INT32_MIN, 0, "-2147483649 must saturate to INT32_MIN"},
    {2, 0, 1, -1e300, INT32_MIN, 0, "a huge negative position must saturate"},
    {2, 0, 1, -kInf, INT32_MIN, 0, "a negative infinite position must saturate"},
    {2, 0, 0, -kInf, 0, INT32_MIN, "NaN (bias -inf on position 0) must give 0, not INT32_MIN"},
};

TEST(SegmentSamplers, CurvesTruncateTheBiasedPosition) {
    for (const Sampler& s : kSamplers) {
        if (!s.truncates) continue;
        for (const auto& r : kTruncRows) {
            SCOPED_TRACE(std::string(s.name) + ": " + r.catches);
            const PointD want = atWholePercent(s, r.whole);
            const PointD wrong = atWholePercent(s, r.wrong);
            ASSERT_FALSE(sameBits(want, wrong)) << "the row cannot tell the fault apart";
            const PointD got = sampleOne(s, r.count, r.slot, r.bias, r.profile);
            EXPECT_TRUE(sameBits(got, want)) << got << " want " << want;
        }
    }
}

// ---------------------------------------------------------------- refusals

TEST(SegmentSamplers, RefusalsLeaveEveryByte) {
    for (const Sampler& s : kSamplers) {
        for (const auto& r : kSamplerBoundaries) {
            if (r.result) continue;
            SCOPED_TRACE(std::string(s.name) + ": " + r.catches);
            // Four slots only: a call that went ahead would write past them
            // into the guards, or fault.
            Slots slots(4);
            for (size_t i = 0; i < 4; ++i) {
                slots.setBias(i, 10.0 * static_cast<double>(i) - 5);
                slots[i].y = 1234.5;
            }
            const auto before = slots.bytes();
            EXPECT_EQ(0, s.call(slots.data(), r.count, r.profile));
            EXPECT_TRUE(before == slots.bytes()) << "the caller's array was written";
        }
    }
}

TEST(SegmentSamplers, CountZeroWritesNothing) {
    for (const Sampler& s : kSamplers) {
        for (const int32_t profile : {0, 1, 2, 3, -7, INT32_MIN}) {
            SCOPED_TRACE(std::string(s.name) + ", profile " + std::to_string(profile));
            Slots slots(2);
            slots.setBias(0, 50);
            const auto before = slots.bytes();
            EXPECT_EQ(1, s.call(slots.data(), 0, profile));
            EXPECT_TRUE(before == slots.bytes());
        }
    }
}

// ---------------------------------------------------------- the slot protocol

TEST(SegmentSamplers, YOfASlotIsNeverRead) {
    const double ys[] = {0, -0.0, 1e300, -kInf, kInf, kNaN, -kNaN, fromBits(kGuardBits), 42};
    for (const Sampler& s : kSamplers) {
        for (const int32_t profile : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(s.name) + ", profile " + std::to_string(profile));
            Slots ref = mixedSlots();
            ASSERT_EQ(1, s.call(ref.data(), static_cast<int32_t>(kMixedCount), profile));
            for (const double y : ys) {
                Slots got = mixedSlots();
                for (size_t i = 0; i < kMixedCount; ++i) got[i].y = y;
                ASSERT_EQ(1, s.call(got.data(), static_cast<int32_t>(kMixedCount), profile));
                EXPECT_TRUE(sameSlots(got, ref)) << "y = " << y;
                EXPECT_TRUE(got.canaryIntact());
            }
        }
    }
}

// Passing a filled array again reads the written x coordinates as biases.
TEST(PlotStraight, PreviousPointsBecomeBiases) {
    Slots s(4);
    ASSERT_EQ(1, plotStraight(s.data(), 4, 0, 0, 100, 200, 0, SpacingUniform));
    ASSERT_EQ(1, plotStraight(s.data(), 4, 0, 0, 100, 200, 0, SpacingUniform));
    // Positions 0, 25, 50, 75 with biases 0, 25, 50, 75: 0, 43.75, 75, 93.75.
    const PointD want[4] = {{0, 0}, {43.75, 87.5}, {75, 150}, {93.75, 187.5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(sameBits(s[i], want[i])) << "slot " << i << " " << s[i];
    }
    EXPECT_TRUE(s.canaryIntact());
}

// The same for every sampler and profile, against a fresh array that holds
// the first call's x coordinates as its biases: the bias is read from the slot
// at the time of the call (not zeroed, cached or taken from y).
TEST(SegmentSamplers, SlotIsReadJustBeforeItIsWritten) {
    for (const Sampler& s : kSamplers) {
        for (const int32_t profile : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(s.name) + ", profile " + std::to_string(profile));
            const int32_t n = static_cast<int32_t>(kMixedCount);
            Slots again = mixedSlots();
            ASSERT_EQ(1, s.call(again.data(), n, profile));
            Slots fresh(kMixedCount);
            for (size_t i = 0; i < kMixedCount; ++i) fresh.setBias(i, again[i].x);
            ASSERT_EQ(1, s.call(again.data(), n, profile));
            ASSERT_EQ(1, s.call(fresh.data(), n, profile));
            EXPECT_TRUE(sameSlots(again, fresh));
            EXPECT_TRUE(again.canaryIntact());
        }
    }
}

// Bias 100 moves every position of count 8 (multiples of 12.5) exactly to 100,
// and bias -100 exactly to 0, so every slot must hold the segment's end or its
// start: each slot's own bias is read, whatever its index.
TEST(SegmentSamplers, BiasOfAHundredReachesTheEndsFromEverySlot) {
    struct Ends { PointD start, end; };
    const Ends ends[] = {
        {{0, 0}, {100, 200}},   // plotStraight
        {{0, 0}, {100, 0}},     // plotQuad
        {{0, 0}, {100, 0}},     // plotCubic
        {{200, 50}, {200, 51}}, // plotEllipse, 0 and 360 deg
    };
    for (size_t k = 0; k < 4; ++k) {
        const Sampler& s = kSamplers[k];
        for (const double bias : {100.0, -100.0}) {
            SCOPED_TRACE(std::string(s.name) + ", bias " + std::to_string(bias));
            Slots slots(8);
            for (size_t i = 0; i < 8; ++i) slots.setBias(i, bias);
            ASSERT_EQ(1, s.call(slots.data(), 8, SpacingUniform));
            const PointD want = bias > 0 ? ends[k].end : ends[k].start;
            for (size_t i = 0; i < 8; ++i) {
                EXPECT_TRUE(sameBits(slots[i], want)) << "slot " << i << " " << slots[i];
            }
            EXPECT_TRUE(slots.canaryIntact());
        }
    }
}

// Point i depends on the bias in slot i only.
TEST(SegmentSamplers, EachPointUsesOnlyItsOwnBias) {
    for (const Sampler& s : kSamplers) {
        SCOPED_TRACE(s.name);
        const int32_t n = static_cast<int32_t>(kMixedCount);
        Slots all = mixedSlots();
        ASSERT_EQ(1, s.call(all.data(), n, SpacingSlowMiddle));
        for (size_t i = 0; i < kMixedCount; ++i) {
            Slots one(kMixedCount);
            one.setBias(i, kMixedBiases[i]);
            ASSERT_EQ(1, s.call(one.data(), n, SpacingSlowMiddle));
            EXPECT_TRUE(sameBits(one[i], all[i])) << "slot " << i;
        }
    }
}

TEST(SegmentSamplers, IgnoredParametersAreIgnored) {
    const int32_t junk[] = {0, 1, -1, INT32_MIN, INT32_MAX};
    const int32_t n = static_cast<int32_t>(kMixedCount);
    for (const int32_t j : junk) {
        Slots a = mixedSlots(), b = mixedSlots(), c = mixedSlots(), d = mixedSlots();
        Slots ra = mixedSlots(), rb = mixedSlots(), rc = mixedSlots(), rd = mixedSlots();
        ASSERT_EQ(1, plotStraight(a.data(), n, 3, 4, 50, -20, j, 1));
        ASSERT_EQ(1, plotStraight(ra.data(), n, 3, 4, 50, -20, 0, 1));
        ASSERT_EQ(1, plotQuad(b.data(), n, 3, 4, 90, 7, 50, -20, j, 2));
        ASSERT_EQ(1, plotQuad(rb.data(), n, 3, 4, 90, 7, 50, -20, 0, 2));
        ASSERT_EQ(1, plotCubic(c.data(), n, 3, 4, 90, 7, -8, 60, 50, -20, j, 3));
        ASSERT_EQ(1, plotCubic(rc.data(), n, 3, 4, 90, 7, -8, 60, 50, -20, 0, 3));
        ASSERT_EQ(1, plotEllipse(d.data(), n, 80, 30, 10, 300, j, ~j, 1));
        ASSERT_EQ(1, plotEllipse(rd.data(), n, 80, 30, 10, 300, 0, 0, 1));
        EXPECT_TRUE(sameSlots(a, ra)) << "plotStraight, ignored " << j;
        EXPECT_TRUE(sameSlots(b, rb)) << "plotQuad, ignored " << j;
        EXPECT_TRUE(sameSlots(c, rc)) << "plotCubic, ignored " << j;
        EXPECT_TRUE(sameSlots(d, rd)) << "plotEllipse, ignored " << j;
    }
}

// Same arguments and array contents, same bits, whatever ran in between.
TEST(SegmentSamplers, RepeatableBitForBit) {
    const int32_t n = static_cast<int32_t>(kMixedCount);
    for (const Sampler& s : kSamplers) {
        for (const int32_t profile : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(s.name) + ", profile " + std::to_string(profile));
            Slots first = mixedSlots();
            ASSERT_EQ(1, s.call(first.data(), n, profile));
            for (const Sampler& other : kSamplers) {
                Slots noise(1000);
                for (size_t i = 0; i < 1000; ++i) noise.setBias(i, static_cast<double>(i) - 500);
                ASSERT_EQ(1, other.call(noise.data(), 1000, 3 - profile));
                Slots refused(4);
                EXPECT_EQ(0, other.call(refused.data(), -1, profile));
            }
            Slots second = mixedSlots();
            ASSERT_EQ(1, s.call(second.data(), n, profile));
            EXPECT_TRUE(sameSlots(first, second));
        }
    }
}

// Many threads at once on distinct arrays agree with a lone call.
TEST(SegmentSamplers, ConcurrentCallsAgree) {
    constexpr int32_t kCount = 4096;
    for (const Sampler& s : kSamplers) {
        SCOPED_TRACE(s.name);
        auto fill = [](Slots& slots) {
            for (size_t i = 0; i < slots.size(); ++i)
                slots.setBias(i, kMixedBiases[i % kMixedCount]);
        };
        Slots ref(kCount);
        fill(ref);
        ASSERT_EQ(1, s.call(ref.data(), kCount, SpacingFastMiddle));
        std::vector<Slots> out(8, Slots(kCount));
        std::vector<int> ok(out.size(), 0);
        runTogether(static_cast<int>(out.size()), [&](int t) {
            const auto k = static_cast<size_t>(t);
            for (int rep = 0; rep < 20; ++rep) {
                fill(out[k]);
                ok[k] += s.call(out[k].data(), kCount, SpacingFastMiddle);
            }
        });
        for (size_t t = 0; t < out.size(); ++t) {
            EXPECT_EQ(20, ok[t]) << "thread " << t;
            EXPECT_TRUE(sameSlots(out[t], ref)) << "thread " << t;
            EXPECT_TRUE(out[t].canaryIntact());
        }
    }
}

}  // namespace
