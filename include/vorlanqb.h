/* VorlanqB: point lists for drawing and animation, behind a plain C interface.
 *
 * Every export fills a caller-owned array (or returns one value) and keeps
 * nothing between calls. Angles are in degrees; y grows downward, so the point
 * at angle a on an ellipse about (cx, cy) is (cx + rx cos a, cy - ry sin a).
 *
 * Refusals: an export with a VqbBool result returns 0 and writes nothing into
 * the caller's arrays when its input is refused (each declaration says when).
 * No export throws, and none reads or writes past the count it documents.
 *
 * Threads: every export is re-entrant and may run on any number of threads at
 * once, on distinct output arrays.
 *
 * Floating point: every export computes with all exceptions masked and
 * rounding to nearest, whatever the calling thread has set (a host that
 * unmasks exceptions gets infinities and NaN, not a trap), and returns with
 * the thread's control words and exception flags exactly as it found them.
 */
#ifndef VORLANQB_H
#define VORLANQB_H

#include <stdint.h>

#define VQB_VERSION_MAJOR 1 /* a macro, not an export: the export table is fixed at 26 names */
#define VQB_VERSION_MINOR 0
#define VQB_VERSION_PATCH 0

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

/* How sample positions are spread along a segment or path. Every value
   below 1 is uniform; values above 3 are refused. */
enum SpacingProfile {
    SpacingUniform = 0,      /* equal gaps */
    SpacingAccelerating = 1, /* gaps 1, 2, 3, ... units */
    SpacingSlowMiddle = 2,   /* largest gaps at both ends */
    SpacingFastMiddle = 3    /* largest gaps in the middle */
};

/* ---- Segment samplers --------------------------------------------------
   Each writes count points into slots[0..count-1]; x of slot i is read as
   point i's bias just before point i is written. The end of the segment is
   reached only through a bias. Returns 0 and writes nothing when count < 0,
   count >= 2^29, profile > 3 or the position table cannot be allocated. */

VQB_API VqbBool VQB_CALL plotStraight(SampleSlot *slots, int32_t count, int32_t startX,
                                      int32_t startY, int32_t endX, int32_t endY,
                                      int32_t ignored7, int32_t profile);

/* Evaluated at whole percentages (the biased position, truncated). */
VQB_API VqbBool VQB_CALL plotQuad(SampleSlot *slots, int32_t count, int32_t startX,
                                  int32_t startY, int32_t controlX, int32_t controlY,
                                  int32_t endX, int32_t endY, int32_t ignored9,
                                  int32_t profile);

VQB_API VqbBool VQB_CALL plotCubic(SampleSlot *slots, int32_t count, int32_t startX,
                                   int32_t startY, int32_t control1X, int32_t control1Y,
                                   int32_t control2X, int32_t control2Y, int32_t endX,
                                   int32_t endY, int32_t ignored11, int32_t profile);

/* The ellipse about (radiusX, radiusY) with those semi-axes, from startAngle
   counter-clockwise to endAngle (through 360 when endAngle < startAngle).
   Coordinates are floored to whole numbers. */
VQB_API VqbBool VQB_CALL plotEllipse(SampleSlot *slots, int32_t count, int32_t radiusX,
                                     int32_t radiusY, int32_t startAngle, int32_t endAngle,
                                     int32_t ignored7, int32_t ignored8, int32_t profile);

/* ---- Segment measures and point-at-position ------------------------------
   Length estimate: the diagonal of the box of the control points. */

VQB_API double VQB_CALL getCom1Quad(PointD p0, PointD p1, PointD p2);
VQB_API double VQB_CALL getCom1Cubic(PointD p0, PointD p1, PointD p2, PointD p3);

/* The curve point at a distance along a path: the segment ends at segmentEnd
   and is segmentLength long; the local position is cut to a whole percentage
   (not clamped). A segmentLength of 0 gives p0. */
VQB_API PointD VQB_CALL getQPoint(double position, double segmentEnd, double segmentLength,
                                  PointD p0, PointD p1, PointD p2);
VQB_API PointD VQB_CALL getCPoint(double position, double segmentEnd, double segmentLength,
                                  PointD p0, PointD p1, PointD p2, PointD p3);

/* ---- Length-proportional path samplers -----------------------------------
   count points spread over the whole path in proportion to segment length.
   plotList: a polyline of pathCount points. plotQuads: quadratic segments
   (points 2k, 2k+1, 2k+2). plotCurves: cubic segments (3k .. 3k+3). A path
   with no segment gives (0, 0) in every slot. path and slots may be the same
   array. Returns 0 and writes nothing when pathCount < 0, pathCount >= 2^28,
   count < 0, count >= 2^29, profile > 3 or scratch memory is exhausted. */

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
   For each segment starting at an even index below lastIndex, as many points
   as its two legs are long in whole units (the segment's end not included).
   Returns 0 when one more point is due and capacity points are written
   already; the points written up to then stay. */
VQB_API VqbBool VQB_CALL getQuadPoints(PointD *points, int32_t capacity, const PointI *chain,
                                       int32_t lastIndex);

/* The sum of the truncated leg lengths of chain[0..chainCount-1]: the number
   of points getQuadPoints writes for a whole chain. Saturates at INT32_MAX. */
VQB_API int32_t VQB_CALL calcQuadPoints(const PointI *chain, int32_t chainCount);

/* ---- Stepped curve plotters ----------------------------------------------
   count steps, equal or (accelerate != 0) growing. Writes count - 2 points,
   plus one each for includeFirst and includeLast (count 1: one point when
   includeFirst is set). Returns 0 and writes nothing when an accelerated walk
   has count <= -2. */
VQB_API VqbBool VQB_CALL plotStraightPoints(PointD *points, int32_t ignored2, int32_t startX,
                                            int32_t startY, int32_t endX, int32_t endY,
                                            int32_t count, int32_t accelerate,
                                            int32_t includeFirst, int32_t includeLast);

/* count points (none for count <= 0). In the equal-step walk, x of slot i
   shifts point i by that percentage of one step; accelerated walks ignore it.
   Returns 0 and writes nothing when an accelerated walk has count <= -1. */
VQB_API VqbBool VQB_CALL plotQuadPoints(SampleSlot *slots, int32_t ignored2, int32_t startX,
                                        int32_t startY, int32_t controlX, int32_t controlY,
                                        int32_t endX, int32_t endY, int32_t count,
                                        int32_t accelerate);
VQB_API VqbBool VQB_CALL plotCubicPoints(SampleSlot *slots, int32_t ignored2, int32_t startX,
                                         int32_t startY, int32_t control1X, int32_t control1Y,
                                         int32_t control2X, int32_t control2Y, int32_t endX,
                                         int32_t endY, int32_t count, int32_t accelerate);

/* Equal steps of stepAngle degrees, or (accelerate) growing steps covering
   sweep degrees; reverse walks toward decreasing angles. Floored points of the
   ellipse about (radiusX, radiusY). */
VQB_API VqbBool VQB_CALL plotEllipsePoints(SampleSlot *slots, int32_t ignored2, int32_t radiusX,
                                           int32_t radiusY, int32_t startAngle,
                                           int32_t ignored6, int32_t count, int32_t ignored8,
                                           int32_t accelerate, int32_t reverse,
                                           float stepAngle, int32_t sweep);

/* ---- Rectangle perimeter plotter -----------------------------------------
   Walks a width x height rectangle (top-left corner at (0, 0)) by perimeter
   angle from startAngle in steps of step degrees until endAngle is reached
   or passed: 1 + ceil(span / step) points, span = endAngle - startAngle (+360
   once when negative). Returns 0 and writes nothing when step <= 0. */
VQB_API VqbBool VQB_CALL plotRectanglePoints(PointD *points, int32_t ignored2,
                                             int32_t ignored3, int32_t ignored4,
                                             int32_t width, int32_t height, int32_t step,
                                             int32_t startAngle, int32_t endAngle,
                                             int32_t ignored10, int32_t ignored11,
                                             int32_t clockwise);

/* ---- Radial outlines -------------------------------------------------------
   Closed rings: the last point is a full turn after the first. Return 0 and
   write nothing when the corner count is below 3. */

/* corners + 1 points. */
VQB_API VqbBool VQB_CALL getPolyPoints(PointD *points, int32_t cx, int32_t cy, int32_t corners,
                                       int32_t startAngle, int32_t radius);
/* 2 * tips + 1 points. */
VQB_API VqbBool VQB_CALL getStarPoints(PointD *points, int32_t cx, int32_t cy, int32_t tips,
                                       int32_t startAngle, int32_t innerRadius,
                                       int32_t outerRadius);
/* 4 * teeth + 1 points, then hubCount + 1 hub points when hubCount >= 3.
   A hubRadius below 1 means innerRadius / 3. */
VQB_API VqbBool VQB_CALL getGearPoints(PointD *points, int32_t cx, int32_t cy, int32_t teeth,
                                       int32_t startAngle, int32_t innerRadius,
                                       int32_t outerRadius, int32_t hubCount,
                                       int32_t hubRadius);

/* ---- Burst outline ---------------------------------------------------------- */

/* 4 * spikes + 1 points: tips on outerRadius, straight valley floors touching
   innerRadius. */
VQB_API VqbBool VQB_CALL getBurstPoints(PointD *points, int32_t cx, int32_t cy, int32_t spikes,
                                        int32_t startAngle, int32_t innerRadius,
                                        int32_t outerRadius);
/* Distance from a tip to the middle of the next valley floor, truncated
   (0 for spikes 0, saturated beyond the int range). */
VQB_API int32_t VQB_CALL calcBurstPoints(int32_t spikes, int32_t innerRadius,
                                         int32_t outerRadius);

/* ---- Cut-corner rectangle and index helpers ---------------------------------- */

/* 17 points, clockwise from the top side. Returns 0 and writes nothing when
   width < 10 or height < 10. */
VQB_API VqbBool VQB_CALL getRoundRectPoints(PointD *points, int32_t left, int32_t top,
                                            int32_t ignored4, int32_t width, int32_t height);
/* indices[i] = i for i < indexCount. Always returns 1 (a full int). */
VQB_API int32_t VQB_CALL getPointsStar(int32_t *indices, int32_t indexCount);
/* (direction + 4) mod 8 for the codes 0..7; 3 for every other value. */
VQB_API int32_t VQB_CALL reorientLast(int32_t direction);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* VORLANQB_H */
