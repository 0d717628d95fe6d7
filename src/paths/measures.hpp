// Length estimates and point-at-position for single Bezier segments, shared
// by their exports and by the chain samplers.
#ifndef VQB_PATHS_MEASURES_HPP
#define VQB_PATHS_MEASURES_HPP

#include "vorlanqb.h"

namespace vqb {

// The diagonal of the box of the control points.
double quadLength(PointD p0, PointD p1, PointD p2);
double cubicLength(PointD p0, PointD p1, PointD p2, PointD p3);

// The segment ending at segmentEnd on the path, segmentLength long, evaluated
// at the whole percentage that position reaches into it. p0 for length 0.
PointD quadPointOnPath(double position, double segmentEnd, double segmentLength, PointD p0,
                       PointD p1, PointD p2);
PointD cubicPointOnPath(double position, double segmentEnd, double segmentLength, PointD p0,
                        PointD p1, PointD p2, PointD p3);

}  // namespace vqb

#endif
