/* vorlanqb.h in a strict C89 translation unit: the helpers are then plain
   static functions, which must compile without a warning in a file that
   calls them and in one that calls none (c89_unused.c). Exits 0 when the
   helpers give what the header states. */
#include <stdio.h>

#include "vorlanqb.h"

int c89_unused(void);

int main(void) {
    int failures = 0;
    if (vqbSamplerPointCount(4, SpacingUniform) != 4) failures += 1;
    if (vqbRectanglePointCount(90, 0, 360) != 5) failures += 1;
    if (vqbCornersRefusal(2) == NULL || vqbCornersRefusal(3) != NULL) failures += 1;
    if (vqbStraightPointCount(5, 1, 1, 0) != 4 || vqbStraightRefusal(-2, 1) == NULL) failures += 1;
    failures += c89_unused();
    printf(failures == 0 ? "c89 host: ok\n" : "c89 host: %d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
