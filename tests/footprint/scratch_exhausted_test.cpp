// A scratch table the process cannot have is a refusal: the export returns 0
// and the caller's array keeps every byte. In a 32-bit process the largest
// tables (VQB_MAX_SAMPLES doubles, 2^32 - 8 bytes) do not fit in the address
// space at all, so the allocation fails for certain there; a 64-bit process
// may well get them, and the caller's array would then have to be as large.
// Every call takes a profile with a position table (uniform positions need
// none, and would be written into the small array).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "vqb_test.hpp"

namespace {

VqbBool straight(SampleSlot* s, int32_t n) {
    return plotStraight(s, n, 0, 0, 100, 200, 0, SpacingAccelerating);
}
VqbBool ellipse(SampleSlot* s, int32_t n) {
    return plotEllipse(s, n, 100, 50, 0, 360, 0, 0, SpacingSlowMiddle);
}
VqbBool list(SampleSlot* s, int32_t n) {
    const PointD path[3] = {{0, 0}, {10, 0}, {10, 10}};
    return plotList(path, 3, s, n, 0, 0, 0, 0, 0, SpacingSlowMiddle);
}

struct HugeCall {
    const char* name;
    VqbBool (*call)(SampleSlot* slots, int32_t count);
};
const HugeCall kHugeCalls[] = {
    {"plotStraight", straight},
    {"plotEllipse", ellipse},
    {"plotList", list},
};

TEST(ScratchExhausted, RefusedAndNothingWritten) {
    if (sizeof(void*) != 4) GTEST_SKIP() << "only a 32-bit process is sure to be refused the table";
    for (const HugeCall& c : kHugeCalls) {
        SampleSlot slots[4];
        std::memset(slots, 0xa5, sizeof slots);
        SampleSlot before[4];
        std::memcpy(before, slots, sizeof slots);
        EXPECT_FALSE(c.call(slots, VQB_MAX_SAMPLES)) << c.name;
        EXPECT_EQ(0, std::memcmp(before, slots, sizeof slots)) << c.name << " wrote into the array";
    }
}

}  // namespace
