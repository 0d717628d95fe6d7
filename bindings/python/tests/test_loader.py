"""How the package finds the library: VORLANQB_LIBRARY, then the copy inside
the package, then the system loader; the error names every place tried. Each
case imports a copy of the package in a fresh interpreter."""
import os
import shutil
import subprocess
import sys

import pytest

import vorlanqb

PACKAGE_DIR = os.path.dirname(os.path.abspath(vorlanqb.__file__))  # this tree's, or the installed one
LIBRARY = os.environ["VORLANQB_LIBRARY"]
SONAME = "libVorlanqB.so.1"
PROBE = "import vorlanqb; print(vorlanqb.LIBRARY_PATH); print(vorlanqb.reorient_last(3))"


def run(where, env_library, code=PROBE):
    env = {k: v for k, v in os.environ.items()
           if k not in ("VORLANQB_LIBRARY", "LD_LIBRARY_PATH", "PYTHONPATH")}
    if env_library is not None:
        env["VORLANQB_LIBRARY"] = env_library
    env["PYTHONPATH"] = str(where)
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, env=env,
                          cwd=str(where))


@pytest.fixture
def package_copy(tmp_path):
    shutil.copytree(PACKAGE_DIR, tmp_path / "vorlanqb",
                    ignore=shutil.ignore_patterns("__pycache__", "lib*", "*.dll"))
    return tmp_path


def test_environment_variable_first(package_copy):
    shutil.copyfile(LIBRARY, package_copy / "vorlanqb" / SONAME)
    out = run(package_copy, LIBRARY)
    assert out.returncode == 0, out.stderr
    assert out.stdout.split() == [LIBRARY, "7"]


def test_named_file_that_does_not_open_is_an_error(package_copy):
    shutil.copyfile(LIBRARY, package_copy / "vorlanqb" / SONAME)
    missing = str(package_copy / "nowhere" / "libVorlanqB.so")
    out = run(package_copy, missing, "import vorlanqb")
    assert out.returncode != 0
    assert "LibraryNotFound" in out.stderr
    assert "VORLANQB_LIBRARY=%s could not be opened" % missing in out.stderr


def test_copy_inside_the_package(package_copy):
    shutil.copyfile(LIBRARY, package_copy / "vorlanqb" / SONAME)
    out = run(package_copy, None)
    assert out.returncode == 0, out.stderr
    assert out.stdout.split() == [str(package_copy / "vorlanqb" / SONAME), "7"]


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="LD_LIBRARY_PATH is Linux's")
def test_system_loader_by_name(package_copy, tmp_path):
    libdir = tmp_path / "lib"
    libdir.mkdir()
    shutil.copyfile(LIBRARY, libdir / SONAME)
    env = dict(os.environ, LD_LIBRARY_PATH=str(libdir), PYTHONPATH=str(package_copy))
    env.pop("VORLANQB_LIBRARY")
    out = subprocess.run([sys.executable, "-c", PROBE], capture_output=True, text=True, env=env)
    assert out.returncode == 0, out.stderr
    assert out.stdout.split() == [SONAME, "7"]


def test_none_found_says_what_was_tried(package_copy):
    probe = run(package_copy, None, "import ctypes.util; print(ctypes.util.find_library('VorlanqB'))")
    if probe.stdout.strip() != "None":
        pytest.skip("a VorlanqB library is installed on this system")
    out = run(package_copy, None, "import vorlanqb")
    assert out.returncode != 0
    message = out.stderr.strip().splitlines()[-1]
    assert message.startswith("vorlanqb._loader.LibraryNotFound: the VorlanqB library was not found")
    for part in ("VORLANQB_LIBRARY (not set)", str(package_copy / "vorlanqb"),
                 "%s by the system loader" % SONAME, "ctypes.util.find_library('VorlanqB')",
                 "Set VORLANQB_LIBRARY to the library file"):
        assert part in message


def test_source_tree_without_library_says_it_hides_an_installed_copy(package_copy):
    probe = run(package_copy, None, "import ctypes.util; print(ctypes.util.find_library('VorlanqB'))")
    if probe.stdout.strip() != "None":
        pytest.skip("a VorlanqB library is installed on this system")
    out = run(package_copy, None, "import vorlanqb")
    assert "source tree" not in out.stderr  # a copy that is no source tree: the plain error
    (package_copy / "generate.py").write_text("")  # as in bindings/python/
    out = run(package_copy, None, "import vorlanqb")
    assert out.returncode != 0
    assert "This vorlanqb is the source tree at %s" % (package_copy / "vorlanqb") in out.stderr
    assert "it hides any installed vorlanqb" in out.stderr
