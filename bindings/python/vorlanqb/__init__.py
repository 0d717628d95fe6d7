"""VorlanqB for Python: point lists for drawing and animation.

Every export of the library is a function here with a snake_case name
(plotStraight is plot_straight). Arguments are keywords or positions in the C
order with the ignored parameters left out; outputs are sized by the
library's counting rules and returned as the numpy arrays the library wrote
((n, 2) float64 points, int32 indices), or written into a caller's array
given as out=; sampler slots are zeroed or take the biases you pass; input
arrays are converted to C-ordered float64 (PointD) or int32 (PointI) once. A
refused call raises Refused (a ValueError) naming the cause. The library
file is the one VORLANQB_LIBRARY names, else the copy inside this package,
else the system loader's; LIBRARY_PATH says which was loaded.
"""
import os as _os

from ._loader import ENV_VAR, LibraryNotFound

try:
    from ._generated import *  # noqa: F401,F403
except LibraryNotFound as _e:
    _here = _os.path.dirname(_os.path.abspath(__file__))
    if not _os.path.exists(_os.path.join(_here, "..", "generate.py")):
        raise
    # This is the source tree (bindings/python/vorlanqb), which holds no
    # library: said plainly, since it shadows any installed vorlanqb for a
    # script run from bindings/python/.
    raise LibraryNotFound(
        "%s\nThis vorlanqb is the source tree at %s, found first because the script runs "
        "from bindings/python/ (it hides any installed vorlanqb). Run from another directory "
        "to use the installed package, or set %s to a built library (cmake --workflow "
        "--preset test builds build/dev/src/libVorlanqB.so.1)." % (_e, _here, ENV_VAR)) from None
from ._generated import VERSION, __all__ as _generated_names

__all__ = list(_generated_names) + ["ENV_VAR", "LibraryNotFound"]
__version__ = VERSION
