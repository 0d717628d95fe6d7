// Every call of the cross-platform table gives the bytes of the checked-in
// fixture, written by a native Linux build: the 64-bit Linux library and the
// 32-bit DLL under Wine compute the same bits, sine, cosine and arc tangent
// and every NaN's sign and payload included. A build that takes them from the platform (VQB_PLATFORM_TRIG)
// compares the seventeen exports that do not call them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "bytes_table.hpp"

namespace {

// The fixture's lines without its comments (generated from the file).
const char* const kFixture[] = {
#include "bytes_fixture.inc"
};

TEST(CrossPlatformBytes, EveryCallMatchesTheFixture) {
    const std::vector<vqbbytes::Line> lines = vqbbytes::tableLines();
    ASSERT_EQ(sizeof kFixture / sizeof *kFixture, lines.size())
        << "the table and the fixture differ in length: write the fixture again";
#if defined(VQB_PLATFORM_TRIG) && VQB_PLATFORM_TRIG
    const bool compareTrig = false;
#else
    const bool compareTrig = true;
#endif
    std::map<std::string, int> differ;
    size_t compared = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const vqbbytes::Line& l = lines[i];
        if (l.family->trig && !compareTrig) continue;
        ++compared;
        if (l.text == kFixture[i]) continue;
        if (differ[l.family->name]++ < 3) {
            ADD_FAILURE() << "got      " << l.text << "\nfixture  " << kFixture[i] << "\narguments "
                          << l.args;
        }
    }
    for (const auto& d : differ) ADD_FAILURE() << d.first << ": " << d.second << " calls differ";
    if (!differ.empty()) {
        std::printf("Where a change of results is meant, the fixture is written again on a "
                    "native Linux build: cmake --build build/dev --target bytes_fixture\n");
    }
    size_t due = 0;
    for (const auto& f : vqbbytes::tableFamilies()) {
        if (compareTrig || !f.trig) due += static_cast<size_t>(f.rows);
    }
    EXPECT_EQ(due, compared);
}

// Every NaN any call of the table writes or returns is the canonical one,
// whatever NaNs went in: the digests above hold a NaN's bits, and this names
// the exports that break the rule rather than a digest. Ten exports can give
// a NaN (src/core/canonical_nan.hpp), and their hostile rows must, or they test
// nothing; the other sixteen must never give one (the library does not make
// a pass over what they write), hostile Bezier biases included.
TEST(CrossPlatformBytes, EveryNaNWrittenIsTheCanonicalOne) {
    std::map<std::string, vqbbytes::NaNCount> byFamily;
    uint32_t nans = 0;
    for (const vqbbytes::Line& l : vqbbytes::tableLines()) {
        vqbbytes::NaNCount& c = byFamily[l.family->name];
        c.nans += l.nans.nans;
        c.other += l.nans.other;
        nans += l.nans.nans;
        if (l.nans.other > 0 && c.other == l.nans.other) {
            ADD_FAILURE() << l.text << ": " << l.nans.other << " of " << l.nans.nans
                          << " NaNs are not 0x7ff8000000000000\narguments " << l.args;
        }
    }
    for (const auto& f : byFamily) {
        EXPECT_EQ(0u, f.second.other) << f.first << ": " << f.second.other << " of "
                                      << f.second.nans << " NaNs are not the canonical one";
    }
    const std::set<std::string> mayGiveNaN = {
        "plotStraight", "plotEllipse", "getCom1Quad", "getCom1Cubic",     "getQPoint",
        "getCPoint",    "plotList",    "plotQuads",   "plotCurves",       "plotEllipsePoints"};
    for (const auto& f : vqbbytes::tableFamilies()) {
        if (mayGiveNaN.count(f.name) == 0) {
            EXPECT_EQ(0u, byFamily[f.name].nans) << f.name << " gave a NaN";
        } else if (f.nanInputs) {
            EXPECT_GT(byFamily[f.name].nans, 0u) << f.name << " never gave a NaN";
        }
    }
    std::printf("%u NaNs written or returned, all 0x7ff8000000000000\n", nans);
}

}  // namespace
