"""Every export against its worked cases. Figures given in full are compared
bit for bit; figures printed to a few decimals are compared at those decimals."""
import math

import numpy as np
import pytest

import vorlanqb as vqb
from conftest import bits

P = vqb.Profile

# (call, want, decimals or None for bits, what a wrong binding or library does)
FULL = None
CASES = [
    (lambda: vqb.plot_straight(4, 0, 0, 100, 200),
     [(0, 0), (25, 50), (50, 100), (75, 150)], FULL, "the end point produced, or slots not zeroed"),
    (lambda: vqb.plot_straight(4, 0, 0, 100, 200, biases=[0, 50]),
     [(0, 0), (62.5, 125), (50, 100), (75, 150)], FULL, "bias not stored in x of its own slot"),
    (lambda: vqb.plot_straight(count=4, start_x=0, start_y=0, end_x=100, end_y=200,
                               profile=P.UNIFORM),
     [(0, 0), (25, 50), (50, 100), (75, 150)], FULL, "keywords bound to the wrong parameters"),
    (lambda: vqb.plot_quad(3, 0, 0, 50, 100, 100, 0),
     [(0, 0), (33, 44.22), (66, 44.88)], 10, "positions not truncated to whole percentages"),
    (lambda: vqb.plot_quad(6, 0, 0, 50, 100, 100, 0, biases=[0, 100])[1:2],
     [(99, 1.98)], 10, "bias 100 reaching 100 percent (99.99999999999999 truncates to 99)"),
    (lambda: vqb.plot_cubic(4, 0, 0, 0, 100, 100, 100, 100, 0),
     [(0, 0), (15.625, 56.25), (50, 75), (84.375, 56.25)], FULL, "a parameter out of place"),
    (lambda: vqb.plot_ellipse(4, 100, 50, 0, 360),
     [(200, 50), (100, 0), (0, 50), (99, 100)], FULL, "rounding instead of flooring at 270"),
    (lambda: vqb.plot_ellipse(4, 100, 50, 270, 90, P.UNIFORM),
     [(99, 100), (170, 86), (200, 51), (170, 15)], FULL, "angles reduced modulo 360"),
    (lambda: vqb.plot_list([(0, 0), (10, 0), (10, 10)], 4),
     [(0, 0), (5, 0), (10, 0), (9.999999999999998, 5)], FULL, "path count or slots misplaced"),
    (lambda: vqb.plot_list([(0, 0), (100, 0), (100, 100)], 2, biases=[100, 100]),
     [(99.99999999999999, 100)] * 2, FULL, "biases not passed to the path sampler"),
    (lambda: vqb.plot_list([(0, 0), (10, 0)], 2, biases=[0, -200]),
     [(0, 0), (-5, 0)], FULL, "a negative bias clamped"),
    (lambda: vqb.plot_quads([(0, 0), (60, 0), (60, 80), (120, 80), (120, 160)], 4),
     [(0, 0), (45, 20), (60, 80), (105, 100)], FULL, "quadratic segments misread"),
    (lambda: vqb.plot_quads([(0, 0), (60, 0), (60, 80), (120, 80), (120, 160)], 2,
                            biases=[100, 100]),
     [(120, 160)] * 2, FULL, "biases not passed to the chain sampler"),
    (lambda: vqb.plot_curves([(0, 0), (0, 80), (60, 80), (60, 0)], 4),
     [(0, 0), (9.375, 45), (30, 60), (50.625, 45)], FULL, "cubic segments misread"),
    (lambda: vqb.plot_curves([(0, 0), (0, 80)], 3),
     [(0, 0)] * 3, FULL, "a path with no segment not giving (0, 0)"),
    (lambda: vqb.get_quad_points([(0, 0), (3, 4), (6, 0)])[5:6],
     [(3, 2)], 10, "last index passed as a count"),
    (lambda: vqb.get_quad_points([(0, 0), (1, 1), (2, 0)]),
     [(0, 0), (1, 0.5)], 10, "leg lengths rounded instead of truncated"),
    (lambda: vqb.get_quad_points([(0, 0), (3, 4), (6, 0), (6, 10), (0, 10)])[10:11],
     [(6, 0)], 10, "the second segment's start misplaced"),
    (lambda: vqb.plot_straight_points(0, 0, 100, 50, 4, False, True, True),
     [(0, 0), (25, 12.5), (50, 25), (75, 37.5)], FULL, "the end point written"),
    (lambda: vqb.plot_straight_points(0, 0, 100, 50, 4, True, True, True),
     [(0, 0), (10, 5), (30, 15), (60, 30)], FULL, "accelerate flag not passed"),
    (lambda: vqb.plot_straight_points(0, 0, 100, 50, 4),
     [(25, 12.5), (50, 25)], FULL, "include flags defaulting to set"),
    (lambda: vqb.plot_straight_points(3, 4, 100, 50, 1, include_first=True),
     [(3, 4)], FULL, "count 1 sized as 0"),
    (lambda: vqb.plot_quad_points(0, 0, 50, 100, 100, 0, 4),
     [(0, 0), (25, 37.5), (50, 50), (75, 37.5)], FULL, "slots not zeroed"),
    (lambda: vqb.plot_quad_points(0, 0, 50, 100, 100, 0, 4, accelerate=True),
     [(0, 0), (16, 26.88), (50, 50), (100, 0)], 10, "accelerate flag not passed"),
    (lambda: vqb.plot_cubic_points(0, 0, 0, 100, 100, 100, 100, 0, 4),
     [(0, 0), (15.625, 56.25), (50, 75), (84.375, 56.25)], FULL, "a parameter out of place"),
    (lambda: vqb.plot_ellipse_points(100, 50, 0, 5, False, False, 90, 0),
     [(200, 50), (100, 0), (0, 50), (99, 100), (200, 51)], FULL,
     "the step angle passed as a double (every point at (200, 50))"),
    (lambda: vqb.plot_ellipse_points(100, 50, 0, 5, False, True, 90.0, 0),
     [(200, 50), (100, 100), (0, 51), (99, 0), (200, 50)], FULL, "reverse flag not passed"),
    (lambda: vqb.plot_ellipse_points(100, 50, 0, 4, True, False, 0, 90),
     [(200, 50), (196, 38), (170, 15), (100, 0)], FULL, "sweep not passed"),
    (lambda: vqb.plot_rectangle_points(100, 100, 45, 0, 360, clockwise=True),
     [(0, 0), (50, 0), (100, 0), (100, 50), (100, 100), (50, 100), (0, 100), (0, 50), (0, 0)],
     10, "clockwise flag not passed"),
    (lambda: vqb.plot_rectangle_points(200, 100, 10, 350, 10, True),
     [(0, 18.8217), (0, 0), (15.7642, 0)], 4, "span not wrapped through 360"),
    (lambda: vqb.plot_rectangle_points(200, 100, 30, 0, 95, True)[4:],
     [(189.1702, 0)], 4, "the point past the end angle left out"),
    (lambda: vqb.plot_rectangle_points(200, 100, 10, -30, 0, True),
     [(-47.2925, 0), (-31.5284, 0), (-15.7642, 0), (0, 0)], 4, "negative angles refused"),
    (lambda: vqb.get_poly_points(0, 0, 4, 0, 100),
     [(100, 0), (0, -100), (-100, 0), (0, 100), (100, 0)], 9, "the closing point left out"),
    (lambda: vqb.get_star_points(0, 0, 4, 90, 40, 100),
     [(0, -100), (-28.3, -28.3), (-100, 0), (-28.3, 28.3), (0, 100), (28.3, 28.3), (100, 0),
      (28.3, -28.3), (0, -100)], 1, "radii swapped"),
    (lambda: vqb.get_gear_points(0, 0, 4, 0, 50, 100, 4, 0)[list(range(9)) + list(range(16, 22))],
     [(100, 0), (46.2, -19.1), (35.4, -35.4), (38.3, -92.4), (0, -100), (-19.1, -46.2),
      (-35.4, -35.4), (-92.4, -38.3), (-100, 0),
      (100, 0), (16, 0), (0, -16), (-16, 0), (0, 16), (16, 0)], 1, "the hub ring not sized"),
    (lambda: vqb.get_burst_points(0, 0, 4, 0, 50, 100)[[0, 1, 2, 3, 4, 5, 6, 7, 8, 16]],
     [(100, 0), (50, -20.7), (35.4, -35.4), (20.7, -50), (0, -100), (-20.7, -50),
      (-35.4, -35.4), (-50, -20.7), (-100, 0), (100, 0)], 1, "valley floors misplaced"),
    (lambda: vqb.get_round_rect_points(10, 20, 200, 100),
     [(40, 20), (180, 20), (206, 20), (210, 22), (210, 35), (210, 105), (210, 118), (206, 120),
      (180, 120), (40, 120), (14, 120), (10, 118), (10, 105), (10, 35), (10, 22), (14, 20),
      (40, 20)], FULL, "the ignored fourth parameter not passed as a placeholder"),
]


@pytest.mark.parametrize("call,want,decimals,catches", CASES, ids=[c[3] for c in CASES])
def test_worked_points(call, want, decimals, catches):
    got = call()
    assert got.dtype == np.float64 and got.flags.c_contiguous
    assert got.shape == (len(want), 2)
    if decimals is None:
        assert bits(got) == bits(want)
    else:
        assert np.round(got, decimals).tolist() == [list(map(float, p)) for p in want]


def test_point_counts_follow_the_counting_rules():
    # Whole outputs whose length alone is the worked figure.
    assert vqb.get_quad_points([(0, 0), (3, 4), (6, 0)]).shape == (10, 2)
    assert vqb.get_quad_points([(0, 0), (3, 4), (6, 0), (6, 10), (0, 10)]).shape == (26, 2)
    assert vqb.get_quad_points([(0, 0), (100, 0), (200, 0)]).shape == (200, 2)
    assert vqb.get_quad_points([(5, 5)] * 3).shape == (0, 2)
    assert vqb.get_gear_points(0, 0, 4, 0, 50, 100, 4, 0).shape == (22, 2)
    assert vqb.get_gear_points(0, 0, 4, 0, 50, 100, 2, 0).shape == (17, 2)
    assert vqb.get_gear_points(0, 0, 4, 0, 50, 100, 3, 0).shape == (21, 2)
    assert vqb.get_burst_points(0, 0, 3, 0, 50, 100).shape == (13, 2)
    rect = vqb.plot_rectangle_points(200, 100, 10, 0, 360, True)
    assert rect.shape == (37, 2)
    assert np.round(rect[[1, 5, 6, 12, 13, 18, 19, 23, 24, 30, 31, 35]], 4).tolist() == [
        [15.7642, 0], [78.8209, 0], [94.5851, 0], [189.1702, 0], [200, 5.8914], [200, 100],
        [184.2358, 100], [121.1791, 100], [105.4149, 100], [10.8298, 100], [0, 94.1086],
        [0, 18.8217]]
    ccw = vqb.plot_rectangle_points(200, 100, 10, 0, 360)
    assert np.round(ccw[[1, 6, 13, 19, 24, 31]], 4).tolist() == [
        [0, 18.8217], [10.8298, 100], [121.1791, 100], [200, 81.1783], [189.1702, 0],
        [78.8209, 0]]
    assert vqb.plot_straight(0, 0, 0, 1, 1).shape == (0, 2)


@pytest.mark.parametrize("call,want", [
    (lambda: vqb.get_com1_quad((0, 0), (3, 4), (3, 0)), 5.0),
    (lambda: vqb.get_com1_cubic((0, 0), (1, 0), (2, 0), (3, 8)), math.sqrt(73)),
    (lambda: vqb.get_com1_cubic((0, 0), (10, 0), (10, 10), (0, 10)), math.sqrt(200)),
    (lambda: vqb.get_com1_cubic((0, 10), (10, 10), (10, 0), (0, 0)), math.sqrt(200)),
    (lambda: vqb.get_com1_quad((1, 2), (1, 2), (1, 2)), 0.0),
])
def test_measures_are_doubles(call, want):
    got = call()
    assert type(got) is float and bits(got) == bits(want)


@pytest.mark.parametrize("call,want", [
    (lambda: vqb.get_q_point(5, 10, 10, (0, 0), (50, 100), (100, 0)), (50, 50)),
    (lambda: vqb.get_q_point(10.9, 100, 100, (0, 0), (50, 100), (100, 0)), (10, 18)),
    (lambda: vqb.get_q_point(30, 30, 10, (0, 0), (50, 100), (100, 0)), (100, 0)),
    (lambda: vqb.get_q_point(20, 30, 10, (1, 2), (50, 100), (100, 0)), (1, 2)),
    (lambda: vqb.get_q_point(position=7, segment_end=9, segment_length=0, p0=(3, 4),
                             p1=(5, 6), p2=(7, 8)), (3, 4)),
    (lambda: vqb.get_c_point(50, 100, 100, (0, 0), (0, 100), (100, 100), (100, 0)), (50, 75)),
    (lambda: vqb.get_c_point(25, 100, 100, np.array([0, 0]), [0, 100], (100, 100),
                             vqb.Point(100, 0)), (15.625, 56.25)),
])
def test_points_at_position(call, want):
    got = call()
    assert isinstance(got, vqb.Point) and bits(tuple(got)) == bits(want)


def test_int_results():
    chain = [(0, 0), (3, 4), (6, 0)]
    assert vqb.calc_quad_points(chain) == 10
    assert vqb.calc_quad_points(chain[:2]) == 5
    assert vqb.calc_quad_points(chain[:1]) == 0 and vqb.calc_quad_points([]) == 0
    burst = {(3, 50, 100): 86, (8, 40, 100): 64, (5, 100, 100): 61, (1, 50, 100): 150,
             (2, 30, 40): 50, (-4, 50, 100): 73, (4, 50, 100): 73, (0, 50, 100): 0}
    assert {k: vqb.calc_burst_points(*k) for k in burst} == burst
    assert [vqb.reorient_last(d) for d in (7, 8, 100, -1, 3, 0)] == [3, 3, 3, 3, 7, 4]


def test_index_helper():
    got = vqb.get_points_star(5)
    assert got.dtype == np.int32 and got.tolist() == [0, 1, 2, 3, 4]
    assert vqb.get_points_star(0).shape == (0,) and vqb.get_points_star(-3).shape == (0,)
