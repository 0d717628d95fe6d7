"""Where the suite's vorlanqb comes from:

- by default (ctest), the package in the source tree beside this folder,
  over the built library that VORLANQB_LIBRARY names;
- with VORLANQB_TEST_INSTALLED=1 (.ci/python.sh), the vorlanqb that a plain
  `import` finds, an installed wheel, over the library inside it:
  VORLANQB_LIBRARY must then be unset, and the package must not be this
  tree's. The reference caller (raw.py) then opens that same library."""
import os
import sys

import numpy as np
import pytest

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE_ROOT = os.path.dirname(HERE)
REPO_ROOT = os.path.dirname(os.path.dirname(PACKAGE_ROOT))
INSTALLED = os.environ.get("VORLANQB_TEST_INSTALLED") == "1"

if INSTALLED:
    if os.environ.get("VORLANQB_LIBRARY"):
        pytest.exit("VORLANQB_TEST_INSTALLED=1 tests the library inside the installed package: "
                    "unset VORLANQB_LIBRARY", returncode=2)
    import vorlanqb
    where = os.path.dirname(os.path.abspath(vorlanqb.__file__))
    if where.startswith(PACKAGE_ROOT + os.sep):
        pytest.exit("vorlanqb was imported from the source tree (%s), not an installed copy" % where,
                    returncode=2)
    if os.path.dirname(os.path.abspath(vorlanqb.LIBRARY_PATH)) != where:
        pytest.exit("the installed vorlanqb loaded %s, not the library inside it" % vorlanqb.LIBRARY_PATH,
                    returncode=2)
    os.environ["VORLANQB_LIBRARY"] = vorlanqb.LIBRARY_PATH
    sys.path.append(PACKAGE_ROOT)  # generate.py and the wheel tools, after the installed package
else:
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
