/* What JavaScript cannot call directly: the four exports that take or return
   PointD by value (WebAssembly passes records through memory). Each shim only
   repacks its arguments. */
#include "vorlanqb.h"

static PointD pt(double x, double y) {
    PointD p;
    p.x = x;
    p.y = y;
    return p;
}

double vqbjs_getCom1Quad(double x0, double y0, double x1, double y1, double x2, double y2) {
    return getCom1Quad(pt(x0, y0), pt(x1, y1), pt(x2, y2));
}

double vqbjs_getCom1Cubic(double x0, double y0, double x1, double y1, double x2, double y2,
                          double x3, double y3) {
    return getCom1Cubic(pt(x0, y0), pt(x1, y1), pt(x2, y2), pt(x3, y3));
}

void vqbjs_getQPoint(PointD *out, double position, double segmentEnd, double segmentLength,
                     double x0, double y0, double x1, double y1, double x2, double y2) {
    *out = getQPoint(position, segmentEnd, segmentLength, pt(x0, y0), pt(x1, y1), pt(x2, y2));
}

void vqbjs_getCPoint(PointD *out, double position, double segmentEnd, double segmentLength,
                     double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                     double y3) {
    *out = getCPoint(position, segmentEnd, segmentLength, pt(x0, y0), pt(x1, y1), pt(x2, y2),
                     pt(x3, y3));
}
