/* Worked figures for a host of the packaged library. They run through a table
   of function pointers, so a host linked against an import library and a host
   that resolves the names at run time check the same calls. Every expected
   value is worked by hand from the rules in vorlanqb.h; all of them are exact
   in binary, so points are compared bit for bit (0 is +0). */
#ifndef VQB_PACKAGE_FIGURES_H
#define VQB_PACKAGE_FIGURES_H

#include <stdio.h>
#include <string.h>

#include "vorlanqb.h"

/* The field types spell the header's signatures once more: a host that fills
   the table from the header's declarations does not compile if they differ. */
typedef struct FigureApi {
    VqbBool(VQB_CALL *plotStraight)(SampleSlot *, int32_t, int32_t, int32_t, int32_t, int32_t,
                                    int32_t, int32_t);
    VqbBool(VQB_CALL *getRoundRectPoints)(PointD *, int32_t, int32_t, int32_t, int32_t,
                                          int32_t);
    int32_t(VQB_CALL *calcQuadPoints)(const PointI *, int32_t);
    VqbBool(VQB_CALL *getQuadPoints)(PointD *, int32_t, const PointI *, int32_t);
    VqbBool(VQB_CALL *getPolyPoints)(PointD *, int32_t, int32_t, int32_t, int32_t, int32_t);
    int32_t(VQB_CALL *reorientLast)(int32_t);
} FigureApi;

static int figureFailures = 0;

static void figure(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "FAILED: %s\n", what);
        ++figureFailures;
    }
}

static int samePoint(PointD p, double x, double y) {
    const PointD want = {x, y};
    return memcmp(&p, &want, sizeof p) == 0;
}

static void fill(PointD *points, int n, double value) {
    for (int i = 0; i < n; ++i) points[i].x = points[i].y = value;
}

static int untouched(const PointD *points, int from, int to, double value) {
    for (int i = from; i < to; ++i)
        if (points[i].x != value || points[i].y != value) return 0;
    return 1;
}

/* Returns the number of failed figures; each failure is also printed. */
static int runFigures(const FigureApi *api) {
    PointD p[24];

    /* Quarter positions along (0, 0)..(100, 200), biases 0; slot 4 is not written. */
    fill(p, 5, 0);
    p[4].x = p[4].y = -7;
    figure(api->plotStraight(p, 4, 0, 0, 100, 200, 0, SpacingUniform) == 1, "plotStraight returns 1");
    figure(samePoint(p[0], 0, 0) && samePoint(p[1], 25, 50) && samePoint(p[2], 50, 100) &&
               samePoint(p[3], 75, 150),
           "plotStraight gives (0,0) (25,50) (50,100) (75,150)");
    figure(untouched(p, 4, 5, -7), "plotStraight writes 4 slots");

    /* Biases: -100 takes position 25 back to the start, 50 takes position 75
       half of the remaining way: ((100 - 75) * 50) / 100 + 75 = 87.5. */
    fill(p, 4, 0);
    p[1].x = -100;
    p[3].x = 50;
    figure(api->plotStraight(p, 4, 0, 0, 100, 200, 0, SpacingUniform) == 1, "biased plotStraight returns 1");
    figure(samePoint(p[1], 0, 0) && samePoint(p[2], 50, 100) && samePoint(p[3], 87.5, 175),
           "biased plotStraight gives (0,0) at slot 1 and (87.5,175) at slot 3");

    /* left 10, top 20, 200 x 100: one hundredth of a side is 2 across, 1 down. */
    fill(p, 18, -1);
    figure(api->getRoundRectPoints(p, 10, 20, 0, 200, 100) == 1, "getRoundRectPoints returns 1");
    figure(samePoint(p[0], 40, 20) && samePoint(p[1], 180, 20) && samePoint(p[2], 206, 20) &&
               samePoint(p[3], 210, 22) && samePoint(p[10], 14, 120) && samePoint(p[16], 40, 20),
           "round rect points 0, 1, 2, 3, 10, 16 are (40,20) (180,20) (206,20) (210,22) (14,120) (40,20)");
    figure(untouched(p, 17, 18, -1), "getRoundRectPoints writes 17 points");
    fill(p, 18, -1);
    figure(api->getRoundRectPoints(p, 10, 20, 0, 9, 100) == 0 && untouched(p, 0, 18, -1),
           "getRoundRectPoints refuses width 9 and writes nothing");

    /* Legs 5 and 5: ten points at 0, 10, ..., 90 percent; at 50 percent
       (0 + 2 * 3 + 6) / 4 = 3 across and (0 + 2 * 4 + 0) / 4 = 2 down. */
    {
        const PointI chain[3] = {{0, 0}, {3, 4}, {6, 0}};
        figure(api->calcQuadPoints(chain, 3) == 10, "calcQuadPoints of (0,0) (3,4) (6,0) is 10");
        fill(p, 11, -1);
        figure(api->getQuadPoints(p, 10, chain, 2) == 1, "getQuadPoints with capacity 10 returns 1");
        figure(samePoint(p[0], 0, 0) && samePoint(p[5], 3, 2), "quad chain points 0 and 5 are (0,0) (3,2)");
        figure(untouched(p, 10, 11, -1), "getQuadPoints writes 10 points");
        fill(p, 11, -1);
        figure(api->getQuadPoints(p, 9, chain, 2) == 0 && samePoint(p[5], 3, 2) &&
                   untouched(p, 9, 11, -1),
               "getQuadPoints with capacity 9 returns 0 after 9 points");
    }

    /* A triangle about (100, 50), radius 10, corner 0 at angle 0: 4 points,
       the first at (110, 50). Two corners are refused. */
    fill(p, 6, -1);
    figure(api->getPolyPoints(p, 100, 50, 3, 0, 10) == 1 && samePoint(p[0], 110, 50),
           "getPolyPoints with 3 corners starts at (110,50)");
    figure(!untouched(p, 3, 4, -1) && untouched(p, 4, 6, -1), "getPolyPoints writes 4 points");
    fill(p, 6, -1);
    figure(api->getPolyPoints(p, 100, 50, 2, 0, 10) == 0 && untouched(p, 0, 6, -1),
           "getPolyPoints refuses 2 corners and writes nothing");

    figure(api->reorientLast(3) == 7 && api->reorientLast(0) == 4 && api->reorientLast(8) == 3,
           "reorientLast maps 3 to 7, 0 to 4, 8 to 3");
    return figureFailures;
}

#endif
