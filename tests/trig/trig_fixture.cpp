// The library's own sine, cosine and arc tangent against results MPFR gave
// (tests/trig/hard_cases.txt and sample_cases.txt, compiled in): the same
// bits in every build, the 32-bit DLL's under Wine included, with no MPFR
// needed where it runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "trig.hpp"
#include "trig_fixture_rows.hpp"

namespace {

using namespace trigfix;

const char* name(Fn f) { return f == Fn::sin ? "sin" : f == Fn::cos ? "cos" : "atan"; }

TEST(TrigFixture, EveryRowBitForBit) {
    int counts[3] = {0, 0, 0};
    for (const Row& r : kRows) {
        const double got = r.f == Fn::sin ? vqb::sin(r.x) : r.f == Fn::cos ? vqb::cos(r.x) : vqb::atan(r.x);
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s(%a) = %a, MPFR %a", name(r.f), r.x, got, r.want);
        EXPECT_EQ(bitsOf(r.want), bitsOf(got)) << buf;
        if (r.f != Fn::atan) {
            const vqb::SinCos t = vqb::sinCos(r.x);
            EXPECT_EQ(bitsOf(r.want), bitsOf(r.f == Fn::sin ? t.sin : t.cos)) << "sinCos: " << buf;
        }
        ++counts[static_cast<int>(r.f)];
    }
    // Both files reached the table: each function has its hard and ordinary rows.
    EXPECT_GT(counts[0], 400);
    EXPECT_GT(counts[1], 400);
    EXPECT_GT(counts[2], 300);
}

}  // namespace
