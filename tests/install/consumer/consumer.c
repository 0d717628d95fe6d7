/* A host built against an installed VorlanqB only: the header and the library
   come from the install prefix, found through the CMake package or through
   pkg-config. It makes three calls whose results are whole numbers. */
#include <stdio.h>

#include <vorlanqb.h>

/* The build passes the project's version as VQB_EXPECT_. */
#if VQB_VERSION_MAJOR != VQB_EXPECT_MAJOR || VQB_VERSION_MINOR != VQB_EXPECT_MINOR || \
    VQB_VERSION_PATCH != VQB_EXPECT_PATCH
#  error "the installed header's VQB_VERSION_ is not the project's version"
#endif

static int failures = 0;
static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

int main(void) {
    /* Quarter steps along (0, 0)..(100, 200); the fifth slot stays as it was. */
    SampleSlot s[5] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {-7, -7}};
    check(plotStraight(s, 4, 0, 0, 100, 200, 0, SpacingUniform) == 1, "plotStraight returns 1");
    check(s[1].x == 25 && s[1].y == 50, "plotStraight slot 1 is (25, 50)");
    check(s[3].x == 75 && s[3].y == 150, "plotStraight slot 3 is (75, 150)");
    check(s[4].x == -7 && s[4].y == -7, "plotStraight writes 4 slots, not 5");

    /* 17 points; on a 200 x 100 rectangle every one is a whole number. */
    PointD r[18];
    r[17].x = -1;
    check(getRoundRectPoints(r, 10, 20, 0, 200, 100) == 1, "getRoundRectPoints returns 1");
    check(r[0].x == 40 && r[0].y == 20, "round rect point 0 is (40, 20)");
    check(r[3].x == 210 && r[3].y == 22, "round rect point 3 is (210, 22)");
    check(r[16].x == 40 && r[16].y == 20, "round rect point 16 closes on point 0");
    check(r[17].x == -1, "getRoundRectPoints writes 17 points, not 18");

    check(reorientLast(3) == 7 && reorientLast(8) == 3, "reorientLast maps 3 to 7, 8 to 3");

    if (failures == 0) printf("consumer: ok\n");
    return failures == 0 ? 0 : 1;
}
