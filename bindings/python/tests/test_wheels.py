"""The wheel tools: the tag a binary earns (binary.py), the wheel
make_wheels.py writes, and check_wheels.py failing on a wheel whose tag,
contents or binary are wrong."""
import os
import shutil
import struct
import subprocess
import sys
import zipfile

import pytest

import binary
import check_wheels
import make_wheels
from conftest import PACKAGE_ROOT

LIBRARY = os.environ["VORLANQB_LIBRARY"]
needs_objdump = pytest.mark.skipif(not shutil.which("objdump") or not shutil.which("strip"),
                                   reason="no binutils")


def _und(*versions):
    return "".join("0000000000000000      DF *UND*\t0000000000000000 (%s) f%d\n" % (v, i)
                   for i, v in enumerate(versions))


@pytest.mark.parametrize("needed,symbols,tag", [
    (["libc.so.6"], _und("GLIBC_2.2.5", "GLIBC_2.14"), "manylinux_2_17"),
    (["libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1"],
     _und("GLIBC_2.14", "GLIBCXX_3.4", "CXXABI_1.3.8", "GCC_3.0"), "manylinux_2_24"),
    (["libc.so.6"], _und("GLIBC_2.24"), "manylinux_2_24"),
    (["libc.so.6"], _und("GLIBC_2.25"), None),
    (["libc.so.6", "libstdc++.so.6"], _und("GLIBC_2.17", "GLIBCXX_3.4.23"), None),
    (["libc.so.6"], _und("GLIBC_2.17", "GLIBC_PRIVATE"), None),
    (["libc.so.6", "libfoo.so.1"], _und("GLIBC_2.2.5"), None),
    # Symbols the library defines do not count, nor unversioned ones.
    (["libc.so.6"], _und("GLIBC_2.17") + "00000000000012a0 g    DF .text\t0000000000000010 (GLIBC_2.99) x\n"
     "0000000000000000  w   D  *UND*\t0000000000000000  Base        __gmon_start__\n"
     "0000000000000000  w   D  *UND*\t0000000000000000 _ITM_registerTMCloneTable\n", "manylinux_2_17"),
], ids=["old glibc", "the library today", "2.24", "2.25", "new libstdc++", "private", "foreign lib",
        "defined"])
def test_policy_from_needed_libraries_and_symbol_versions(needed, symbols, tag):
    assert binary.manylinux_policy(needed, binary.versions(symbols))[0] == tag


def _pe(path, machine, dll=True, magic=0x10B):
    data = bytearray(0x200)
    data[0:2] = b"MZ"
    struct.pack_into("<I", data, 0x3C, 0x80)
    data[0x80:0x84] = b"PE\0\0"
    struct.pack_into("<HHIIIHH", data, 0x84, machine, 0, 0, 0, 0, 0xE0, 0x2102 if dll else 0x102)
    struct.pack_into("<H", data, 0x98, magic)
    path.write_bytes(bytes(data))
    return str(path)


@pytest.mark.parametrize("machine,magic,platform", [
    (0x14C, 0x10B, "win32"), (0x8664, 0x20B, "win_amd64")])
def test_windows_tag_only_on_a_pe_of_that_machine(tmp_path, machine, magic, platform):
    dll = _pe(tmp_path / "VorlanqB.dll", machine, magic=magic)
    assert binary.platform_tag(dll, platform) == (platform, [])
    for other in set(binary.PLATFORMS) - {platform}:
        with pytest.raises(binary.BinaryError):
            binary.platform_tag(dll, other)
    with pytest.raises(binary.BinaryError, match="non-library"):
        binary.platform_tag(_pe(tmp_path / "app.exe", machine, dll=False, magic=magic), platform)


@needs_objdump
def test_the_linux_library_is_no_windows_or_arm_library():
    for other in ("win32", "win_amd64", "linux_aarch64"):
        with pytest.raises(binary.BinaryError, match="not a "):
            binary.platform_tag(LIBRARY, other)


@pytest.fixture(scope="module")
def stripped(tmp_path_factory):
    lib = tmp_path_factory.mktemp("lib") / make_wheels.bundled_name("linux")
    subprocess.run(["strip", "--strip-unneeded", "-o", str(lib), LIBRARY], check=True)
    return str(lib)


@pytest.fixture
def wheel(tmp_path, stripped):
    assert make_wheels.main(["make_wheels", "--out", str(tmp_path), "linux_x86_64=" + stripped]) == 0
    (made,) = [p for p in os.listdir(tmp_path) if p.endswith(".whl")]
    return tmp_path / made


def _rewrite(src, dst, change):
    with zipfile.ZipFile(src) as z:
        entries = [(i, z.read(i)) for i in z.infolist()]
    with zipfile.ZipFile(dst, "w", zipfile.ZIP_DEFLATED) as z:
        for info, data in entries:
            z.writestr(info, change(info.filename, data))
    return dst


@needs_objdump
def test_made_wheel_passes_and_a_wrong_one_fails(wheel, stripped, tmp_path):
    ver = make_wheels.version()
    tag = binary.platform_tag(stripped, "linux_x86_64")[0]
    # Built with Debian's toolchain, the library needs only old glibc and
    # libstdc++ symbol versions: a manylinux policy, not the bare linux tag.
    assert tag.startswith("manylinux_2_"), binary.platform_tag(stripped, "linux_x86_64")
    assert wheel.name == "vorlanqb-%s-py3-none-%s.whl" % (ver, tag)
    assert check_wheels.check(str(wheel))[0] == []
    with zipfile.ZipFile(wheel) as z:
        names = z.namelist()
        meta = z.read("vorlanqb-%s.dist-info/METADATA" % ver).decode()
    assert "vorlanqb/" + make_wheels.bundled_name("linux") in names and "vorlanqb/py.typed" in names
    assert "Requires-Dist: numpy\nRequires-Dist: cffi\n" in meta

    # The same file under another platform's name.
    for other in {"win32", "win_amd64", "linux_aarch64", "linux_x86_64", "manylinux_2_17_x86_64",
                  "manylinux_2_24_x86_64"} - {tag}:
        renamed = tmp_path / other
        renamed.mkdir()
        wrong = shutil.copy(wheel, renamed / wheel.name.replace(tag, other))
        assert check_wheels.check(str(wrong))[0], other
    # A changed file no longer matches RECORD.
    (tmp_path / "bad").mkdir()
    bad = _rewrite(wheel, tmp_path / "bad" / wheel.name,
                   lambda n, d: d + b"\n# edited\n" if n.endswith("_runtime.py") else d)
    assert any("RECORD row vorlanqb/_runtime.py" in b for b in check_wheels.check(str(bad))[0])


@needs_objdump
def test_unstripped_library_fails_the_check(tmp_path):
    if binary.inspect(LIBRARY)["stripped"]:
        pytest.skip("the library at hand (an installed wheel's) is stripped already")
    assert make_wheels.main(["make_wheels", "--out", str(tmp_path), "linux_x86_64=" + LIBRARY]) == 0
    (made,) = [p for p in os.listdir(tmp_path) if p.endswith(".whl")]
    assert "the library is not stripped" in check_wheels.check(str(tmp_path / made))[0]


def test_a_debug_build_directory_is_refused(tmp_path):
    build = tmp_path / "build"
    build.mkdir()
    (build / "CMakeCache.txt").write_text("CMAKE_BUILD_TYPE:STRING=RelWithDebInfo\n")
    with pytest.raises(SystemExit, match="RelWithDebInfo build; wheels hold Release libraries"):
        make_wheels.main(["make_wheels", "--out", str(tmp_path), "linux_x86_64=%s" % build])


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="a Linux interpreter's check")
def test_source_build_refuses_a_library_of_another_platform(tmp_path):
    # pip install bindings/python with VORLANQB_LIBRARY naming the 32-bit DLL
    # once made a linux_x86_64 wheel that failed on import.
    dll = _pe(tmp_path / "VorlanqB.dll", 0x14C)
    src = tmp_path / "src"  # a copy: setuptools writes its egg-info beside setup.py
    shutil.copytree(PACKAGE_ROOT, src, ignore=shutil.ignore_patterns(
        "tests", "build", "*.egg-info", "__pycache__", "lib*", "*.dll"))

    def build(library):
        return subprocess.run([sys.executable, "setup.py", "-q", "build_py", "--build-lib",
                               str(tmp_path / "lib")], cwd=str(src), capture_output=True, text=True,
                              env=dict(os.environ, VORLANQB_LIBRARY=library))
    out = build(dll)
    assert out.returncode != 0
    assert "is a PE32 for machine 0x14c" in out.stderr and "which this Python cannot load" in out.stderr
    out = build(LIBRARY)
    assert out.returncode == 0, out.stderr
    assert (tmp_path / "lib" / "vorlanqb" / make_wheels.bundled_name("linux")).read_bytes() == open(LIBRARY, "rb").read()
