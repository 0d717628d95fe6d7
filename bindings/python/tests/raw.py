"""The library called directly through ctypes, written from include/vorlanqb.h
by hand and independent of the binding (no description, no generated code):
the reference the binding's results are compared with bit for bit."""
import ctypes as C
import os


class PointD(C.Structure):
    _fields_ = [("x", C.c_double), ("y", C.c_double)]


class PointI(C.Structure):
    _fields_ = [("x", C.c_int32), ("y", C.c_int32)]


i32, f64, f32, u8 = C.c_int32, C.c_double, C.c_float, C.c_uint8
PD, PI, PINT = C.POINTER(PointD), C.POINTER(PointI), C.POINTER(C.c_int32)

# name: (result, parameter types), as declared in the header.
SIGNATURES = {
    "plotStraight": (u8, [PD] + [i32] * 7),
    "plotQuad": (u8, [PD] + [i32] * 9),
    "plotCubic": (u8, [PD] + [i32] * 11),
    "plotEllipse": (u8, [PD] + [i32] * 8),
    "getCom1Quad": (f64, [PointD] * 3),
    "getCom1Cubic": (f64, [PointD] * 4),
    "getQPoint": (PointD, [f64] * 3 + [PointD] * 3),
    "getCPoint": (PointD, [f64] * 3 + [PointD] * 4),
    "plotList": (u8, [PD, i32, PD] + [i32] * 7),
    "plotQuads": (u8, [PD, i32, PD] + [i32] * 9),
    "plotCurves": (u8, [PD, i32, PD] + [i32] * 11),
    "getQuadPoints": (u8, [PD, i32, PI, i32]),
    "calcQuadPoints": (i32, [PI, i32]),
    "plotStraightPoints": (u8, [PD] + [i32] * 9),
    "plotQuadPoints": (u8, [PD] + [i32] * 9),
    "plotCubicPoints": (u8, [PD] + [i32] * 11),
    "plotEllipsePoints": (u8, [PD] + [i32] * 9 + [f32, i32]),
    "plotRectanglePoints": (u8, [PD] + [i32] * 11),
    "getPolyPoints": (u8, [PD] + [i32] * 5),
    "getStarPoints": (u8, [PD] + [i32] * 6),
    "getGearPoints": (u8, [PD] + [i32] * 8),
    "getBurstPoints": (u8, [PD] + [i32] * 6),
    "calcBurstPoints": (i32, [i32] * 3),
    "getRoundRectPoints": (u8, [PD] + [i32] * 5),
    "getPointsStar": (i32, [PINT, i32]),
    "reorientLast": (i32, [i32]),
}


def load():
    lib = C.CDLL(os.environ["VORLANQB_LIBRARY"])
    for name, (res, args) in SIGNATURES.items():
        f = getattr(lib, name)
        f.restype, f.argtypes = res, args
    return lib


def points(xy):
    arr = (PointD * len(xy))()
    for i, (x, y) in enumerate(xy):
        arr[i].x, arr[i].y = x, y
    return arr


def int_points(xy):
    arr = (PointI * len(xy))()
    for i, (x, y) in enumerate(xy):
        arr[i].x, arr[i].y = x, y
    return arr
