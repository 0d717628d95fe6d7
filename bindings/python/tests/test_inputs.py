"""What the binding does with the arguments a Python caller passes: arrays of
any integer width, order or container are converted once; floats never become
ints silently; slots start from zero on every call; biases land in x."""
import ctypes

import numpy as np
import pytest

import vorlanqb as vqb
import raw as raw_module
from conftest import bits

CHAIN = [(0, 0), (3, 4), (6, 0)]
PATH = [(0, 0), (10, 0), (10, 10)]
PATH_POINTS = [(0, 0), (5, 0), (10, 0), (9.999999999999998, 5)]


@pytest.mark.parametrize("chain", [
    CHAIN, tuple(CHAIN), np.array(CHAIN), np.array(CHAIN, np.int64), np.array(CHAIN, np.int16),
    np.array(CHAIN, np.uint8), np.asfortranarray(np.array(CHAIN, np.int32)),
    np.array([(0, 0), (9, 9), (3, 4), (9, 9), (6, 0)], np.int32)[::2],
], ids=["list", "tuple", "default int", "int64", "int16", "uint8", "fortran", "strided"])
def test_chain_converted_to_int32_points(chain):
    # int64 read as int32 pairs gives 3; a Fortran array read as C gives x's then y's.
    assert vqb.calc_quad_points(chain) == 10
    assert vqb.get_quad_points(chain).shape == (10, 2)


@pytest.mark.parametrize("path", [
    PATH, np.array(PATH), np.array(PATH, np.int64), np.array(PATH, np.float32),
    np.asfortranarray(np.array(PATH, np.float64)), np.array(PATH * 2, np.float64)[:3],
    np.array([p for q in PATH for p in (q, (99, 99))], np.float64)[::2],
], ids=["list", "int array", "int64", "float32", "fortran", "slice", "strided"])
def test_path_converted_to_float64_points(path):
    assert bits(vqb.plot_list(path, 4)) == bits(PATH_POINTS)


def test_input_array_left_as_it_was():
    path = np.asfortranarray(np.array(PATH, np.float64))
    before = path.copy(order="K")
    vqb.plot_list(path, 4)
    assert path.flags.f_contiguous and bits(path) == bits(before)


@pytest.mark.parametrize("call,error", [
    (lambda: vqb.calc_quad_points(np.array(CHAIN, np.float64)), TypeError),
    (lambda: vqb.calc_quad_points([(0.5, 0), (3, 4)]), TypeError),
    (lambda: vqb.calc_quad_points(np.array([(0, 0), (2 ** 31, 0)], np.int64)), OverflowError),
    (lambda: vqb.calc_quad_points(np.array([(0, 0), (2 ** 32, 0)], np.uint64)), OverflowError),
    (lambda: vqb.calc_quad_points([0, 0, 3, 4, 6, 0]), TypeError),
    (lambda: vqb.calc_quad_points([(0, 0, 0)]), TypeError),
    (lambda: vqb.plot_list([(0, 0), (1,)], 2), TypeError),
    (lambda: vqb.plot_list([("a", "b")], 2), TypeError),
    (lambda: vqb.plot_list(np.zeros((2, 2), complex), 2), TypeError),
    (lambda: vqb.plot_list(None, 2), TypeError),
    (lambda: vqb.plot_straight(4.0, 0, 0, 1, 1), TypeError),
    (lambda: vqb.plot_straight(4, 0, 0, 1.5, 1), TypeError),
    (lambda: vqb.plot_straight(4, "0", 0, 1, 1), TypeError),
    (lambda: vqb.plot_straight(2 ** 31, 0, 0, 1, 1), OverflowError),
    (lambda: vqb.plot_straight(4, 0, 0, 2 ** 31, 1), OverflowError),
    (lambda: vqb.plot_straight(4, 0, 0, 1, 1, biases=[[1, 2]]), TypeError),
    (lambda: vqb.plot_straight(4, 0, 0, 1, 1, biases=["x"]), TypeError),
    (lambda: vqb.plot_ellipse_points(10, 10, 0, 4, False, False, "90", 0), TypeError),
    (lambda: vqb.get_q_point(1, 2, 3, (0, 0), (1, 1, 1), (2, 2)), TypeError),
    (lambda: vqb.get_com1_quad(0, (1, 1), (2, 2)), TypeError),
    (lambda: vqb.get_quad_points(CHAIN, 2.0), TypeError),
    (lambda: vqb.reorient_last(3.0), TypeError),
])
def test_wrong_types_raise_before_the_call(call, error):
    with pytest.raises(error) as e:
        call()
    assert not isinstance(e.value, vqb.Refused)


def test_numpy_scalars_and_bools_accepted():
    got = vqb.plot_straight(np.int64(4), np.int32(0), 0, np.int16(100), 200, vqb.Profile.UNIFORM)
    assert bits(got) == bits([(0, 0), (25, 50), (50, 100), (75, 150)])
    assert vqb.plot_straight_points(0, 0, 100, 50, np.int8(4), np.bool_(False), 1, True).shape == (4, 2)
    assert bits(vqb.get_com1_quad(np.array([0.0, 0.0]), (np.float32(3), np.int64(4)), [3, 0])) == bits(5.0)


def test_step_angle_is_a_float32():
    # 90.000001 is 90 as a float32: the walk must be the 90-degree one exactly.
    a = vqb.plot_ellipse_points(100, 50, 0, 5, False, False, 90.000001, 0)
    assert bits(a) == bits([(200, 50), (100, 0), (0, 50), (99, 100), (200, 51)])


def test_bias_rule_each_slot_its_own():
    # Position 25 of a count-4 line moved by +50: 25 + (100 - 25) * 50 / 100 = 62.5;
    # by -50: 25 - 25 * 50 / 100 = 12.5; slot 0 (position 0) moved by -200 gives 0.
    got = vqb.plot_straight(4, 0, 0, 100, 200, biases=np.array([-200, -50, 0, 0]))
    assert bits(got) == bits([(0, 0), (12.5, 25), (50, 100), (75, 150)])
    got = vqb.plot_straight(4, 0, 0, 100, 200, biases=(0, 50))  # fewer biases: the rest 0
    assert bits(got) == bits([(0, 0), (62.5, 125), (50, 100), (75, 150)])
    # Stepped plotters read x as a shift by that percentage of one step: slot 1
    # of 4 at 1.5 steps is 37.5 percent, truncated to 37: x = 2 * .37 * .63 * 50
    # + .37^2 * 100 = 37, y = 2 * .37 * .63 * 100 = 46.62.
    got = vqb.plot_quad_points(0, 0, 50, 100, 100, 0, 4, biases=[0, 50])
    assert np.round(got[1], 10).tolist() == [37, 46.62]
    got = vqb.plot_ellipse_points(100, 50, 0, 2, False, False, 90, 0, biases=[0, 100])
    assert bits(got) == bits([(200, 50), (0, 50)])


def test_every_call_starts_from_zeroed_slots(raw):
    # The host-side fault: slots passed again unchanged are read as biases.
    first = vqb.plot_straight(4, 0, 0, 100, 200)
    again = vqb.plot_straight(4, 0, 0, 100, 200)
    assert bits(first) == bits(again) and first is not again
    slots = (raw_module.PointD * 4)()
    assert raw.plotStraight(slots, 4, 0, 0, 100, 200, 0, 0) == 1
    assert raw.plotStraight(slots, 4, 0, 0, 100, 200, 0, 0) == 1
    reused = np.ctypeslib.as_array(ctypes.cast(slots, ctypes.POINTER(ctypes.c_double)), (4, 2))
    assert bits(reused) != bits(first)
    with_bias = vqb.plot_straight(4, 0, 0, 100, 200, biases=[0, 50])
    assert bits(vqb.plot_straight(4, 0, 0, 100, 200)) == bits(first)
    assert bits(with_bias) != bits(first)


def test_results_are_the_arrays_the_library_wrote():
    a = vqb.plot_list(np.array(PATH), 4)
    assert a.flags.owndata and a.flags.writeable and a.flags.c_contiguous
    assert a.dtype == np.float64 and a.shape == (4, 2)
    i = vqb.get_points_star(3)
    assert i.flags.owndata and i.dtype == np.int32


def test_calls_from_many_threads_agree():
    # The library runs without the interpreter lock; the binding keeps no
    # shared buffer, so threads get the single-threaded bits.
    from concurrent.futures import ThreadPoolExecutor
    rng = np.random.default_rng(7)
    path = np.cumsum(rng.uniform(-10, 10, (2000, 2)), axis=0)
    want = vqb.plot_list(path, 5000, vqb.Profile.SLOW_MIDDLE).tobytes()
    with ThreadPoolExecutor(8) as pool:
        got = list(pool.map(lambda _: vqb.plot_list(path, 5000, vqb.Profile.SLOW_MIDDLE).tobytes(),
                            range(64)))
    assert all(g == want for g in got)
