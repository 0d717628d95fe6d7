/* The reference for the Pascal test program (vqbtest.pas): the same calls
   made from C through vorlanqb.h, every result and every entry written
   printed as the bits of its doubles or ints. The test requires the two
   outputs to be equal, so the unit's declarations pass and return every
   argument as the C compiler does. */
#include <inttypes.h>
#include <stdio.h>
#include <string.h>
#include "vorlanqb.h"

/* Writes the double as 16 hex digits of its representation, so two outputs match just when the
   bits match: 1.0 prints as 3ff0000000000000, and 0 and -0 come out different though they compare
   equal. */
static void bits(double v) {
    uint64_t u;
    /* Copying the bytes reads the representation without converting the value, which a cast to
       uint64_t would do. */
    memcpy(&u, &v, sizeof u);
    printf(" %016" PRIx64, u);
}
/* One output line: name, return value, then x and y of n entries. Callers pass the library call
   itself as ok; arguments are evaluated before the body runs, so p is already filled when the loop
   reads it. */
static void points(const char *name, int ok, const PointD *p, int n) {
    printf("%s %d", name, ok);
    for (int i = 0; i < n; ++i) { bits(p[i].x); bits(p[i].y); }
    printf("\n");
}
/* Must run again before each call that takes s, because x is read as a bias and the previous call
   left coordinates there. */
static void slots(PointD *s, int n) { /* biases 0, 25, -12.5, 0, ... */
    for (int i = 0; i < n; ++i) { s[i].x = (i % 3 == 1) ? 25 : (i % 3 == 2) ? -12.5 : 0; s[i].y = 0; }
}

int main(void) {
    PointD s[64], q[64]; /* every call below writes at most 24 entries */
    PointD p0 = {1.5, -2.25}, p1 = {40, 70.5}, p2 = {90.125, -10}, p3 = {130, 44};
    /* Seven points serve three calls: a polyline, a quadratic chain of three segments (2 * 3 + 1)
       and a cubic chain of two (3 * 2 + 1). */
    PointD path[7] = {{0, 0}, {10, 5}, {20, -3.5}, {35, 12}, {50, 50}, {61.5, 40}, {80, 0}};
    PointI chain[5] = {{0, 0}, {3, 4}, {6, 0}, {8, -2}, {11, 2}};
    int32_t idx[6];
    int n;
    slots(s, 7);  points("plotStraight", plotStraight(s, 7, -10, 20, 300, -45, 0, SpacingSlowMiddle), s, 7);
    slots(s, 9);  points("plotQuad", plotQuad(s, 9, 0, 0, 50, 100, 100, 0, 0, SpacingAccelerating), s, 9);
    slots(s, 9);  points("plotCubic", plotCubic(s, 9, 0, 0, 30, 90, 70, -90, 100, 0, 0, SpacingFastMiddle), s, 9);
    slots(s, 8);  points("plotEllipse", plotEllipse(s, 8, 50, 30, 10, 300, 0, 0, SpacingUniform), s, 8);
    printf("getCom1Quad"); bits(getCom1Quad(p0, p1, p2)); printf("\n");
    printf("getCom1Cubic"); bits(getCom1Cubic(p0, p1, p2, p3)); printf("\n");
    q[0] = getQPoint(17.75, 40, 30, p0, p1, p2); points("getQPoint", 1, q, 1);
    q[0] = getCPoint(5.5, 20, 12.5, p0, p1, p2, p3); points("getCPoint", 1, q, 1);
    slots(s, 10); points("plotList", plotList(path, 7, s, 10, 0, 0, 0, 0, 0, SpacingSlowMiddle), s, 10);
    slots(s, 10); points("plotQuads", plotQuads(path, 7, s, 10, 0, 0, 0, 0, 0, 0, 0, SpacingUniform), s, 10);
    slots(s, 10); points("plotCurves", plotCurves(path, 7, s, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, SpacingAccelerating), s, 10);
    /* The count is taken from the whole chain (5 points), while getQuadPoints below takes the last
       index (4). n is both the capacity passed and the number of entries printed. */
    n = calcQuadPoints(chain, 5);
    printf("calcQuadPoints %d\n", n);
    points("getQuadPoints", getQuadPoints(q, n, chain, 4), q, n);
    points("plotStraightPoints", plotStraightPoints(q, 0, 0, 0, 90, -40, 6, 1, 1, 0), q, 5);
    slots(s, 6);  points("plotQuadPoints", plotQuadPoints(s, 0, 0, 0, 40, 80, 100, 0, 6, 0), s, 6);
    slots(s, 6);  points("plotCubicPoints", plotCubicPoints(s, 0, 0, 0, 20, 60, 80, -60, 100, 0, 6, 1), s, 6);
    slots(s, 7);  points("plotEllipsePoints", plotEllipsePoints(s, 0, 40, 25, 30, 0, 7, 0, 1, 0, 12.5f, 200), s, 7);
    /* The printed counts are written out by hand and must follow the arguments: here the span 250
       - 10 in steps of 40 gives 6 steps and 7 points. The gear below has 4 * 4 + 1 ring points and
       4 + 1 hub points, 22 in all. */
    points("plotRectanglePoints", plotRectanglePoints(q, 0, 0, 0, 120, 80, 40, 10, 250, 0, 0, 1), q, 7);
    points("getPolyPoints", getPolyPoints(q, 5, -5, 5, 18, 100), q, 6);
    points("getStarPoints", getStarPoints(q, 0, 0, 5, 90, 40, 100), q, 11);
    points("getGearPoints", getGearPoints(q, 10, 20, 4, 0, 50, 100, 4, 20), q, 22);
    points("getBurstPoints", getBurstPoints(q, 0, 0, 3, 45, 30, 90), q, 13);
    printf("calcBurstPoints %d\n", calcBurstPoints(6, 30, 90));
    points("getRoundRectPoints", getRoundRectPoints(q, 10, 20, 0, 200, 100), q, 17);
    printf("getPointsStar %d", getPointsStar(idx, 6));
    for (int i = 0; i < 6; ++i) printf(" %d", idx[i]);
    printf("\n");
    printf("reorientLast %d %d\n", reorientLast(1), reorientLast(6));
    return 0;
}
