#!/usr/bin/env python3
"""Builds the vorlanqb wheels: one per platform, tagged py3-none-<platform>
(the binding calls the library through cffi's ABI mode, so nothing in it
depends on the Python version or ABI), each holding the package and that
platform's Release library, stripped, so pip installs it offline with no
compiler and no environment variable.

    python3 bindings/python/make_wheels.py [--out DIR] [PLATFORM=BUILD ...]

PLATFORM is linux_x86_64, linux_aarch64, win32 or win_amd64; BUILD a CMake
build directory (its library is installed with `cmake --install --strip`
into a scratch prefix, so the toolchain's own strip runs) or a library file
(taken as it is). Without pairs, every build of the package presets below
that exists is taken, and a platform whose build is missing is skipped.
The package command (packaging/package.cmake) runs this into build/packages.

The tag comes from the binary (binary.py): a file of another format or
machine than its platform is an error; a Linux library is tagged
manylinux_2_X_<arch> only when its glibc and libstdc++ symbol versions and
its needed libraries meet that policy, else linux_<arch>.
"""
import argparse
import base64
import contextlib
import hashlib
import json
import os
import platform
import re
import subprocess
import sys
import tempfile
import zipfile

import binary

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PACKAGE = os.path.join(HERE, "vorlanqb")

# (platform, build directory of its package preset), in the order built;
# package-linux is the native build, of this machine's architecture.
BUILDS = [
    ("linux_" + platform.machine(), "build/package-linux"),
    ("linux_aarch64", "build/package-linux-aarch64"),
    ("win32", "build/package-windows"),
    ("win_amd64", "build/package-windows-x64"),
]
REQUIRES_PYTHON = ">=3.8"
DEPENDENCIES = ["numpy", "cffi"]
SUMMARY = "Point lists for drawing and animation: the VorlanqB library for Python"
ZIP_DATE = (1980, 1, 1, 0, 0, 0)  # every entry: the same bytes for the same inputs


def api():
    """The interface description."""
    with open(os.path.join(ROOT, "api", "vorlanqb.api.json"), encoding="utf-8") as f:
        return json.load(f)


def version():
    """The version the generated module took from the interface description."""
    with open(os.path.join(PACKAGE, "_generated.py"), encoding="utf-8") as f:
        return re.search(r"^VERSION = '([^']+)'", f.read(), re.M).group(1)


def bundled_name(platform):
    """The file name the package's loader looks for first on that platform."""
    ns = {}
    with open(os.path.join(PACKAGE, "_loader.py"), encoding="utf-8") as f:
        exec(compile(f.read(), "_loader.py", "exec"), ns)
    real = sys.platform
    try:
        sys.platform = "win32" if platform.startswith("win") else "linux"
        return ns["library_names"]("VorlanqB", int(version().split(".")[0]))[0]
    finally:
        sys.platform = real


def package_files():
    """(name inside the wheel, bytes) of the package's own files."""
    out = []
    for f in sorted(os.listdir(PACKAGE)):
        if f.endswith((".py", ".pyi")) or f == "py.typed":
            with open(os.path.join(PACKAGE, f), "rb") as fh:
                out.append(("vorlanqb/" + f, fh.read()))
    return out


def metadata(ver):
    with open(os.path.join(HERE, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    lines = ["Metadata-Version: 2.1", "Name: vorlanqb", "Version: " + ver,
             "Summary: " + SUMMARY, "License: MIT", "Requires-Python: " + REQUIRES_PYTHON]
    lines += ["Requires-Dist: " + d for d in DEPENDENCIES]
    lines += ["Classifier: License :: OSI Approved :: MIT License",
              "Classifier: Programming Language :: Python :: 3",
              "Classifier: Typing :: Typed",
              "Description-Content-Type: text/markdown"]
    return ("\n".join(lines) + "\n\n" + readme).encode("utf-8")


def wheel_name(ver, tag):
    return "vorlanqb-%s-py3-none-%s.whl" % (ver, tag)


def write_wheel(out_dir, library, platform_tag, platform):
    """Writes the wheel for one library; returns its path."""
    ver = version()
    info = "vorlanqb-%s.dist-info/" % ver
    with open(library, "rb") as f:
        lib_bytes = f.read()
    with open(os.path.join(ROOT, "LICENSE"), "rb") as f:
        licence = f.read()
    files = package_files() + [("vorlanqb/" + bundled_name(platform), lib_bytes)]
    files += [
        (info + "METADATA", metadata(ver)),
        (info + "WHEEL", ("Wheel-Version: 1.0\nGenerator: vorlanqb make_wheels.py\n"
                          "Root-Is-Purelib: false\nTag: py3-none-%s\n" % platform_tag).encode()),
        (info + "LICENSE", licence),
        (info + "top_level.txt", b"vorlanqb\n"),
    ]
    record = []
    for name, data in files:
        digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
        record.append("%s,sha256=%s,%d" % (name, digest, len(data)))
    record.append(info + "RECORD,,")
    files.append((info + "RECORD", ("\n".join(record) + "\n").encode()))
    path = os.path.join(out_dir, wheel_name(ver, platform_tag))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in files:
            entry = zipfile.ZipInfo(name, ZIP_DATE)
            executable = name.endswith((".so.%s" % ver.split(".")[0], ".dll"))
            entry.external_attr = (0o755 if executable else 0o644) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(entry, data)
    return path


@contextlib.contextmanager
def stripped_library(build):
    """The library of a build directory, installed stripped into a scratch
    prefix; a library file as it is."""
    if os.path.isfile(build):
        yield build
        return
    if not os.path.isfile(os.path.join(build, "CMakeCache.txt")):
        raise binary.BinaryError("%s is neither a library file nor a CMake build directory" % build)
    with tempfile.TemporaryDirectory() as prefix:
        # A PE file's strip writes the time into the header unless
        # SOURCE_DATE_EPOCH names one: a fixed one keeps the wheel the same
        # bytes from the same build.
        env = dict(os.environ)
        env.setdefault("SOURCE_DATE_EPOCH", "0")
        subprocess.run(["cmake", "--install", build, "--component", "Library", "--strip",
                        "--prefix", prefix], check=True, stdout=subprocess.DEVNULL, env=env)
        yield binary.library_file(prefix)


def build_type(build):
    if os.path.isfile(build):
        return None
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
        m = re.search(r"^CMAKE_BUILD_TYPE:\w+=(.*)$", f.read(), re.M)
    return m.group(1) if m else ""


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "packages"))
    ap.add_argument("pairs", nargs="*", metavar="PLATFORM=BUILD")
    args = ap.parse_args(argv[1:])
    if args.pairs:
        pairs = [tuple(p.split("=", 1)) for p in args.pairs]
    else:
        first = {}
        for p, d in BUILDS:  # on an ARM64 machine the native build is that platform's
            first.setdefault(p, os.path.join(ROOT, d))
        pairs = list(first.items())
        for p, d in pairs:
            if not os.path.exists(d):
                print("make_wheels: no %s build (%s): no %s wheel" % (p, os.path.relpath(d, ROOT), p))
        pairs = [(p, d) for p, d in pairs if os.path.exists(d)]
    if not pairs:
        print("make_wheels: no build to make a wheel of")
        return 1
    os.makedirs(args.out, exist_ok=True)
    for platform, build in pairs:
        kind = build_type(build)
        if kind not in (None, "Release"):
            raise SystemExit("make_wheels: %s is a %s build; wheels hold Release libraries"
                             % (build, kind or "default"))
        with stripped_library(build) as library:
            tag, notes = binary.platform_tag(library, platform)
            path = write_wheel(args.out, library, tag, platform)
        for n in notes:
            print("make_wheels: %s: %s" % (tag, n))
        print("make_wheels: made %s (%d bytes)" % (path, os.path.getsize(path)))
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except binary.BinaryError as e:
        sys.exit("make_wheels: %s" % e)
