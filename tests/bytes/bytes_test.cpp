// Every call of the cross-platform table gives the bytes of the checked-in
// fixture, written by a native Linux build: the 64-bit Linux library and the
// 32-bit DLL under Wine compute the same bits, sine, cosine and arc tangent
// included. A build that takes them from the platform (VQB_PLATFORM_TRIG)
// compares the seventeen exports that do not call them.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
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
    for (const auto& f : vqbbytes::kFamilies) {
        if (compareTrig || !f.trig) due += static_cast<size_t>(f.rows);
    }
    EXPECT_EQ(due, compared);
}

}  // namespace
