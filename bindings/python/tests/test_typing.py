"""mypy reads the package's types (the py.typed marker and the generated
annotations): right calls pass, wrong ones are reported. Skipped without mypy
(Debian: python3-mypy)."""
import importlib.util
import os
import site
import subprocess
import sys
import textwrap

import pytest

import vorlanqb

pytestmark = pytest.mark.skipif(importlib.util.find_spec("mypy") is None, reason="no mypy")

GOOD = """
    from typing import Optional
    import numpy as np
    from numpy.typing import NDArray
    import vorlanqb as vqb

    line: NDArray[np.float64] = vqb.plot_straight(4, 0, 0, 100, 200, vqb.Profile.SLOW_MIDDLE, biases=[0, 50])
    ring = np.zeros((5, 2))
    same: NDArray[np.float64] = vqb.get_poly_points(0, 0, 4, 0, 100, out=ring)
    walk = vqb.plot_ellipse_points(40, 20, 30, 6, step_angle=12.5)
    p: vqb.Point = vqb.get_q_point(1.0, 2.0, 3.0, (0, 0), (1, 1), (2, 2))
    x: float = p.x + vqb.get_com1_quad((0, 0), (3, 4), (3, 0))
    n: int = vqb.calc_quad_points([(0, 0), (3, 4), (6, 0)]) + vqb.vqb_gear_point_count(4, 4)
    cause: Optional[str] = vqb.vqb_corners_refusal(2)
    idx: NDArray[np.int32] = vqb.get_points_star(4)
    try:
        vqb.get_poly_points(0, 0, 2, 0, 100)
    except vqb.Refused as e:
        print(e.cause)
"""

BAD = {  # a wrong call -> what mypy says about it
    "vqb.get_poly_points(0, 0, '4', 0, 100)": 'Argument 3 to "get_poly_points" has incompatible type "str"',
    "vqb.plot_straight(4, 0, 0, 1, 1, bias=[1])": 'Unexpected keyword argument "bias"',
    "s: str = vqb.calc_burst_points(3, 1, 2)": 'Incompatible types in assignment (expression has type "int"',
    "q: int = vqb.get_q_point(1.0, 2.0, 3.0, (0, 0), (1, 1), (2, 2))": 'expression has type "Point"',
    "vqb.get_gear_points(0, 0, 4, 0, 50)": 'Missing positional argument "outer_radius"',
    "vqb.get_poly_points(0, 0, 4, 0, 100, out=[(0, 0)] * 5)": 'Argument "out" to "get_poly_points" has incompatible type',
}


def _mypy(tmp_path, code):
    f = tmp_path / "use.py"
    f.write_text(textwrap.dedent(code))
    env = dict(os.environ)
    parent = os.path.dirname(os.path.dirname(os.path.abspath(vorlanqb.__file__)))
    if parent not in site.getsitepackages():
        # The source tree, or a --target folder: mypy looks there as the
        # interpreter does. In site-packages it finds the package by itself,
        # and reads its types only because of py.typed.
        env["MYPYPATH"] = parent
    return subprocess.run([sys.executable, "-m", "mypy", "--no-incremental", "--follow-imports=silent",
                           "--python-executable", sys.executable, "--cache-dir", str(tmp_path / "c"),
                           "--no-error-summary", "--show-error-codes", str(f)],
                          capture_output=True, text=True, env=env, cwd=str(tmp_path))


def test_right_calls_type_check(tmp_path):
    out = _mypy(tmp_path, GOOD)
    assert out.returncode == 0, out.stdout + out.stderr


def test_wrong_calls_are_reported(tmp_path):
    code = "import vorlanqb as vqb\n" + "".join("%s\n" % line for line in BAD)
    out = _mypy(tmp_path, code)
    assert out.returncode == 1, out.stdout + out.stderr
    lines = out.stdout.splitlines()
    for i, (call, said) in enumerate(BAD.items()):
        here = [l for l in lines if l.startswith("use.py:%d:" % (i + 2))]
        assert any(said in l for l in here), (call, here)
