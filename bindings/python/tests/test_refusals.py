"""Refusals raise vorlanqb.Refused (a ValueError) naming the function and the
cause, and the library is not left to read or write out of bounds."""
import json
import os

import pytest

import vorlanqb as vqb
from vorlanqb import _generated
from conftest import REPO_ROOT

MAX = vqb.MAX_SAMPLES
PATH = [(0, 0), (10, 0), (10, 10)]

# (call, message): each cause is the one the library's header gives for it.
CASES = [
    (lambda: vqb.plot_straight(-1, 0, 0, 1, 1), "plot_straight refused: count is negative"),
    (lambda: vqb.plot_quad(MAX + 1, 0, 0, 1, 1, 2, 2),
     "plot_quad refused: count is above VQB_MAX_SAMPLES (2^29 - 1)"),
    (lambda: vqb.plot_cubic(3, 0, 0, 1, 1, 2, 2, 3, 3, profile=4),
     "plot_cubic refused: profile is above 3"),
    (lambda: vqb.plot_ellipse(-5, 10, 10, 0, 90, 7), "plot_ellipse refused: count is negative"),
    (lambda: vqb.plot_list(PATH, -1), "plot_list refused: count is negative"),
    (lambda: vqb.plot_quads(PATH, 3, 9), "plot_quads refused: profile is above 3"),
    (lambda: vqb.plot_curves(PATH, MAX + 1),
     "plot_curves refused: count is above VQB_MAX_SAMPLES (2^29 - 1)"),
    (lambda: vqb.plot_straight_points(0, 0, 9, 9, -2, accelerate=True),
     "plot_straight_points refused: an accelerated walk with count below -1"),
    (lambda: vqb.plot_straight_points(0, 0, 9, 9, MAX, True),
     "plot_straight_points refused: an accelerated walk with count + 1 above VQB_MAX_SAMPLES"),
    (lambda: vqb.plot_quad_points(0, 0, 5, 5, 9, 9, -1, True),
     "plot_quad_points refused: an accelerated walk with a negative count"),
    (lambda: vqb.plot_cubic_points(0, 0, 1, 1, 5, 5, 9, 9, MAX + 1, True),
     "plot_cubic_points refused: an accelerated walk with count above VQB_MAX_SAMPLES"),
    (lambda: vqb.plot_ellipse_points(10, 10, 0, -1, True, False, 0, 90),
     "plot_ellipse_points refused: an accelerated walk with a negative count"),
    (lambda: vqb.plot_rectangle_points(200, 100, 0, 0, 360), "plot_rectangle_points refused: step is below 1"),
    (lambda: vqb.get_poly_points(0, 0, 2, 0, 100), "get_poly_points refused: fewer than 3 corners"),
    (lambda: vqb.get_star_points(0, 0, -5, 0, 40, 100), "get_star_points refused: fewer than 3 corners"),
    (lambda: vqb.get_gear_points(0, 0, 1, 0, 50, 100, 4, 0), "get_gear_points refused: fewer than 3 corners"),
    (lambda: vqb.get_burst_points(0, 0, 0, 0, 50, 100), "get_burst_points refused: fewer than 3 corners"),
    (lambda: vqb.get_round_rect_points(0, 0, 9, 100), "get_round_rect_points refused: width is below 10"),
    (lambda: vqb.get_round_rect_points(0, 0, 100, -3), "get_round_rect_points refused: height is below 10"),
    # The binding's own refusals: the library would read or write out of bounds.
    (lambda: vqb.get_quad_points([(0, 0), (3, 4), (6, 0)], last_index=3),
     "get_quad_points refused: chain holds 3 points but vqbQuadChainReads(lastIndex) reads 5"),
    (lambda: vqb.get_quad_points([(0, 0), (3, 4), (6, 0), (9, 9)]),
     "get_quad_points refused: chain holds 4 points but vqbQuadChainReads(lastIndex) reads 5"),
    (lambda: vqb.plot_straight(2, 0, 0, 1, 1, biases=[1, 2, 3]),
     "plot_straight refused: 3 biases for 2 points"),
    (lambda: vqb.plot_list(PATH, 0, biases=[0]), "plot_list refused: 1 biases for 0 points"),
]


@pytest.mark.parametrize("call,message", CASES, ids=[c[1] for c in CASES])
def test_refused_with_its_cause(call, message):
    with pytest.raises(vqb.Refused) as e:
        call()
    assert str(e.value) == message
    assert isinstance(e.value, ValueError)
    assert e.value.function == message.split(" refused")[0]


def test_accepted_edges_are_not_refused():
    # The largest counts a rule accepts and the values just inside each limit.
    assert vqb.plot_straight_points(0, 0, 9, 9, -1, True).shape == (0, 2)
    assert vqb.plot_quad_points(0, 0, 5, 5, 9, 9, 0, True).shape == (0, 2)
    assert vqb.plot_straight(3, 0, 0, 9, 9, -7).shape == (3, 2)  # below 1 is uniform
    assert vqb.plot_straight(3, 0, 0, 9, 9, 3).shape == (3, 2)
    assert vqb.get_round_rect_points(0, 0, 10, 10).shape == (17, 2)
    assert vqb.get_poly_points(0, 0, 3, 0, 10).shape == (4, 2)
    assert vqb.plot_list(PATH, 2, biases=[]).shape == (2, 2)


def test_partial_result_kept_on_capacity_refusal():
    chain = [(0, 0), (3, 4), (6, 0)]
    with pytest.raises(vqb.Refused) as e:
        vqb.get_quad_points(chain, capacity=9)
    assert str(e.value) == ("get_quad_points refused: "
                            "capacity points are written and one more is due")
    whole = vqb.get_quad_points(chain, capacity=10)
    assert e.value.partial.shape == (9, 2)
    assert e.value.partial.tobytes() == whole[:9].tobytes()
    assert vqb.get_quad_points(chain, capacity=1000).shape == (10, 2)


class _Zero:
    """Stands in for the library: every export returns 0."""

    def __getattr__(self, name):
        return lambda *args: 0


def _description():
    with open(os.path.join(REPO_ROOT, "api", "vorlanqb.api.json"), encoding="utf-8") as f:
        return {fn["name"]: fn for fn in json.load(f)["functions"]}


# One accepted call of every export with a boolean result.
ACCEPTED = {
    "plotStraight": lambda: vqb.plot_straight(2, 0, 0, 1, 1),
    "plotQuad": lambda: vqb.plot_quad(2, 0, 0, 1, 1, 2, 2),
    "plotCubic": lambda: vqb.plot_cubic(2, 0, 0, 1, 1, 2, 2, 3, 3),
    "plotEllipse": lambda: vqb.plot_ellipse(2, 10, 10, 0, 90),
    "plotList": lambda: vqb.plot_list(PATH, 2),
    "plotQuads": lambda: vqb.plot_quads(PATH, 2),
    "plotCurves": lambda: vqb.plot_curves(PATH + [(0, 0)], 2),
    "getQuadPoints": lambda: vqb.get_quad_points([(0, 0), (3, 4), (6, 0)]),
    "plotStraightPoints": lambda: vqb.plot_straight_points(0, 0, 9, 9, 4, True),
    "plotQuadPoints": lambda: vqb.plot_quad_points(0, 0, 5, 5, 9, 9, 4, True),
    "plotCubicPoints": lambda: vqb.plot_cubic_points(0, 0, 1, 1, 5, 5, 9, 9, 4, True),
    "plotEllipsePoints": lambda: vqb.plot_ellipse_points(10, 10, 0, 4, True, False, 0, 90),
    "plotRectanglePoints": lambda: vqb.plot_rectangle_points(20, 10, 90, 0, 360),
    "getPolyPoints": lambda: vqb.get_poly_points(0, 0, 3, 0, 10),
    "getStarPoints": lambda: vqb.get_star_points(0, 0, 3, 0, 5, 10),
    "getGearPoints": lambda: vqb.get_gear_points(0, 0, 3, 0, 5, 10, 3, 0),
    "getBurstPoints": lambda: vqb.get_burst_points(0, 0, 3, 0, 5, 10),
    "getRoundRectPoints": lambda: vqb.get_round_rect_points(0, 0, 10, 10),
}


def test_every_boolean_export_has_an_accepted_case():
    bools = {n for n, fn in _description().items() if fn["result"] == "bool"}
    assert set(ACCEPTED) == bools


@pytest.mark.parametrize("name", sorted(ACCEPTED))
def test_zero_for_no_argument_rule_gives_the_described_cause(name, monkeypatch):
    # A 0 the argument rules do not foresee (no scratch memory): the message is
    # the description's `otherwise` text, or says the library returned 0.
    ACCEPTED[name]()
    monkeypatch.setattr(_generated, "_f_" + name, getattr(_Zero(), name))
    with pytest.raises(vqb.Refused) as e:
        ACCEPTED[name]()
    cause = _description()[name]["refusals"].get("otherwise", "the library returned 0")
    assert e.value.cause == cause
