"""The generated module is what generate.py prints from the description now,
and its Python counting and refusal helpers agree with the description's own
rule evaluator (api/vqbapi.py) on every boundary value."""
import itertools
import os
import random
import subprocess
import sys

import pytest

import vorlanqb as vqb
from conftest import PACKAGE_ROOT, REPO_ROOT

sys.path.insert(0, os.path.join(REPO_ROOT, "api"))
import vqbapi  # noqa: E402

API = vqbapi.load()


def test_generated_module_is_fresh():
    # Fails when the description changed and generate.py was not run again.
    out = subprocess.run([sys.executable, os.path.join(PACKAGE_ROOT, "generate.py"), "--check"],
                         capture_output=True, text=True)
    assert out.returncode == 0, out.stdout + out.stderr


def test_every_export_has_its_function():
    import generate
    names = [generate.snake(fn["name"]) for fn in API["functions"]]
    assert len(names) == 26 and len(set(names)) == 26
    for n in names:
        assert callable(getattr(vqb, n)) and n in vqb.__all__
    assert {m.name: m.value for m in vqb.Profile} == {
        "UNIFORM": 0, "ACCELERATING": 1, "SLOW_MIDDLE": 2, "FAST_MIDDLE": 3}
    assert vqb.SpacingProfile is vqb.Profile
    for limit in API["limits"]:
        assert getattr(vqb, limit["name"][4:]) == limit["value"]


def _boundaries():
    limits = [l["value"] for l in API["limits"]]
    near = {v + d for v in limits + [0, 360] for d in (-2, -1, 0, 1, 2)}
    return sorted(near | {-2 ** 31, -2 ** 31 + 1, 2 ** 31 - 2, 2 ** 31 - 1, -361, -7, 45, 90})


@pytest.mark.parametrize("helper", API["helpers"], ids=[h["name"] for h in API["helpers"]])
def test_helpers_agree_with_the_rule_evaluator(helper):
    import generate
    reference = vqbapi.helper_functions(API)[helper["name"]]
    generated = getattr(vqb, generate.helper_name(helper["name"]))
    values = _boundaries()
    k = len(helper["params"])
    if k <= 2:
        argsets = itertools.product(values, repeat=k)
    else:
        r = random.Random(helper["name"])
        argsets = [tuple(r.choice(values) for _ in range(k)) for _ in range(4000)]
    for args in argsets:
        assert generated(*args) == reference(*args), (helper["name"], args)


def test_package_is_python_of_the_oldest_version_it_declares():
    # Requires-Python of the wheels: every module must parse in that grammar.
    import ast
    import make_wheels
    oldest = tuple(int(x) for x in make_wheels.REQUIRES_PYTHON.lstrip(">=").split("."))
    here = os.path.dirname(os.path.abspath(vqb.__file__))
    for name in sorted(os.listdir(here)):
        if name.endswith(".py"):
            with open(os.path.join(here, name), encoding="utf-8") as f:
                ast.parse(f.read(), name, feature_version=oldest)
