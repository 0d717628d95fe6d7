/* VorlanqB: point lists for drawing and animation, behind a plain C interface.
 *
 * Every export fills a caller-owned array (or returns one value) and keeps
 * nothing between calls. Angles are in degrees; y grows downward, so the point
 * at angle a on an ellipse about (cx, cy) is (cx + rx cos a, cy - ry sin a),
 * and increasing angles run counter-clockwise on the screen.
 *
 * Sizing: the caller sizes every array. Each export's contract names the
 * counting helper that gives the number of entries it writes (a static inline
 * function, not an export, in the block generated from the API description
 * below), and the largest counts are the VQB_MAX_ macros. The library never
 * writes past that count.
 *
 * Refusals: an export with a VqbBool result returns 0 when its input is
 * refused, and then writes nothing into the caller's arrays; the one
 * exception is getQuadPoints, which keeps the points it wrote before it ran
 * out of capacity. Each declaration lists its refusals, and the vqb...Refusal
 * helpers name the cause for given arguments (NULL when none applies). No
 * export throws.
 *
 * NULL arrays: an array argument may be NULL only when the call reads and
 * writes none of its entries (its count, as the counting helper gives it, is
 * 0; a path holds no complete segment; a chain's lastIndex is 0 or below). A
 * NULL array the call would read or write makes it return 0 (its refusal
 * value; getPointsStar and calcQuadPoints too) and write nothing.
 *
 * Slots: the samplers and three stepped plotters fill arrays of SampleSlot.
 * On entry x of slot i is point i's bias (y is not read); on return slot i
 * holds point i. Set x of every slot (usually to 0) before every call: an
 * array passed again unchanged reads the last call's x coordinates as biases.
 *
 * Ignored parameters: the parameters named ignoredN are never read. They keep
 * the later parameters in the places hosts pass them; pass 0.
 *
 * Threads: every export is re-entrant and may run on any number of threads at
 * once, on distinct output arrays.
 *
 * Floating point: every export computes with all exceptions masked and
 * rounding to nearest, whatever the calling thread has set (a host that
 * unmasks exceptions gets infinities and NaN, not a trap), and returns with
 * the thread's control words and exception flags exactly as it found them.
 *
 * NaN: every NaN an export writes or returns is the positive quiet NaN
 * 0x7FF8000000000000, on every build, whatever NaN (sign, payload,
 * signalling) went in.
 */
#ifndef VORLANQB_H
#define VORLANQB_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && (defined(_M_IX86) || defined(__i386__))
#  define VQB_CALL __cdecl /* pinned, so a project-wide /Gz cannot change what hosts call */
#else
#  define VQB_CALL
#endif

#if defined(_WIN32)
#  define VQB_API /* the .def file is the export table; nothing else is exported */
#else
#  define VQB_API __attribute__((visibility("default")))
#endif

/* The helpers are static inline in C99 and later, plain static functions in
   C89 (marked unused where the compiler can be told, so a file that calls
   none of them stays free of warnings), and usable in constant expressions
   from C++14 on. The header is C89 as well as C99 and C++: C89 hosts and
   compilers remain in use, and keeping them costs the one branch below. */
#if defined(__cplusplus) && \
    (__cplusplus >= 201402L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201402L))
#  define VQB_INLINE constexpr inline
#elif defined(__cplusplus)
#  define VQB_INLINE inline
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L
#  define VQB_INLINE static inline
#elif defined(__GNUC__)
#  define VQB_INLINE static __attribute__((unused))
#elif defined(_MSC_VER)
#  define VQB_INLINE static __inline
#else
#  define VQB_INLINE static
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* One point: x grows to the right, y downward. 16 bytes, x then y. */
typedef struct PointD {
    double x, y;
} PointD;

/* In: x = this point's bias in percent (y is not read). Out: the point. */
typedef PointD SampleSlot;

/* One integer point of a quadratic chain. 8 bytes, x then y. */
typedef struct PointI {
    int32_t x, y;
} PointI;

/* One byte, 1 or 0; .NET hosts marshal it as U1, not as BOOL. */
typedef uint8_t VqbBool;

/* How the samplers spread their positions. Read as animation frames at equal
   time steps: SpacingUniform moves at constant speed, SpacingAccelerating
   speeds up from start to end, SpacingSlowMiddle slows down toward the middle
   and speeds up again, SpacingFastMiddle speeds up toward the middle and slows
   down again. Every value below 1 is uniform; values above 3 are refused. The
   first position is the start; the end is never a position (only a bias
   reaches it). */
enum SpacingProfile {
    SpacingUniform = 0,      /* equal gaps */
    SpacingAccelerating = 1, /* gaps 1, 2, 3, ... units */
    SpacingSlowMiddle = 2,   /* largest gaps at both ends */
    SpacingFastMiddle = 3    /* largest gaps in the middle */
};

/* The bias rule of the samplers, for position p (percent) and bias e: e < 0
   moves p toward the start by |e| percent of p ((e * p) / 100 + p), e > 0
   toward the end by e percent of the way left (((100 - p) * e) / 100 + p);
   0 and NaN keep p. Nothing is clamped: -100 puts the point at the start, 100
   at the end, and beyond +-100 the point passes them. */

/* ---- Generated by api/gen_header.py from api/vorlanqb.api.json: edit the
   description and run `python3 api/gen_header.py`, not this block. ---- */

/* The version, a macro and not an export: the export table is fixed at 26 names. */
#define VQB_VERSION_MAJOR 1
#define VQB_VERSION_MINOR 0
#define VQB_VERSION_PATCH 0

/* Limits. Scratch tables hold at most 2^32 - 1 bytes, on 64-bit builds too, so
   a call the 32-bit DLL refuses is refused everywhere. */
#define VQB_MAX_SAMPLES 536870911     /* 2^29 - 1: entries of a table of doubles */
#define VQB_MAX_PATH_POINTS 268435455 /* 2^28 - 1: points of a path copy */
#define VQB_LAST_PROFILE 3            /* profiles above it are refused */
#define VQB_MIN_CORNERS 3             /* corner counts below it are refused */
#define VQB_MIN_RECT_SIDE 10          /* cut-corner rectangle sides below it are refused */
#define VQB_ROUND_RECT_POINTS 17      /* points of a cut-corner rectangle */

/* Causes of a refusal that no argument rule names: the call returned 0 all the
   same. */
#define VQB_CAUSE_NO_MEMORY "no scratch memory for the call's tables"
#define VQB_CAUSE_CAPACITY "capacity points are written and one more is due"

/* Points a segment sampler writes: count, 0 when the call is refused. */
VQB_INLINE int64_t vqbSamplerPointCount(int32_t count, int32_t profile) {
    if (count < 0 || count > VQB_MAX_SAMPLES || profile > VQB_LAST_PROFILE) return 0;
    return count;
}

/* Why a segment sampler refuses count and profile; NULL when it does not. */
VQB_INLINE const char *vqbSamplerRefusal(int32_t count, int32_t profile) {
    if (count < 0) return "count is negative";
    if (count > VQB_MAX_SAMPLES) return "count is above VQB_MAX_SAMPLES (2^29 - 1)";
    if (profile > VQB_LAST_PROFILE) return "profile is above 3";
    return NULL;
}

/* Points a path sampler writes: count, 0 when the call is refused. */
VQB_INLINE int64_t vqbPathPointCount(int32_t pathCount, int32_t count, int32_t profile) {
    if (pathCount < 0 || pathCount > VQB_MAX_PATH_POINTS) return 0;
    return vqbSamplerPointCount(count, profile);
}

/* Why a path sampler refuses pathCount, count and profile; NULL when it does
   not. */
VQB_INLINE const char *vqbPathRefusal(int32_t pathCount, int32_t count, int32_t profile) {
    if (pathCount < 0) return "pathCount is negative";
    if (pathCount > VQB_MAX_PATH_POINTS) return "pathCount is above VQB_MAX_PATH_POINTS (2^28 - 1)";
    if (count < 0) return "count is negative";
    if (count > VQB_MAX_SAMPLES) return "count is above VQB_MAX_SAMPLES (2^29 - 1)";
    if (profile > VQB_LAST_PROFILE) return "profile is above 3";
    return NULL;
}

/* The chain points getQuadPoints reads for lastIndex: up to index i + 2 for the
   last even i below lastIndex, so an odd lastIndex reads chain[lastIndex + 1].
   0 when lastIndex <= 0. */
VQB_INLINE int64_t vqbQuadChainReads(int32_t lastIndex) {
    if (lastIndex <= 0) return 0;
    return ((int64_t)lastIndex - 1) / 2 * 2 + 3;
}

/* Points plotStraightPoints writes: count - 2, plus one each for includeFirst
   and includeLast (count 1: one point when includeFirst is set; count <= 0:
   none); 0 when the call is refused. */
VQB_INLINE int64_t vqbStraightPointCount(int32_t count, int32_t accelerate, int32_t includeFirst,
                                         int32_t includeLast) {
    if (accelerate != 0 && (count <= -2 || count >= VQB_MAX_SAMPLES)) return 0;
    if (count <= 0) return 0;
    if (count == 1) return includeFirst != 0 ? 1 : 0;
    return (int64_t)count - 2 + (includeFirst != 0 ? 1 : 0) + (includeLast != 0 ? 1 : 0);
}

/* Why plotStraightPoints refuses count and accelerate (an accelerated line
   builds two tables of count + 1 entries); NULL when it does not. */
VQB_INLINE const char *vqbStraightRefusal(int32_t count, int32_t accelerate) {
    if (accelerate == 0) return NULL;
    if (count <= -2) return "an accelerated walk with count below -1";
    if (count >= VQB_MAX_SAMPLES) return "an accelerated walk with count + 1 above VQB_MAX_SAMPLES";
    return NULL;
}

/* Points plotQuadPoints, plotCubicPoints and plotEllipsePoints write: count
   (none for count <= 0); 0 when the call is refused. */
VQB_INLINE int64_t vqbSteppedPointCount(int32_t count, int32_t accelerate) {
    if (accelerate != 0 && (count < 0 || count > VQB_MAX_SAMPLES)) return 0;
    if (count <= 0) return 0;
    return count;
}

/* Why plotQuadPoints, plotCubicPoints and plotEllipsePoints refuse count and
   accelerate (an accelerated walk builds a table of count entries); NULL when
   they do not. */
VQB_INLINE const char *vqbSteppedRefusal(int32_t count, int32_t accelerate) {
    if (accelerate == 0) return NULL;
    if (count < 0) return "an accelerated walk with a negative count";
    if (count > VQB_MAX_SAMPLES) return "an accelerated walk with count above VQB_MAX_SAMPLES";
    return NULL;
}

/* Points plotRectanglePoints writes: the angles startAngle + k step up to the
   first that reaches or passes startAngle + span, span = endAngle - startAngle
   (+360 once when negative): 1 + ceil(span / step); when span is still
   negative, 1 if step > -span, else 0. */
VQB_INLINE int64_t vqbRectanglePointCount(int32_t step, int32_t startAngle, int32_t endAngle) {
    const int64_t d = (int64_t)endAngle - (int64_t)startAngle;
    const int64_t span = d < 0 ? d + 360 : d;
    if (step <= 0) return 0;
    if (span < 0) return step > -span ? 1 : 0;
    return 1 + (span + (int64_t)step - 1) / (int64_t)step;
}

/* Why plotRectanglePoints refuses step (a walk that would never end); NULL when
   it does not. */
VQB_INLINE const char *vqbRectangleRefusal(int32_t step) {
    if (step <= 0) return "step is below 1";
    return NULL;
}

/* Why a radial outline or the burst refuses its corner count (corners, tips,
   teeth, spikes); NULL when it does not. */
VQB_INLINE const char *vqbCornersRefusal(int32_t corners) {
    if (corners < VQB_MIN_CORNERS) return "fewer than 3 corners";
    return NULL;
}

/* Points getPolyPoints writes: corners + 1, 0 when refused. */
VQB_INLINE int64_t vqbPolyPointCount(int32_t corners) {
    if (corners < VQB_MIN_CORNERS) return 0;
    return (int64_t)corners + 1;
}

/* Points getStarPoints writes: 2 tips + 1, 0 when refused. */
VQB_INLINE int64_t vqbStarPointCount(int32_t tips) {
    if (tips < VQB_MIN_CORNERS) return 0;
    return 2 * (int64_t)tips + 1;
}

/* Points getGearPoints writes: 4 teeth + 1, then the hub ring's hubCount + 1
   when hubCount >= 3; 0 when refused. */
VQB_INLINE int64_t vqbGearPointCount(int32_t teeth, int32_t hubCount) {
    if (teeth < VQB_MIN_CORNERS) return 0;
    return 4 * (int64_t)teeth + 1 + (hubCount >= 3 ? (int64_t)hubCount + 1 : 0);
}

/* Points getBurstPoints writes: 4 spikes + 1, 0 when refused. */
VQB_INLINE int64_t vqbBurstPointCount(int32_t spikes) {
    if (spikes < VQB_MIN_CORNERS) return 0;
    return 4 * (int64_t)spikes + 1;
}

/* Points getRoundRectPoints writes: VQB_ROUND_RECT_POINTS, 0 when refused. */
VQB_INLINE int64_t vqbRoundRectPointCount(int32_t width, int32_t height) {
    if (width < VQB_MIN_RECT_SIDE || height < VQB_MIN_RECT_SIDE) return 0;
    return VQB_ROUND_RECT_POINTS;
}

/* Why getRoundRectPoints refuses width and height; NULL when it does not. */
VQB_INLINE const char *vqbRoundRectRefusal(int32_t width, int32_t height) {
    if (width < VQB_MIN_RECT_SIDE) return "width is below 10";
    if (height < VQB_MIN_RECT_SIDE) return "height is below 10";
    return NULL;
}

/* Entries getPointsStar writes: indexCount (none when <= 0). */
VQB_INLINE int64_t vqbIndexCount(int32_t indexCount) {
    if (indexCount <= 0) return 0;
    return indexCount;
}

/* ---- End of the generated block ---- */

/* ---- Segment samplers --------------------------------------------------
   Each writes count points (vqbSamplerPointCount) into slots[0..count-1] at
   the positions of profile, each moved by its own slot's bias. Slot i's x is
   read just before point i is written, so slots must hold count entries with
   x set. Refused (0, nothing written): count < 0, count > VQB_MAX_SAMPLES,
   profile > VQB_LAST_PROFILE, or no memory for the position table. */

/* The line from start to end. The end point is reached only through a bias. */
VQB_API VqbBool VQB_CALL plotStraight(SampleSlot *slots, int32_t count, int32_t startX,
                                      int32_t startY, int32_t endX, int32_t endY, int32_t ignored7,
                                      int32_t profile);

/* The quadratic Bezier curve, evaluated at whole percentages: the biased
   position is truncated, so at most 101 distinct points. */
VQB_API VqbBool VQB_CALL plotQuad(SampleSlot *slots, int32_t count, int32_t startX, int32_t startY,
                                  int32_t controlX, int32_t controlY, int32_t endX, int32_t endY,
                                  int32_t ignored9, int32_t profile);

/* The cubic Bezier curve, evaluated at whole percentages like plotQuad. */
VQB_API VqbBool VQB_CALL plotCubic(SampleSlot *slots, int32_t count, int32_t startX, int32_t startY,
                                   int32_t control1X, int32_t control1Y, int32_t control2X,
                                   int32_t control2Y, int32_t endX, int32_t endY, int32_t ignored11,
                                   int32_t profile);

/* The ellipse with semi-axes radiusX and radiusY about the centre (radiusX,
   radiusY): it fills the box from (0, 0) to (2 radiusX, 2 radiusY), and the
   host moves the points to their place. The arc runs counter-clockwise from
   startAngle to endAngle (through 360 when endAngle < startAngle); angles are
   not reduced modulo 360. The point at angle a is (radiusX + floor(radiusX
   cos a), radiusY - floor(radiusY sin a)): the products are floored, not the
   coordinates, so y rounds up where radiusY sin a is not whole. */
VQB_API VqbBool VQB_CALL plotEllipse(SampleSlot *slots, int32_t count, int32_t radiusX,
                                     int32_t radiusY, int32_t startAngle, int32_t endAngle,
                                     int32_t ignored7, int32_t ignored8, int32_t profile);

/* ---- Segment measures and point-at-position ------------------------------
   Pure functions: no array, no refusal. */

/* The length estimate of a segment: the diagonal of the box of its control
   points. */
VQB_API double VQB_CALL getCom1Quad(PointD p0, PointD p1, PointD p2);
VQB_API double VQB_CALL getCom1Cubic(PointD p0, PointD p1, PointD p2, PointD p3);

/* The curve point at a distance along a path: the segment ends at segmentEnd
   and is segmentLength long; the local position is truncated to a whole
   percentage and not clamped (outside the segment the curve is extrapolated).
   A segmentLength of 0 gives p0. */
VQB_API PointD VQB_CALL getQPoint(double position, double segmentEnd, double segmentLength,
                                  PointD p0, PointD p1, PointD p2);
VQB_API PointD VQB_CALL getCPoint(double position, double segmentEnd, double segmentLength,
                                  PointD p0, PointD p1, PointD p2, PointD p3);

/* ---- Length-proportional path samplers -----------------------------------
   count points (vqbPathPointCount) spread over the whole path in proportion
   to segment length, at the positions of profile moved by each slot's bias,
   as the segment samplers do. path holds pathCount points and is only read.
   plotList: a polyline (segment k is points k, k+1). plotQuads: quadratic
   segments (points 2k, 2k+1, 2k+2). plotCurves: cubic segments (3k .. 3k+3).
   Points after the last complete segment are not read. A path with no
   segment gives (0, 0) in every slot; a located segment of length 0 gives
   its start point. path and slots may be the same array: the result is as if
   the path had been copied first. path may be NULL only when it holds no
   complete segment (then it is not read). Refused (0, nothing written): pathCount <
   0, pathCount > VQB_MAX_PATH_POINTS, count < 0, count > VQB_MAX_SAMPLES,
   profile > VQB_LAST_PROFILE, or no scratch memory. */

VQB_API VqbBool VQB_CALL plotList(const PointD *path, int32_t pathCount, SampleSlot *slots,
                                  int32_t count, int32_t ignored5, int32_t ignored6,
                                  int32_t ignored7, int32_t ignored8, int32_t ignored9,
                                  int32_t profile);
VQB_API VqbBool VQB_CALL plotQuads(const PointD *path, int32_t pathCount, SampleSlot *slots,
                                   int32_t count, int32_t ignored5, int32_t ignored6,
                                   int32_t ignored7, int32_t ignored8, int32_t ignored9,
                                   int32_t ignored10, int32_t ignored11, int32_t profile);
VQB_API VqbBool VQB_CALL plotCurves(const PointD *path, int32_t pathCount, SampleSlot *slots,
                                    int32_t count, int32_t ignored5, int32_t ignored6,
                                    int32_t ignored7, int32_t ignored8, int32_t ignored9,
                                    int32_t ignored10, int32_t ignored11, int32_t ignored12,
                                    int32_t ignored13, int32_t profile);

/* ---- Quadratic chain subdivision -----------------------------------------
   A chain of k segments has 2k + 1 points: segment j is points 2j, 2j+1,
   2j+2, and neighbours share their junction. */

/* For each segment that starts at an even index below lastIndex, as many
   points as its two legs are long in whole units, at evenly spaced whole
   percentages (the segment's end is the next segment's first point; the
   chain's last point is not written). lastIndex is the index of the chain's
   last point, NOT its count: for a chain of chainCount points (odd) pass
   chainCount - 1. chain must hold vqbQuadChainReads(lastIndex) points.
   points receives calcQuadPoints(chain, vqbQuadChainReads(lastIndex)) points
   at most, and never more than capacity. Returns 0 when one more point is
   due and capacity points are written already: the points written up to
   then stay (the only export that keeps a partial result). points may
   overlap chain: the chain is then read from a copy taken before the first
   write (refused, nothing written, when there is no memory for the copy).
   A NULL points holds no entry: the call returns 0 at the first point due. */
VQB_API VqbBool VQB_CALL getQuadPoints(PointD *points, int32_t capacity, const PointI *chain,
                                       int32_t lastIndex);

/* The sum of the truncated lengths of the legs between chain[0..chainCount-1]
   (0 for chainCount <= 1): the number of points getQuadPoints writes for the
   whole chain, to size its array. Takes a COUNT, where getQuadPoints takes a
   last index. Saturates at INT32_MAX. Writes nothing. 0 for a NULL chain. */
VQB_API int32_t VQB_CALL calcQuadPoints(const PointI *chain, int32_t chainCount);

/* ---- Stepped curve plotters ----------------------------------------------
   count steps, equal or (accelerate != 0) growing in equal amounts. An
   accelerated walk builds its position table before it reads or writes
   anything; a table that cannot be had is refused (0, nothing written). */

/* Writes vqbStraightPointCount points into points (a plain PointD array;
   nothing is read from it): count - 2, plus one each for includeFirst and
   includeLast. includeLast adds the point of step count - 1, never the line's
   end: the end (endX, endY) is never written. An accelerated line builds two
   tables of count + 1 entries.
   Refused when accelerated with count <= -2 or count >= VQB_MAX_SAMPLES, or
   with no memory for its tables. */
VQB_API VqbBool VQB_CALL plotStraightPoints(PointD *points, int32_t ignored2, int32_t startX,
                                            int32_t startY, int32_t endX, int32_t endY,
                                            int32_t count, int32_t accelerate, int32_t includeFirst,
                                            int32_t includeLast);

/* plotQuadPoints, plotCubicPoints and plotEllipsePoints write count points
   (vqbSteppedPointCount; none for count <= 0). An accelerated walk builds a
   table of count entries. Equal steps: point i at i + b / 100 steps, b being x of slot i (a bias of
   50 moves the point half a step on; set x to 0 for none), evaluated at whole
   percentages (truncated). Accelerated: from the start (percentage 0) to the
   end (100); biases are not read. Refused when accelerated with count < 0 or
   count > VQB_MAX_SAMPLES, or with no memory for its table. */
VQB_API VqbBool VQB_CALL plotQuadPoints(SampleSlot *slots, int32_t ignored2, int32_t startX,
                                        int32_t startY, int32_t controlX, int32_t controlY,
                                        int32_t endX, int32_t endY, int32_t count,
                                        int32_t accelerate);
VQB_API VqbBool VQB_CALL plotCubicPoints(SampleSlot *slots, int32_t ignored2, int32_t startX,
                                         int32_t startY, int32_t control1X, int32_t control1Y,
                                         int32_t control2X, int32_t control2Y, int32_t endX,
                                         int32_t endY, int32_t count, int32_t accelerate);

/* The ellipse of plotEllipse's frame: semi-axes radiusX, radiusY about the
   centre (radiusX, radiusY), inside the box (0, 0) to (2 radiusX, 2 radiusY),
   the products floored as there (y rounds up). Equal steps of stepAngle degrees from startAngle, each
   shifted by its slot's bias as in plotQuadPoints (sweep is not read);
   accelerated: growing steps from startAngle covering sweep degrees
   (stepAngle and the biases are not read). reverse != 0 walks toward
   decreasing angles. Refused as plotQuadPoints. */
VQB_API VqbBool VQB_CALL plotEllipsePoints(SampleSlot *slots, int32_t ignored2, int32_t radiusX,
                                           int32_t radiusY, int32_t startAngle, int32_t ignored6,
                                           int32_t count, int32_t ignored8, int32_t accelerate,
                                           int32_t reverse, float stepAngle, int32_t sweep);

/* ---- Rectangle perimeter plotter -----------------------------------------
   Points: the angles startAngle + k step up to the first that reaches or
   passes startAngle + span, span = endAngle - startAngle (+360 once when
   negative): 1 + ceil(span / step); when span is still negative, 1 if step >
   -span, else 0. */

/* Walks a width x height rectangle (top-left corner at (0, 0)) by perimeter
   angle: 0 is the top-left corner, 180 the bottom-right; clockwise != 0 goes
   along the top side first, else down the left side. Refused (0, nothing
   written) when step <= 0: such a walk would never end. */
VQB_API VqbBool VQB_CALL plotRectanglePoints(PointD *points, int32_t ignored2, int32_t ignored3,
                                             int32_t ignored4, int32_t width, int32_t height,
                                             int32_t step, int32_t startAngle, int32_t endAngle,
                                             int32_t ignored10, int32_t ignored11,
                                             int32_t clockwise);

/* ---- Radial outlines -------------------------------------------------------
   Closed rings about (cx, cy): the last point is computed a full turn after
   the first. Refused (0, nothing written) when the corner count (corners,
   tips, teeth) is below VQB_MIN_CORNERS. */

/* corners + 1 points. */
VQB_API VqbBool VQB_CALL getPolyPoints(PointD *points, int32_t cx, int32_t cy, int32_t corners,
                                       int32_t startAngle, int32_t radius);

/* 2 tips + 1 points: tips on outerRadius, valleys half a step later on
   innerRadius. */
VQB_API VqbBool VQB_CALL getStarPoints(PointD *points, int32_t cx, int32_t cy, int32_t tips,
                                       int32_t startAngle, int32_t innerRadius,
                                       int32_t outerRadius);

/* 4 teeth + 1 points, then the hub ring of hubCount + 1 points when hubCount
   >= 3. A hubRadius below 1 means innerRadius / 3 (int division). */
VQB_API VqbBool VQB_CALL getGearPoints(PointD *points, int32_t cx, int32_t cy, int32_t teeth,
                                       int32_t startAngle, int32_t innerRadius, int32_t outerRadius,
                                       int32_t hubCount, int32_t hubRadius);

/* ---- Burst outline ---------------------------------------------------------- */

/* 4 spikes + 1 points: tips on outerRadius, straight valley floors touching
   innerRadius. Refused (0, nothing written) when spikes < VQB_MIN_CORNERS. */
VQB_API VqbBool VQB_CALL getBurstPoints(PointD *points, int32_t cx, int32_t cy, int32_t spikes,
                                        int32_t startAngle, int32_t innerRadius,
                                        int32_t outerRadius);

/* A LENGTH, not a point count: the distance from a tip to the middle of the
   next valley floor, truncated (0 for spikes 0; saturated beyond the int
   range). Size getBurstPoints's array with vqbBurstPointCount. */
VQB_API int32_t VQB_CALL calcBurstPoints(int32_t spikes, int32_t innerRadius, int32_t outerRadius);

/* ---- Cut-corner rectangle and index helpers ---------------------------------- */

/* 17 points, clockwise from the top side, each corner cut short; the last
   equals the first. Refused (0, nothing written) when width or height is
   below VQB_MIN_RECT_SIDE. */
VQB_API VqbBool VQB_CALL getRoundRectPoints(PointD *points, int32_t left, int32_t top,
                                            int32_t ignored4, int32_t width, int32_t height);

/* indices[i] = i for i < indexCount (vqbIndexCount entries; none when <= 0).
   Returns 1 (a full int); 0, writing nothing, for NULL indices with
   indexCount > 0. */
VQB_API int32_t VQB_CALL getPointsStar(int32_t *indices, int32_t indexCount);
/* (direction + 4) mod 8 for the codes 0..7; 3 for every other value. */
VQB_API int32_t VQB_CALL reorientLast(int32_t direction);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* VORLANQB_H */
