"""VorlanqB for Python: point lists for drawing and animation.

Every export of the library is a function here with a snake_case name
(plotStraight is plot_straight). Arguments are keywords or positions in the C
order with the ignored parameters left out; outputs are sized by the
library's counting rules and returned as the numpy arrays the library wrote
((n, 2) float64 points, int32 indices); sampler slots are zeroed or take the
biases you pass; input arrays are converted to C-ordered float64 (PointD) or
int32 (PointI) once. A refused call raises Refused (a ValueError) naming the
cause. See README.md beside this file for how the library file is found.
"""
from ._generated import *  # noqa: F401,F403
from ._generated import VERSION, __all__ as _generated_names
from ._loader import ENV_VAR, LibraryNotFound

__all__ = list(_generated_names) + ["ENV_VAR", "LibraryNotFound"]
__version__ = VERSION
