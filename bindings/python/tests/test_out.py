"""out=: every export that fills an array writes into a caller's array in
place, with the same bits as into a new one, and refuses arrays it cannot
write safely. Also the defaults every export shares and the bias checks."""
import inspect
import json
import os

import numpy as np
import pytest

import vorlanqb as vqb
from conftest import REPO_ROOT, bits

CHAIN = [(0, 0), (3, 4), (6, 0), (9, 9), (12, 0)]
PATH = [(0, 0), (10, 0), (10, 10), (20, 30)]

# One accepted call of every export that fills an array, with its keywords.
FILLING = {
    "plotStraight": (vqb.plot_straight, (6, 0, 0, 100, 200, 2), {"biases": [0, 50]}),
    "plotQuad": (vqb.plot_quad, (6, 0, 0, 50, 90, 100, 0, 1), {"biases": [10]}),
    "plotCubic": (vqb.plot_cubic, (6, 0, 0, 10, 90, 90, 90, 100, 0, 3), {}),
    "plotEllipse": (vqb.plot_ellipse, (6, 40, 20, 10, 300, 2), {"biases": [0, 0, 75]}),
    "plotList": (vqb.plot_list, (PATH, 7, 1), {"biases": [5]}),
    "plotQuads": (vqb.plot_quads, (PATH + [(0, 0)], 7), {}),
    "plotCurves": (vqb.plot_curves, (PATH, 7, 2), {}),
    "getQuadPoints": (vqb.get_quad_points, (CHAIN,), {}),
    "plotStraightPoints": (vqb.plot_straight_points, (0, 0, 90, 45, 6, True, True, True), {}),
    "plotQuadPoints": (vqb.plot_quad_points, (0, 0, 50, 90, 100, 0, 6), {"biases": [0, 50]}),
    "plotCubicPoints": (vqb.plot_cubic_points, (0, 0, 1, 90, 90, 90, 100, 0, 6, True), {}),
    "plotEllipsePoints": (vqb.plot_ellipse_points, (40, 20, 30, 6), {"step_angle": 12.5}),
    "plotRectanglePoints": (vqb.plot_rectangle_points, (40, 20, 45, 0, 300, True), {}),
    "getPolyPoints": (vqb.get_poly_points, (0, 0, 5, 10, 100), {}),
    "getStarPoints": (vqb.get_star_points, (0, 0, 5, 10, 40, 100), {}),
    "getGearPoints": (vqb.get_gear_points, (0, 0, 4, 0, 50, 100, 4, 0), {}),
    "getBurstPoints": (vqb.get_burst_points, (0, 0, 4, 0, 50, 100), {}),
    "getRoundRectPoints": (vqb.get_round_rect_points, (5, 5, 60, 40), {}),
    "getPointsStar": (vqb.get_points_star, (9,), {}),
}


def _api():
    with open(os.path.join(REPO_ROOT, "api", "vorlanqb.api.json"), encoding="utf-8") as f:
        return json.load(f)


def _like(fresh, rows=0):
    shape = (fresh.shape[0] + rows,) + fresh.shape[1:]
    return np.full(shape, 7.0 if fresh.dtype == np.float64 else 7, fresh.dtype)


def test_every_filling_export_is_in_the_table():
    assert set(FILLING) == {fn["name"] for fn in _api()["functions"] if fn.get("writes")}


@pytest.mark.parametrize("name", sorted(FILLING))
def test_out_gets_the_same_bits_in_place(name):
    f, args, kw = FILLING[name]
    fresh = f(*args, **kw)
    assert fresh.shape[0] > 0
    exact = _like(fresh)
    got = f(*args, out=exact, **kw)
    assert got is exact and bits(got) == bits(fresh)
    # Again into the same array (its pointer is reused): x of the slots the
    # last call wrote is not read as a bias.
    got = f(*args, out=exact, **kw)
    assert got is exact and bits(got) == bits(fresh)
    # A larger array: the first n rows are written and returned as a view, the
    # rest keeps its bytes.
    larger = _like(fresh, rows=3)
    got = f(*args, out=larger, **kw)
    assert got.base is larger and got.shape == fresh.shape and bits(got) == bits(fresh)
    assert bits(larger[fresh.shape[0]:]) == bits(_like(fresh, 3)[fresh.shape[0]:])


@pytest.mark.parametrize("name", sorted(FILLING))
def test_out_that_cannot_hold_the_points_is_refused_untouched(name):
    f, args, kw = FILLING[name]
    fresh = f(*args, **kw)
    small = _like(fresh, rows=-1)
    with pytest.raises(vqb.Refused) as e:
        f(*args, out=small, **kw)
    assert e.value.cause == "out holds %d entries, %d are due" % (small.shape[0], fresh.shape[0])
    assert bits(small) == bits(_like(fresh, -1))


@pytest.mark.parametrize("bad", [
    lambda a: a.astype(np.float32), lambda a: np.asfortranarray(a.repeat(2, 0).reshape(-1, 2)[::2]),
    lambda a: a[::-1], lambda a: a.tolist(), lambda a: a.reshape(-1), lambda a: _read_only(a),
], ids=["float32", "strided", "reversed", "list", "flat", "read-only"])
def test_out_of_the_wrong_kind_is_a_type_error(bad):
    fresh = vqb.get_poly_points(0, 0, 5, 10, 100)
    with pytest.raises(TypeError, match="get_poly_points: out must be"):
        vqb.get_poly_points(0, 0, 5, 10, 100, out=bad(np.zeros((8, 2))))
    with pytest.raises(TypeError, match="get_points_star: out must be"):
        vqb.get_points_star(4, out=np.zeros((4, 2), np.int32))
    assert bits(vqb.get_poly_points(0, 0, 5, 10, 100)) == bits(fresh)


def _read_only(a):
    a.flags.writeable = False
    return a


def test_refusal_with_out_names_the_rule_cause_first():
    # corners 2 refuses: the rule's cause, not the size of out.
    with pytest.raises(vqb.Refused, match="fewer than 3 corners"):
        vqb.get_poly_points(0, 0, 2, 0, 10, out=np.zeros((0, 2)))
    with pytest.raises(vqb.Refused, match="count is negative"):
        vqb.plot_straight(-1, 0, 0, 1, 1, biases=[1, 2], out=np.zeros((0, 2)))


def test_two_arrays_alternating():
    a, b = np.zeros((5, 2)), np.zeros((5, 2))
    for r in (10, 20, 30):
        vqb.get_poly_points(0, 0, 4, 0, r, out=a)
        vqb.get_poly_points(0, 0, 4, 0, 2 * r, out=b)
        assert bits(a * 2) == bits(b)


@pytest.mark.parametrize("biases", [[None, 50], [0, None], ["1"], [1j], [object()]],
                         ids=["None first", "None second", "string", "complex", "object"])
def test_biases_that_are_not_numbers_are_refused(biases):
    with pytest.raises(TypeError, match="biases must be"):
        vqb.plot_straight(4, 0, 0, 100, 200, biases=biases)
    with pytest.raises(TypeError, match="biases must be"):
        vqb.plot_straight(4, 0, 0, 100, 200, biases=biases, out=np.zeros((4, 2)))


def test_empty_and_integer_biases():
    plain = vqb.plot_straight(4, 0, 0, 100, 200)
    assert bits(vqb.plot_straight(4, 0, 0, 100, 200, biases=[])) == bits(plain)
    assert bits(vqb.plot_straight(4, 0, 0, 100, 200, biases=np.array([0, 50], np.int8))) == \
        bits(vqb.plot_straight(4, 0, 0, 100, 200, biases=[0.0, 50.0]))


def test_flags_and_profile_take_the_same_defaults_everywhere():
    api = _api()
    for fn in api["functions"]:
        sig = inspect.signature(getattr(vqb, _snake(fn["name"])))
        for p in fn["params"]:
            name = _snake(p["name"])
            if p.get("flag"):
                assert sig.parameters[name].default is False, (fn["name"], name)
            elif p.get("enum"):
                assert sig.parameters[name].default == vqb.Profile.UNIFORM, (fn["name"], name)


def test_optional_parameters_take_the_description_defaults():
    # Left out, step_angle and sweep are 0 (what a C host passes for nothing),
    # the flags false, hub_count and hub_radius 0: the same bits as passing them.
    assert bits(vqb.plot_ellipse_points(40, 20, 30, 6, step_angle=12.5)) == \
        bits(vqb.plot_ellipse_points(40, 20, 30, 6, False, False, 12.5, 0))
    assert bits(vqb.plot_ellipse_points(40, 20, 30, 6, accelerate=True, sweep=90)) == \
        bits(vqb.plot_ellipse_points(40, 20, 30, 6, True, False, 0, 90))
    assert bits(vqb.plot_ellipse_points(40, 20, 30, 6)) == \
        bits(vqb.plot_ellipse_points(40, 20, 30, 6, False, False, 0.0, 0))
    assert bits(vqb.get_gear_points(0, 0, 4, 0, 50, 100)) == bits(vqb.get_gear_points(0, 0, 4, 0, 50, 100, 0, 0))


def test_defaults_are_the_description_s():
    for fn in _api()["functions"]:
        sig = inspect.signature(getattr(vqb, _snake(fn["name"])))
        for p in fn["params"]:
            name = _snake(p["name"])
            if name not in sig.parameters:
                continue
            default = sig.parameters[name].default
            if not p.get("optional"):
                assert default is inspect.Parameter.empty, (fn["name"], name)
            elif isinstance(p["default"], str):
                assert default is None, (fn["name"], name)  # computed in the call
            else:
                assert default == p["default"] and type(default) is not str, (fn["name"], name)


def _snake(name):
    import generate
    return generate.snake(name)


@pytest.mark.parametrize("f", [vqb.plot_list, vqb.plot_quads, vqb.plot_curves])
def test_out_may_be_the_path_itself(f):
    # As the C export allows path and slots to be one array: the result is as
    # if the path had been copied first (the binding zeroes the slots before).
    path = np.array([(0, 0), (10, 0), (10, 10), (30, 40), (0, 5), (7, 7), (1, 2)], np.float64)
    want = f(path.copy(), 7, 2, biases=[5, 0, -20])
    got = f(path, 7, 2, biases=[5, 0, -20], out=path)
    assert got is path and bits(got) == bits(want)
    path2 = np.array([(0, 0), (10, 0), (10, 10), (30, 40), (0, 5), (7, 7), (1, 2)], np.float64)
    got = f(path2[:5], 3, out=path2[2:])
    assert bits(got) == bits(f(np.array([(0, 0), (10, 0), (10, 10), (30, 40), (0, 5)]), 3))
