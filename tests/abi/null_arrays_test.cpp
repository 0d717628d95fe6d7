// NULL arrays: an export given NULL for an array it would read or write
// returns its refusal value (0) and writes nothing into its other arrays; a
// NULL array with nothing to read or write is valid, as any pointer is then.
// One table row per case, every export named (those that take no array
// included, so the table is checked against the export table), and
// getQuadPoints with its output over its chain, read as if copied first.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "vqb_test.hpp"

namespace {

// The output array a row leaves alone: filled with a sentinel before the
// call and compared after.
struct Guard {
    std::vector<PointD> slots = std::vector<PointD>(8, PointD{-7, -7});
    bool untouched() const {
        for (const PointD& p : slots)
            if (!(p.x == -7 && p.y == -7)) return false;
        return true;
    }
};

struct NullCase {
    const char* name;  // the export
    const char* what;
    std::function<int64_t(Guard&)> call;
    int64_t want;
    bool guardUntouched;  // the guarded array must keep its sentinel
};

const PointD kPath[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const PointI kChain[3] = {{0, 0}, {3, 4}, {6, 0}};
const PointI kFlatChain[3] = {{5, 5}, {5, 5}, {5, 5}};  // legs of length 0: no point due

const NullCase kCases[] = {
    {"plotStraight", "NULL slots, count 4", [](Guard&) { return plotStraight(nullptr, 4, 0, 0, 9, 9, 0, 0); }, 0, true},
    {"plotStraight", "NULL slots, count 0", [](Guard&) { return plotStraight(nullptr, 0, 0, 0, 9, 9, 0, 0); }, 1, true},
    {"plotQuad", "NULL slots, count 3", [](Guard&) { return plotQuad(nullptr, 3, 0, 0, 5, 9, 9, 0, 0, 1); }, 0, true},
    {"plotQuad", "NULL slots, count 0", [](Guard&) { return plotQuad(nullptr, 0, 0, 0, 5, 9, 9, 0, 0, 1); }, 1, true},
    {"plotCubic", "NULL slots, count 3", [](Guard&) { return plotCubic(nullptr, 3, 0, 0, 1, 9, 8, 9, 9, 0, 0, 2); }, 0, true},
    {"plotCubic", "NULL slots, count 0", [](Guard&) { return plotCubic(nullptr, 0, 0, 0, 1, 9, 8, 9, 9, 0, 0, 2); }, 1, true},
    {"plotEllipse", "NULL slots, count 5", [](Guard&) { return plotEllipse(nullptr, 5, 10, 5, 0, 90, 0, 0, 3); }, 0, true},
    {"plotEllipse", "NULL slots, count 0", [](Guard&) { return plotEllipse(nullptr, 0, 10, 5, 0, 90, 0, 0, 3); }, 1, true},
    {"plotList", "NULL path with a segment, slots written otherwise",
     [](Guard& g) { return plotList(nullptr, 2, g.slots.data(), 4, 0, 0, 0, 0, 0, 0); }, 0, true},
    {"plotList", "NULL path of one point: no segment is read",
     [](Guard& g) { return plotList(nullptr, 1, g.slots.data(), 4, 0, 0, 0, 0, 0, 0); }, 1, false},
    {"plotList", "NULL slots, count 3",
     [](Guard&) { return plotList(kPath, 4, nullptr, 3, 0, 0, 0, 0, 0, 0); }, 0, true},
    {"plotList", "NULL path and slots with nothing to read or write",
     [](Guard&) { return plotList(nullptr, 0, nullptr, 0, 0, 0, 0, 0, 0, 0); }, 1, true},
    {"plotQuads", "NULL path with a segment",
     [](Guard& g) { return plotQuads(nullptr, 3, g.slots.data(), 4, 0, 0, 0, 0, 0, 0, 0, 0); }, 0, true},
    {"plotQuads", "NULL path of two points: no segment is read",
     [](Guard& g) { return plotQuads(nullptr, 2, g.slots.data(), 4, 0, 0, 0, 0, 0, 0, 0, 0); }, 1, false},
    {"plotQuads", "NULL slots, count 2",
     [](Guard&) { return plotQuads(kPath, 3, nullptr, 2, 0, 0, 0, 0, 0, 0, 0, 0); }, 0, true},
    {"plotCurves", "NULL path with a segment",
     [](Guard& g) { return plotCurves(nullptr, 4, g.slots.data(), 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }, 0, true},
    {"plotCurves", "NULL path of three points: no segment is read",
     [](Guard& g) { return plotCurves(nullptr, 3, g.slots.data(), 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }, 1, false},
    {"plotCurves", "NULL slots, count 2",
     [](Guard&) { return plotCurves(kPath, 4, nullptr, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }, 0, true},
    {"getQuadPoints", "NULL chain with a segment",
     [](Guard& g) { return getQuadPoints(g.slots.data(), 8, nullptr, 2); }, 0, true},
    {"getQuadPoints", "NULL chain, lastIndex 0: nothing read",
     [](Guard& g) { return getQuadPoints(g.slots.data(), 8, nullptr, 0); }, 1, true},
    {"getQuadPoints", "NULL points with points due",
     [](Guard&) { return getQuadPoints(nullptr, 100, kChain, 2); }, 0, true},
    {"getQuadPoints", "NULL points, no point due",
     [](Guard&) { return getQuadPoints(nullptr, 100, kFlatChain, 2); }, 1, true},
    {"calcQuadPoints", "NULL chain of 3", [](Guard&) { return calcQuadPoints(nullptr, 3); }, 0, true},
    {"calcQuadPoints", "NULL chain of 1: nothing read", [](Guard&) { return calcQuadPoints(nullptr, 1); }, 0, true},
    {"plotStraightPoints", "NULL points, 3 due",
     [](Guard&) { return plotStraightPoints(nullptr, 0, 0, 0, 9, 9, 4, 0, 1, 0); }, 0, true},
    {"plotStraightPoints", "NULL points, none due (count 2, no ends)",
     [](Guard&) { return plotStraightPoints(nullptr, 0, 0, 0, 9, 9, 2, 0, 0, 0); }, 1, true},
    {"plotQuadPoints", "NULL slots, count 3",
     [](Guard&) { return plotQuadPoints(nullptr, 0, 0, 0, 5, 9, 9, 0, 3, 1); }, 0, true},
    {"plotQuadPoints", "NULL slots, count 0",
     [](Guard&) { return plotQuadPoints(nullptr, 0, 0, 0, 5, 9, 9, 0, 0, 1); }, 1, true},
    {"plotCubicPoints", "NULL slots, count 3",
     [](Guard&) { return plotCubicPoints(nullptr, 0, 0, 0, 1, 9, 8, 9, 9, 0, 3, 0); }, 0, true},
    {"plotCubicPoints", "NULL slots, count -1",
     [](Guard&) { return plotCubicPoints(nullptr, 0, 0, 0, 1, 9, 8, 9, 9, 0, -1, 0); }, 1, true},
    {"plotEllipsePoints", "NULL slots, count 4",
     [](Guard&) { return plotEllipsePoints(nullptr, 0, 10, 5, 0, 0, 4, 0, 0, 0, 30.0f, 0); }, 0, true},
    {"plotEllipsePoints", "NULL slots, count 0",
     [](Guard&) { return plotEllipsePoints(nullptr, 0, 10, 5, 0, 0, 0, 0, 1, 0, 30.0f, 90); }, 1, true},
    {"plotRectanglePoints", "NULL points, 5 due",
     [](Guard&) { return plotRectanglePoints(nullptr, 0, 0, 0, 20, 10, 90, 0, 360, 0, 0, 1); }, 0, true},
    {"plotRectanglePoints", "NULL points, none due (span still negative)",
     [](Guard&) { return plotRectanglePoints(nullptr, 0, 0, 0, 20, 10, 10, 0, -400, 0, 0, 1); }, 1, true},
    {"getPolyPoints", "NULL points", [](Guard&) { return getPolyPoints(nullptr, 0, 0, 5, 0, 10); }, 0, true},
    {"getStarPoints", "NULL points", [](Guard&) { return getStarPoints(nullptr, 0, 0, 5, 0, 4, 10); }, 0, true},
    {"getGearPoints", "NULL points", [](Guard&) { return getGearPoints(nullptr, 0, 0, 6, 0, 8, 10, 4, 2); }, 0, true},
    {"getBurstPoints", "NULL points", [](Guard&) { return getBurstPoints(nullptr, 0, 0, 5, 0, 4, 10); }, 0, true},
    {"getRoundRectPoints", "NULL points", [](Guard&) { return getRoundRectPoints(nullptr, 0, 0, 0, 20, 10); }, 0, true},
    {"getPointsStar", "NULL indices, 5 due", [](Guard&) { return getPointsStar(nullptr, 5); }, 0, true},
    {"getPointsStar", "NULL indices, none due", [](Guard&) { return getPointsStar(nullptr, 0); }, 1, true},
};

// The exports that take no array: nothing to refuse.
const std::set<std::string> kNoArray = {"getCom1Quad", "getCom1Cubic", "getQPoint", "getCPoint",
                                        "calcBurstPoints", "reorientLast"};

TEST(NullArrays, EveryCaseRefusesOrAcceptsAsStated) {
    for (const NullCase& c : kCases) {
        Guard g;
        EXPECT_EQ(c.call(g), c.want) << c.name << ": " << c.what;
        if (c.guardUntouched) {
            EXPECT_TRUE(g.untouched()) << c.name << ": " << c.what << " wrote";
        }
    }
}

TEST(NullArrays, TheTableNamesEveryExport) {
    std::istringstream in(VQB_EXPORT_NAMES);
    std::set<std::string> exports, covered(kNoArray);
    for (std::string name; in >> name;) exports.insert(name);
    for (const NullCase& c : kCases) covered.insert(c.name);
    EXPECT_EQ(exports.size(), 26u);
    EXPECT_EQ(covered, exports);
}

// getQuadPoints writes points while it still reads the chain: with the two
// in one buffer, the result is what separate arrays give.
TEST(NullArrays, QuadChainOverlappingItsOutputReadsACopy) {
    const PointI chain[5] = {{0, 0}, {30, 40}, {60, 0}, {90, 40}, {120, 0}};
    const int32_t due = calcQuadPoints(chain, 5);
    ASSERT_EQ(due, 200);
    std::vector<PointD> want(static_cast<size_t>(due));
    ASSERT_EQ(getQuadPoints(want.data(), due, chain, 4), 1);
    // Byte offsets of the chain inside the buffer the points go to: at its
    // start, inside it, and near its end (the chain's tail past the points).
    for (size_t chainAt : {size_t{0}, size_t{1000}, size_t{16 * 199}}) {
        std::vector<PointD> buffer(static_cast<size_t>(due) + 8);
        auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
        std::memcpy(bytes + chainAt, chain, sizeof chain);
        const auto* inside = reinterpret_cast<const PointI*>(bytes + chainAt);
        ASSERT_EQ(getQuadPoints(buffer.data(), due, inside, 4), 1) << "chain at byte " << chainAt;
        for (int32_t i = 0; i < due; ++i)
            ASSERT_EQ(std::memcmp(&buffer[static_cast<size_t>(i)], &want[static_cast<size_t>(i)],
                                  sizeof(PointD)),
                      0)
                << "point " << i << " with the chain at byte " << chainAt << ": "
                << buffer[static_cast<size_t>(i)] << ", want " << want[static_cast<size_t>(i)];
    }
}

}  // namespace
