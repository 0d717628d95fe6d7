"""What every generated wrapper shares: the error type, the point record and
the conversions of Python arguments into what the library reads."""
import operator
import typing

import numpy as np

_INT32_MIN, _INT32_MAX = -2147483648, 2147483647


class Refused(ValueError):
    """A call the library refuses, or that the binding refuses because the
    library would read or write out of bounds. The message names the function
    and the cause; `function` and `cause` hold them apart. getQuadPoints'
    refusal keeps the points written up to then in `partial`."""

    def __init__(self, function, cause, partial=None):
        super().__init__("%s refused: %s" % (function, cause))
        self.function = function
        self.cause = cause
        self.partial = partial


class Point(typing.NamedTuple):
    """One point (x grows to the right, y downward); what PointD results become."""
    x: float
    y: float


# What a PointD argument may be: any pair of real numbers.
PointLike = typing.Union[Point, typing.Tuple[float, float], typing.Sequence[float], np.ndarray]


def int32(function, name, value):
    """value as a Python int in the 32-bit range: TypeError for a non-integer
    (a float is never truncated silently), OverflowError beyond the range."""
    if type(value) is not int:
        try:
            value = operator.index(value)
        except TypeError:
            raise TypeError("%s: %s must be an integer, not %r (%s)"
                            % (function, name, value, type(value).__name__)) from None
    if not _INT32_MIN <= value <= _INT32_MAX:
        raise OverflowError("%s: %s = %d does not fit a 32-bit int" % (function, name, value))
    return value


def point(function, name, value):
    """A PointD argument: any pair of real numbers (a tuple, a Point, a
    sequence, a numpy array of 2)."""
    if type(value) is tuple and len(value) == 2:
        return value
    try:
        x, y = value
        return (float(x), float(y))
    except (TypeError, ValueError):
        raise TypeError("%s: %s must be a pair of numbers (x, y), not %r"
                        % (function, name, value)) from None


def points(function, name, value, dtype):
    """An input array of points as a C-ordered (n, 2) array of dtype (float64
    for PointD, int32 for PointI), converted when it is not one already. Ints
    become int32 only when they fit; floats never become ints."""
    if type(value) is np.ndarray and value.dtype == dtype and value.flags.c_contiguous \
            and value.ndim == 2 and value.shape[1] == 2:
        return value
    try:
        arr = np.asarray(value)
    except (TypeError, ValueError):
        arr = None
    if arr is not None and arr.size == 0 and arr.dtype.kind in "iubf":
        return np.zeros((0, 2), dtype)  # [] is an array of float64: no points of either kind
    if arr is None or arr.dtype.kind not in ("iub" if dtype == np.int32 else "iubf"):
        kind = "integers" if dtype == np.int32 else "real numbers"
        got = "an array of %s" % arr.dtype if arr is not None else type(value).__name__
        raise TypeError("%s: %s must be an (n, 2) array of %s, not %s"
                        % (function, name, kind, got))
    if arr.ndim != 2 or arr.shape[1] != 2:
        raise TypeError("%s: %s must have the shape (n, 2), not %s"
                        % (function, name, arr.shape))
    if dtype == np.int32 and arr.dtype.kind in "iu" and arr.dtype.itemsize >= 4:
        lo, hi = arr.min(), arr.max()
        if lo < _INT32_MIN or hi > _INT32_MAX:
            raise OverflowError("%s: %s holds %d, which does not fit a 32-bit int"
                                % (function, name, lo if lo < _INT32_MIN else hi))
    return np.ascontiguousarray(arr, dtype=dtype)


def _biases(function, count, biases):
    """biases as a 1-D float64 array of at most count numbers: a TypeError for
    anything that is not a number (None is not read as NaN), Refused for more
    biases than points."""
    try:
        b = np.asarray(biases)
    except (TypeError, ValueError):
        b = None
    if b is None or b.dtype.kind not in "iubf" or (b.size == 0 and b.dtype.kind not in "f"
                                                   and not isinstance(biases, (list, tuple))):
        raise TypeError("%s: biases must be a sequence of real numbers, not %r"
                        % (function, biases)) from None
    if b.ndim != 1:
        raise TypeError("%s: biases must be one-dimensional, not of shape %s" % (function, b.shape))
    if b.shape[0] > count:
        raise Refused(function, "%d biases for %d points" % (b.shape[0], count))
    return b


def slots(function, count, biases):
    """count new zeroed slots, x of slot i set to biases[i] when given (fewer
    biases than slots leave the rest 0)."""
    out = np.zeros((count, 2))
    if biases is not None:
        b = _biases(function, count, biases)
        out[:b.shape[0], 0] = b
    return out


def set_biases(function, out, count, biases):
    """The first count slots of a caller's array zeroed, then x of slot i set
    to biases[i] when given: its last points are never read as biases."""
    if biases is not None:
        b = _biases(function, count, biases)
        out[:count] = 0.0
        out[:b.shape[0], 0] = b
    else:
        out[:count] = 0.0


def bind_out(function, out, array_type, dtype, width):
    """(out, its pointer, its rows) for a caller's out array, once checked: a
    C-contiguous, writable numpy array of dtype, of shape (m, 2) (width 2) or
    (m,). The pointer holds the array's buffer, so the array cannot be
    resized while the binding keeps it."""
    from ._generated import _ffi
    shape = "(m, 2)" if width == 2 else "(m,)"
    if not isinstance(out, np.ndarray) or out.dtype != dtype or \
            (out.ndim, out.shape[-1:]) != ((2, (2,)) if width == 2 else (1, out.shape[-1:])):
        raise TypeError("%s: out must be a %s numpy array of %s, not %s"
                        % (function, shape, np.dtype(dtype).name,
                           "%s of %s" % (out.shape, out.dtype) if isinstance(out, np.ndarray)
                           else type(out).__name__))
    if not out.flags.c_contiguous or not out.flags.writeable:
        raise TypeError("%s: out must be C-contiguous and writable" % function)
    return (out, _ffi.from_buffer(array_type, out, require_writable=True), out.shape[0])


def explain(function, names, values, kinds):
    """Called when the FFI rejected an argument: raises the error naming it."""
    for name, value, kind in zip(names, values, kinds):
        if kind == "int":
            int32(function, name, value)
        elif kind == "real":
            if isinstance(value, (str, bytes)) or not hasattr(value, "__float__"):
                raise TypeError("%s: %s must be a real number, not %r (%s)"
                                % (function, name, value, type(value).__name__))
            float(value)
        elif kind == "point":
            point(function, name, value)
    raise TypeError("%s: an argument has the wrong type" % function)
