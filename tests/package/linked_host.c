/* A host linked against an import library of the library (the MinGW .dll.a
   or the .lib for Microsoft's linker), or against the shared library itself:
   the loader binds every export before main runs (vqbAllExports, generated
   from the .def, references all of them), then the worked figures run. */
#include <stdio.h>

#include "figures.h"

typedef void (*VqbAnyFn)(void);
extern const VqbAnyFn vqbAllExports[];
extern const int vqbAllExportCount;

int main(void) {
    const FigureApi api = {plotStraight,  getRoundRectPoints, calcQuadPoints,
                           getQuadPoints, getPolyPoints,      reorientLast};
    int bound = 0;
    for (int i = 0; i < vqbAllExportCount; ++i)
        if (vqbAllExports[i]) ++bound;
    figure(bound == vqbAllExportCount, "every export is bound");
    if (runFigures(&api) != 0) return 1;
    printf("linked host: %d exports bound, worked figures ok\n", bound);
    return 0;
}
