"""The suite runs against the built library that VORLANQB_LIBRARY names (ctest
sets it); the package is imported from the source tree beside this folder."""
import os
import sys

import numpy as np
import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE_ROOT = os.path.dirname(HERE)
REPO_ROOT = os.path.dirname(os.path.dirname(PACKAGE_ROOT))
sys.path.insert(0, PACKAGE_ROOT)

if not os.environ.get("VORLANQB_LIBRARY"):
    pytest.exit("set VORLANQB_LIBRARY to the built library (ctest does)", returncode=2)


def bits(values):
    """The bytes of values as float64: equal bits, not equal within a tolerance
    (0.0 and -0.0 differ, NaN equals the same NaN)."""
    return np.ascontiguousarray(values, dtype=np.float64).tobytes()


@pytest.fixture(scope="session")
def raw():
    import raw as raw_module
    return raw_module.load()
