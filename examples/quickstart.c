/* VorlanqB quick start: size each array with a counting helper of vorlanqb.h,
   call a sampler, an outline and the quadratic chain, check a refusal. */
#include <stdio.h>
#include <stdlib.h>
#include "vorlanqb.h"

static void print(const char *what, const PointD *p, int64_t n) {
    printf("%s:", what);
    for (int64_t i = 0; i < n; ++i) printf(" (%g, %g)", p[i].x, p[i].y);
    printf("\n");
}

int main(void) {
    int64_t n = vqbSamplerPointCount(4, SpacingUniform); /* 4 */
    SampleSlot *line = calloc((size_t)n, sizeof *line);  /* x of a slot is its bias */
    if (!line) return 1;
    line[3].x = 50; /* the last point goes half the remaining way to the end */
    if (!plotStraight(line, 4, 0, 0, 100, 200, 0, SpacingUniform)) return 1;
    print("line", line, n);

    PointD rect[VQB_ROUND_RECT_POINTS];
    if (!getRoundRectPoints(rect, 10, 20, 0, 200, 100)) return 1;
    print("rectangle", rect, vqbRoundRectPointCount(200, 100));

    PointI chain[3] = {{0, 0}, {3, 4}, {6, 0}}; /* one quadratic segment */
    int32_t m = calcQuadPoints(chain, 3);       /* points for the whole chain */
    PointD *dense = malloc((size_t)m * sizeof *dense);
    if (!dense || !getQuadPoints(dense, m, chain, 2)) return 1; /* 2: last index */
    print("chain", dense, m);

    PointD none[3]; /* a polygon needs VQB_MIN_CORNERS: refused, nothing written */
    if (getPolyPoints(none, 0, 0, 2, 0, 10) || vqbPolyPointCount(2) != 0) return 1;
    printf("2 corners: %s\n", vqbCornersRefusal(2));
    free(line);
    free(dense);
    return 0;
}
