"""How the package finds the library: VORLANQB_LIBRARY, then the copy inside
the package, then the system loader; the error names every place tried. Each
case imports a copy of the package in a fresh interpreter."""
import json
import os
import shutil
import subprocess
import sys

import pytest

import vorlanqb
from conftest import REPO_ROOT

PACKAGE_DIR = os.path.dirname(os.path.abspath(vorlanqb.__file__))  # this tree's, or the installed one
LIBRARY = os.environ["VORLANQB_LIBRARY"]
with open(os.path.join(REPO_ROOT, "api", "vorlanqb.api.json"), encoding="utf-8") as f:
    SONAME = "libVorlanqB.so.%s" % json.load(f)["version"].split(".")[0]  # the major version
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


# ---- A library of another architecture ------------------------------------------
# Tiny files with nothing but the header a loader reads first, built here: an
# ELF header of the given class and machine, or the DOS stub, PE signature,
# machine and optional-header magic of a DLL.

def elf_header(bits, machine):
    head = bytearray(64)
    head[0:4] = b"\x7fELF"
    head[4] = 1 if bits == 32 else 2   # EI_CLASS
    head[5] = 1                        # little-endian
    head[6] = 1                        # EI_VERSION
    head[16:18] = (3).to_bytes(2, "little")   # ET_DYN
    head[18:20] = machine.to_bytes(2, "little")
    return bytes(head)


def pe_header(machine, magic):
    head = bytearray(0x100)
    head[0:2] = b"MZ"
    head[0x3C:0x40] = (0x80).to_bytes(4, "little")
    head[0x80:0x84] = b"PE\0\0"
    head[0x84:0x86] = machine.to_bytes(2, "little")
    head[0x98:0x9A] = magic.to_bytes(2, "little")
    return bytes(head)


X86_64_LINUX = ("ELF", 64, "x86-64")
X64_WINDOWS = ("PE", 64, "x86-64")
X86_WINDOWS = ("PE", 32, "x86")


@pytest.mark.parametrize("name, header, process, message", [
    ("libVorlanqB.so.1", elf_header(32, 3), X86_64_LINUX,
     "libVorlanqB.so.1 is a 32-bit ELF library for x86; this is a 64-bit x86-64 process: "
     "use the x86_64 build"),
    ("libVorlanqB.so.1", elf_header(64, 183), X86_64_LINUX,
     "libVorlanqB.so.1 is a 64-bit ELF library for aarch64; this is a 64-bit x86-64 process: "
     "use the x86_64 build"),
    ("libVorlanqB.so.1", elf_header(64, 62), ("ELF", 64, "aarch64"),
     "libVorlanqB.so.1 is a 64-bit ELF library for x86-64; this is a 64-bit aarch64 process: "
     "use the aarch64 build"),
    ("VorlanqB.dll", pe_header(0x14C, 0x10B), X64_WINDOWS,
     "VorlanqB.dll is a 32-bit DLL for x86; this is a 64-bit x86-64 process: use the x64 build"),
    ("VorlanqB.dll", pe_header(0x8664, 0x20B), X86_WINDOWS,
     "VorlanqB.dll is a 64-bit DLL for x86-64; this is a 32-bit x86 process: "
     "use the 32-bit (x86) build"),
    ("VorlanqB.dll", pe_header(0x14C, 0x10B), X86_64_LINUX,
     "VorlanqB.dll is a 32-bit DLL for x86, a Windows build; this is a 64-bit x86-64 process "
     "on Linux: use the x86_64 build"),
    ("libVorlanqB.so.1", elf_header(64, 62), X64_WINDOWS,
     "libVorlanqB.so.1 is a 64-bit ELF library for x86-64, a Linux build; this is a 64-bit "
     "x86-64 process on Windows: use the x64 build"),
    ("libVorlanqB.so.1", b"<html>not a library</html>", X86_64_LINUX,
     "libVorlanqB.so.1 is not a shared library (no ELF or PE header)"),
    ("libVorlanqB.so.1", elf_header(64, 62), X86_64_LINUX, None),
    ("VorlanqB.dll", pe_header(0x14C, 0x10B), X86_WINDOWS, None),
])
def test_architecture_named(tmp_path, name, header, process, message):
    from vorlanqb import _loader
    path = tmp_path / name
    path.write_bytes(header)
    assert _loader.architecture_problem(str(path), process) == message


def test_library_of_the_other_class_is_named(package_copy):
    """The interpreter's loader meets an ELF of the other class: the error says
    so, not "wrong ELF class" or "invalid ELF header"."""
    from vorlanqb import _loader
    fmt, bits, machine = _loader.process_kind()
    if fmt != "ELF":
        pytest.skip("an ELF host's check")
    other = package_copy / "other" / SONAME
    other.parent.mkdir()
    other.write_bytes(elf_header(32 if bits == 64 else 64, 3 if bits == 64 else 62))
    for env_library in (str(other), None):
        if env_library is None:
            shutil.copyfile(other, package_copy / "vorlanqb" / SONAME)
        out = run(package_copy, env_library, "import vorlanqb")
        assert out.returncode != 0
        message = out.stderr.strip().splitlines()[-1]
        assert "LibraryNotFound" in message
        assert "%s is a %d-bit ELF library for" % (SONAME, 32 if bits == 64 else 64) in message
        assert "this is a %d-bit %s process: use the" % (bits, machine) in message
        assert "ELF class" not in message and "ELF header" not in message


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
