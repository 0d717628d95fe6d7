// The boundary cases of each export family, written once. The footprint test
// runs every row against guarded arrays; each family's own test runs the rows
// it needs (its refusals, its empty walks) on an array of its own;
// boundaries_test checks every row against the header's counting and refusal
// helpers, which the fuzz harnesses' predicates are; the CountingRules tests
// size an array by each helper and check that the export writes exactly
// that; and each harness replays its family's rows through its own checks
// before it fuzzes. Results and counts are by hand from the declarations;
// limits come from the header.
// Free of any test framework, so the fuzz harnesses include it too.
#ifndef VQB_BOUNDARIES_HPP
#define VQB_BOUNDARIES_HPP

#include <cstddef>
#include <cstdint>

#include "vorlanqb.h"

namespace vqbtest {

constexpr int32_t kMin = INT32_MIN;
constexpr int32_t kMax = INT32_MAX;

template <class T, size_t N>
constexpr size_t rowCount(const T (&)[N]) {
    return N;
}

// ---- Segment samplers: plotStraight, plotQuad, plotCubic, plotEllipse -------

struct SamplerBoundary {
    int32_t count, profile;
    VqbBool result;
    int64_t written;
    const char* catches;
};

constexpr SamplerBoundary kSamplerBoundaries[] = {
    {0, 0, 1, 0, "count 0 writing a slot, or reading entry 0 of an empty table"},
    {1, 0, 1, 1, "count 1 (divisor 1) skipped or doubled"},
    {2, 1, 1, 2, "count 2 under the accelerating table"},
    {7, 2, 1, 7, "odd count under the slow-middle table"},
    {8, 3, 1, 8, "even count under the fast-middle table"},
    {7, 0, 1, 7, "count off by one (the end point is not written)"},
    {1, 1, 1, 1, "count 1 under an accelerating profile"},
    {9, 3, 1, 9, "profile 3 refused"},
    {0, 2, 1, 0, "count 0 writing a point"},
    {6, -7, 1, 6, "a negative profile refused instead of taken as uniform"},
    {3, kMin, 1, 3, "a very negative profile refused instead of taken as uniform"},
    {-1, 0, 0, 0, "count -1 taken as empty, or as a huge unsigned size (a negative count accepted)"},
    {kMin, 0, 0, 0, "count INT32_MIN taken as a huge unsigned size"},
    {VQB_MAX_SAMPLES + 1, 0, 0, 0,
     "count 2^29: the table's 2^32 bytes wrap in 32 bits; refused before any slot is written"
     " (accepted: its table needs 2^32 bytes)"},
    {VQB_MAX_SAMPLES + 2, 1, 0, 0, "a count past 2^29 with another profile"},
    {kMax, 1, 0, 0, "count INT32_MAX: the table's byte size wraps"},
    {kMax, 3, 0, 0, "the largest count with the last profile"},
    {3, 4, 0, 0, "profile 4 has no table: refused, not taken as uniform, nor an unfilled table read"},
    {5, 4, 0, 0, "profile 4 accepted"},
    {3, kMax, 0, 0, "profile INT32_MAX accepted"},
    {0, 4, 0, 0, "profile 4 refused even when there is nothing to write"},
    {-1, 4, 0, 0, "count and profile refused at once"},
    {VQB_MAX_SAMPLES + 1, 4, 0, 0, "a huge count with a bad profile allocating before refusing"},
};

// ---- Length-proportional path samplers: plotList, plotQuads, plotCurves ------

struct PathBoundary {
    int32_t pathCount;
    int32_t pathGiven;  // points actually in the array passed
    int32_t count, profile;
    VqbBool result;
    int64_t written;
    const char* catches;
};

constexpr PathBoundary kPathBoundaries[] = {
    {0, 0, 3, 0, 1, 3, "an empty path read at point 0"},
    {1, 1, 3, 1, 1, 3, "a one-point path read as a segment"},
    {2, 2, 2, 2, 1, 2, "two points: a polyline segment, no chain segment"},
    {3, 3, 1, 3, 1, 1, "three points: a quadratic segment read past its end"},
    {4, 4, 5, 0, 1, 5, "four points: a cubic segment; the quadratic chain's spare point read"},
    {5, 5, 0, 0, 1, 0, "count 0 writing a slot"},
    {4, 4, 0, 3, 1, 0, "count 0 under the last profile writing a slot"},
    {6, 6, 2, 1, 1, 2, "six points: the cubic chain's two spare points read"},
    {7, 7, 9, 2, 1, 9, "seven points: two cubic or three quadratic segments"},
    {7, 7, 5, 0, 1, 5, "count off by one"},
    {7, 7, 6, 3, 1, 6, "profile 3 refused"},
    {1, 1, 4, 0, 1, 4, "a path with no segment skipping its slots (each gets (0, 0))"},
    {0, 0, 3, 2, 1, 3, "an empty path refused"},
    {7, 7, 0, 0, 1, 0, "count 0 writing a point"},
    {5, 5, 4, kMin, 1, 4, "a very negative profile refused"},
    {-1, 3, 3, 0, 0, 0, "pathCount -1 taken as a huge unsigned size (a negative pathCount accepted)"},
    {kMin, 3, 3, 0, 0, 0, "pathCount INT32_MIN taken as a huge unsigned size"},
    {VQB_MAX_PATH_POINTS + 1, 3, 3, 0, 0, 0,
     "pathCount 2^28: the path copy's byte size wraps (refused before any read; accepted: its copy"
     " needs 2^32 bytes)"},
    {VQB_MAX_PATH_POINTS + 1, 3, 0, 0, 0, 0,
     "pathCount 2^28 accepted when there is nothing to write"},
    {kMax, 3, 3, 0, 0, 0, "pathCount INT32_MAX: the path copy's byte size wraps"},
    {5, 5, -1, 0, 0, 0, "count -1 taken as a huge unsigned size"},
    {5, 5, kMin, 0, 0, 0, "count INT32_MIN"},
    {7, 7, -1, 0, 0, 0, "a negative count accepted"},
    {7, 7, VQB_MAX_SAMPLES + 1, 0, 0, 0, "count 2^29 accepted"},
    {7, 7, 3, 4, 0, 0, "profile 4 accepted"},
    {5, 5, VQB_MAX_SAMPLES + 1, 0, 0, 0, "count 2^29: the spacing table's byte size wraps"},
    {5, 5, kMax, 0, 0, 0, "count INT32_MAX: the spacing table's byte size wraps"},
    {5, 5, 3, 4, 0, 0, "profile 4 accepted"},
    {5, 5, 0, 4, 0, 0, "profile 4 accepted when there is nothing to write"},
    {5, 5, 3, kMax, 0, 0, "profile INT32_MAX accepted"},
    {0, 0, 3, 4, 0, 0, "profile 4 accepted on a path without segments"},
    {VQB_MAX_PATH_POINTS + 1, 3, VQB_MAX_SAMPLES + 1, 4, 0, 0, "every refusal at once"},
};

// ---- Quadratic chain: getQuadPoints ------------------------------------------

// The points the call reads for lastIndex (vqbQuadChainReads), and what it
// writes with the row's chain and capacity: the points due (calcQuadPoints
// over the points read), or capacity points and result 0 when fewer fit. A
// row whose chain is shorter than the points read is for the reads alone
// (the call would read past it).
struct ChainReadsBoundary {
    int32_t lastIndex;
    int64_t reads;
    PointI chain[5];
    int32_t chainCount;  // points of chain in use; 0: no chain (a null pointer)
    int32_t capacity;
    VqbBool result;
    int64_t written;
    const char* catches;
};

// Legs 5 and 5 for (0, 0), (3, 4), (6, 0): ten points; with (6, 10), (0, 10)
// legs 10 and 6 more: 26.
#define VQB_CHAIN3 {{0, 0}, {3, 4}, {6, 0}}
#define VQB_CHAIN5 {{0, 0}, {3, 4}, {6, 0}, {6, 10}, {0, 10}}

constexpr ChainReadsBoundary kChainReadsBoundaries[] = {
    {kMin, 0, {}, 0, 10, 1, 0, "lastIndex INT32_MIN visiting a segment"},
    {-1, 0, {}, 0, 10, 1, 0, "a negative lastIndex visiting a segment"},
    {0, 0, {}, 0, 10, 1, 0, "lastIndex 0 visiting a segment"},
    {1, 3, VQB_CHAIN3, 3, 10, 1, 10, "odd lastIndex 1: one segment, point 2 read"},
    {2, 3, VQB_CHAIN3, 3, 10, 1, 10,
     "lastIndex 2: one segment; legs 5 + 5: counting the segment's end point; the whole chain,"
     " exactly the room it needs"},
    {3, 5, VQB_CHAIN5, 5, 26, 1, 26,
     "odd lastIndex 3 reading point 4; the segment starting at 2 (< 3) dropped"},
    {4, 5, VQB_CHAIN5, 5, 26, 1, 26,
     "lastIndex 4: two segments; legs 5 + 5 + 10 + 6: a second segment dropped"},
    {kMax, kMax + int64_t{2}, {}, 0, 0, 0, 0, "the largest odd lastIndex reads chain[lastIndex + 1], beyond the int range"},
    {2, 3, VQB_CHAIN3, 3, 11, 1, 10, "writing past the due points into spare room"},
    {2, 3, VQB_CHAIN3, 3, 100, 1, 10, "writing up to the capacity rather than what is due"},
    {2, 3, VQB_CHAIN3, 3, 9, 0, 9, "writing the point that no longer fits (9 written and kept, result 0)"},
    {2, 3, VQB_CHAIN3, 3, 1, 0, 1, "capacity 1: one point, then 0"},
    {2, 3, VQB_CHAIN3, 3, 2, 0, 2, "capacity 2"},
    {2, 3, VQB_CHAIN3, 3, 0, 0, 0, "capacity 0 writing its first point"},
    {2, 3, VQB_CHAIN3, 3, -1, 0, 0, "capacity -1 taken as a huge unsigned size"},
    {2, 3, VQB_CHAIN3, 3, -3, 0, 0, "a negative capacity taken as room"},
    {2, 3, VQB_CHAIN3, 3, kMin, 0, 0, "capacity INT32_MIN"},
    {4, 5, VQB_CHAIN5, 5, 25, 0, 25, "two segments, one short"},
    {2, 3, VQB_CHAIN5, 5, 26, 1, 10, "lastIndex 2: the segment starting at 2 counted"},
    {0, 0, VQB_CHAIN5, 5, 5, 1, 0, "lastIndex 0 writing a segment"},
    {-2, 0, VQB_CHAIN5, 5, 5, 1, 0, "a negative lastIndex"},
    {2, 3, {{0, 0}, {1, 1}, {2, 0}}, 3, 5, 1, 2, "legs of sqrt 2 rounded up to 2"},
    {2, 3, {{7, 7}, {7, 7}, {7, 7}}, 3, 5, 1, 0, "a point segment writing its start"},
    {2, 3, {{2, 2}, {2, 2}, {2, 2}}, 3, 4, 1, 0, "coincident points: legs 0, nothing due"},
    // Legs of about 6.07e9 units: the differences leave 32 bits, the lengths the int range.
    {2, 3, {{kMin, kMin}, {kMax, kMax}, {kMin, kMin}}, 3, 3, 0, 3,
     "leg differences wrapping in 32 bits (due far more than 3)"},
};

#undef VQB_CHAIN3
#undef VQB_CHAIN5

// ---- Stepped plotters ----------------------------------------------------------

// plotStraightPoints: count - 2 points plus one per include flag; count 1:
// one when includeFirst is set. An accelerated walk builds two tables of
// count + 1 entries.
struct StraightWalkBoundary {
    int32_t count, accelerate, includeFirst, includeLast;
    VqbBool result;
    int64_t written;
    const char* catches;
};

constexpr StraightWalkBoundary kStraightWalkBoundaries[] = {
    {0, 0, 1, 1, 1, 0, "count 0 writing a point"},
    {-1, 0, 1, 1, 1, 0, "count -1 taken as unsigned"},
    {kMin, 0, 1, 1, 1, 0, "count INT32_MIN in the equal walk (negating it overflows)"},
    {1, 0, 0, 1, 1, 0, "count 1 without includeFirst (written as the last point)"},
    {1, 0, 1, 0, 1, 1, "count 1: includeLast deciding the single point (the single point is the first)"},
    {2, 0, 0, 0, 1, 0, "count 2, no flag: count - 2 = 0 (writing a point)"},
    {2, 0, 1, 0, 1, 1, "count 2, includeFirst only"},
    {2, 0, 0, 1, 1, 1, "count 2, includeLast only"},
    {2, 0, 1, 1, 1, 2, "count 2, both flags"},
    {3, 0, 0, 0, 1, 1, "count 3, no flag: the middle point only"},
    {4, 0, 1, 1, 1, 4, "both ends included: the line's end point added"},
    {4, 0, 0, 0, 1, 2, "neither end: count - 2"},
    {4, 0, 1, 0, 1, 3, "includeFirst alone"},
    {4, 1, 0, 1, 1, 3, "includeLast alone, accelerated"},
    {-5, 0, 1, 1, 1, 0, "an equal-step walk of -5 refused"},
    {5, 0, -7, kMin, 1, 5, "flags read as == 1 instead of != 0"},
    {0, 1, 1, 1, 1, 0, "accelerated count 0 refused"},
    {-1, 1, 1, 1, 1, 0, "accelerated count -1 refused (its table is empty, not refused)"},
    {-2, 1, 1, 1, 0, 0, "accelerated count -2 accepted"},
    {kMin, 1, 1, 1, 0, 0, "accelerated count INT32_MIN: count + 1 wrapping"},
    {VQB_MAX_SAMPLES, kMax, 1, 1, 0, 0,
     "accelerated count 2^29 - 1: a table of 2^29 entries (2^32 bytes) not refused"},
    {1, 1, 1, 0, 1, 1, "accelerated count 1"},
    {1, 1, 1, 1, 1, 1, "count 1 accelerated counting both flags"},
    {VQB_MAX_SAMPLES, 1, 1, 1, 0, 0, "the accelerated table of count + 1 entries taken as count"},
    {6, -1, 0, 0, 1, 4, "accelerated count 6, no flag"},
};

// plotQuadPoints, plotCubicPoints and plotEllipsePoints write count slots;
// their accelerated walks build a table of count entries.
struct CurveWalkBoundary {
    int32_t count, accelerate;
    VqbBool result;
    int64_t written;
    const char* catches;
};

constexpr CurveWalkBoundary kCurveWalkBoundaries[] = {
    {0, 0, 1, 0, "count 0 writing a point"},
    {1, 0, 1, 1, "count 1"},
    {2, 0, 1, 2, "count 2"},
    {9, 0, 1, 9, "count 9"},
    {5, 0, 1, 5, "count off by one"},
    {150, 0, 1, 150, "more than 100 steps (points repeat, all are written)"},
    {-3, 0, 1, 0, "an equal-step walk of -3 refused"},
    {-1, 0, 1, 0, "count -1 in the equal walk taken as unsigned"},
    {kMin, 0, 1, 0, "count INT32_MIN in the equal walk (negating it overflows)"},
    {0, 1, 1, 0, "accelerated count 0 refused, or writing a point (its empty table's NaN)"},
    {1, 1, 1, 1, "accelerated count 1 (its one-entry table is NaN) writing nothing"},
    {2, kMin, 1, 2, "accelerated count 2, flag INT32_MIN"},
    {9, 1, 1, 9, "accelerated count 9"},
    {5, 1, 1, 5, "accelerated off by one"},
    {-1, 1, 0, 0, "accelerated count -1 asking for a table of -2 steps (accepted)"},
    {-2, 1, 0, 0, "accelerated negative count not refused"},
    {kMin, 1, 0, 0, "accelerated count INT32_MIN: count - 1 overflows the int range"},
    {VQB_MAX_SAMPLES + 1, 1, 0, 0, "accelerated count 2^29: the table's 2^32 bytes wrap (2^29 entries accepted)"},
    {kMax, -1, 0, 0, "accelerated count INT32_MAX"},
};

// ---- Rectangle perimeter plotter -------------------------------------------------

// 1 + ceil(span / step) points; span = to - from, plus 360 once when
// negative; a span still negative gives one point when step > -span.
struct RectBoundary {
    int32_t width, height, step, from, to, clockwise;
    VqbBool result;
    int64_t written;
    const char* catches;
};

constexpr RectBoundary kRectBoundaries[] = {
    {200, 100, 10, 0, 360, 1, 1, 37, "a full turn in steps of 10: 37 (the closing point at 360 dropped)"},
    {200, 100, 7, 0, 360, 0, 1, 53, "span not a multiple of step: 1 + ceil(360 / 7) = 53, not rounded down"},
    {200, 100, 10, 350, 10, 1, 1, 3, "through 360: span 20 (an end below the start taken through 360)"},
    {200, 100, 5, 10, 10, 0, 1, 1, "span 0: one point"},
    {200, 100, 30, 0, 95, 1, 1, 5, "last point beyond the end angle (floor instead of ceil dropping it)"},
    {200, 100, 10, -30, 0, 1, 1, 4, "negative start angle"},
    {200, 100, 45, 90, 90, 0, 1, 1, "span 0 writing no point"},
    {200, 100, 10, 400, 0, 1, 1, 0,
     "a span still negative after one 360 (step 10 <= 40) writing a point"},
    {200, 100, 50, 400, 0, 0, 1, 1, "a span still negative, step 50 > 40: its one point dropped"},
    {200, 100, 360, 0, 359, 1, 1, 2, "one step past the end"},
    {200, 100, 50, 0, -400, 1, 1, 1, "span -40 after the one 360, step 50 > 40: one point"},
    {200, 100, 40, 0, -400, 1, 1, 0, "span -40, step 40: none"},
    {200, 100, 10, 0, -400, 0, 1, 0, "span -40, step 10: none"},
    {200, 100, kMax, kMin, kMax, 1, 1, 4, "end - start wrapping in 32 bits (span 2^32 - 1)"},
    {200, 100, 1, kMax, kMin, 0, 1, 0, "start - end wrapping in 32 bits (span far below -360)"},
    {200, 100, 2, kMin, kMin + 5, 1, 1, 4, "start - step wrapping below INT32_MIN"},
    {200, 100, 2, kMax - 5, kMax, 0, 1, 4, "start + span at INT32_MAX"},
    {0, 100, 45, 0, 360, 1, 1, 9, "width 0: spans 0 and 180"},
    {100, 0, 45, 0, 360, 0, 1, 9, "height 0"},
    {0, 0, 90, 0, 360, 1, 1, 5, "no rectangle at all"},
    {-200, kMin, 60, 0, 360, 0, 1, 7, "negative sides"},
    {200, 100, 0, 0, 360, 1, 0, 0, "step 0 looping forever (accepted)"},
    {200, 100, 0, 0, 0, 1, 0, 0, "step 0 with span 0 writing a point"},
    {200, 100, 0, 90, 90, 1, 0, 0, "step 0 with span 0 at another angle"},
    {200, 100, -10, 0, 360, 1, 0, 0, "negative step walking backwards past the array"},
    {200, 100, -5, 0, 360, 0, 0, 0, "a negative step accepted"},
    {200, 100, -10, 90, 90, 1, 0, 0, "negative step with span 0 writing a point"},
    {200, 100, -1, 0, -400, 1, 0, 0, "step -1 with a span still negative"},
    {200, 100, kMin, 0, 360, 0, 0, 0, "step INT32_MIN: startAngle - step overflowing"},
};

// ---- Radial and burst outlines: the corner count -------------------------------

// getPolyPoints, getStarPoints, getGearPoints and getBurstPoints refuse fewer
// than VQB_MIN_CORNERS corners (tips, teeth, spikes). Accepted, they write
// corners + 1 polygon points, 2 corners + 1 star points, 4 corners + 1 burst
// points, and 4 teeth + 1 gear points plus a hub ring of hubCount + 1 when
// hubCount is 3 or more; a refusal writes none.
struct CornerBoundary {
    int32_t corners, hubCount;
    VqbBool result;
    int64_t polyPoints, starPoints, gearPoints, burstPoints;
    const char* catches;
};

constexpr CornerBoundary kCornerBoundaries[] = {
    {3, 2, 1, 4, 7, 13, 13,
     "three corners, the fewest there are, refused (the polygon's closing point dropped)"},
    {3, 5, 1, 4, 7, 19, 13, "three corners with a hub of 5"},
    {3, 3, 1, 4, 7, 17, 13, "gear with hubCount 3: the smallest hub"},
    {3, -8, 1, 4, 7, 13, 13, "gear with a negative hubCount"},
    {4, 4, 1, 5, 9, 22, 17,
     "gear with a hub: the hub's closing point dropped; burst: three valley points per spike dropped to two"},
    {5, 2, 1, 6, 11, 21, 21, "star: one point per tip instead of two"},
    {6, 2, 1, 7, 13, 25, 25, "gear with hubCount 2 given a hub ring"},
    {2, 10, 0, 0, 0, 0, 0, "two corners accepted"},
    {1, 5, 0, 0, 0, 0, 0, "one corner accepted"},
    {0, 5, 0, 0, 0, 0, 0, "no corner (an infinite step) accepted"},
    {-5, 5, 0, 0, 0, 0, 0, "a negative corner count accepted"},
    {kMin, 5, 0, 0, 0, 0, 0, "INT32_MIN corners accepted"},
};

// ---- Cut-corner rectangle and index helpers -------------------------------------

// getRoundRectPoints refuses a side shorter than VQB_MIN_RECT_SIDE; accepted,
// it writes VQB_ROUND_RECT_POINTS points.
struct RoundRectBoundary {
    int32_t width, height;
    VqbBool result;
    int64_t written;
    const char* catches;
};

constexpr RoundRectBoundary kRoundRectBoundaries[] = {
    {10, 10, 1, 17, "sides of 10, the shortest there are, refused"},
    {kMax, kMax, 1, 17, "the longest sides refused"},
    {9, 100, 0, 0, "width 9 accepted"},
    {100, 9, 0, 0, "height 9 accepted"},
    {9, 9, 0, 0, "both 9 accepted"},
    {-10, 100, 0, 0, "negative width accepted (compared as its magnitude)"},
    {kMin, 100, 0, 0, "width INT32_MIN accepted"},
    {100, kMin, 0, 0, "most negative height accepted"},
};

struct IndexBoundary {
    int32_t count;
    int64_t written;
    const char* catches;
};

constexpr IndexBoundary kIndexBoundaries[] = {
    {0, 0, "count 0 writing index 0"},
    {1, 1, "a single index not 0"},
    {2, 2, "count 2"},
    {5, 5, "indices not 0 .. count - 1, or one too many"},
    {-1, 0, "count -1 taken as a huge unsigned size"},
    {-3, 0, "negative count taken as unsigned"},
    {kMin, 0, "most negative count taken as unsigned"},
};

}  // namespace vqbtest

#endif
