"""Builds the vorlanqb package from source (pip install bindings/python).
When VORLANQB_LIBRARY names the built shared library at install time (an
absolute path: pip builds inside bindings/python), a copy goes into the
package under its platform name (the soname on Linux), where the package
looks for it after the environment variable; the library must be one this
interpreter's platform loads (checked from its ELF or PE header), and the
wheel is then tagged py3-none-<this platform>. The release wheels are made
by make_wheels.py instead (stripped Release libraries, honest tags)."""
import os
import re
import runpy
import shutil
import sys
import sysconfig

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.dist import Distribution

HERE = os.path.dirname(os.path.abspath(__file__))
LIBRARY = os.environ.get("VORLANQB_LIBRARY")
sys.path.insert(0, HERE)
import binary  # noqa: E402


def _bundled_name():
    # The name the package looks for first, from its own loader.
    names = runpy.run_path(os.path.join(HERE, "vorlanqb", "_loader.py"))["library_names"]
    return names("VorlanqB", int(_version().split(".")[0]))[0]


def _version():
    # The version the generated module took from the interface description.
    with open(os.path.join(HERE, "vorlanqb", "_generated.py"), encoding="utf-8") as f:
        return re.search(r"^VERSION = '([^']+)'", f.read(), re.M).group(1)


def _platform():
    # This interpreter's wheel platform: linux_x86_64, win32, win_amd64, ...
    return sysconfig.get_platform().replace("-", "_").replace(".", "_")


def _check_library():
    if not os.path.isfile(LIBRARY):
        raise SystemExit("VORLANQB_LIBRARY=%s is not a file (a relative path is read from %s, "
                         "where pip builds: give an absolute one, such as "
                         "$PWD/build/dev/src/%s)" % (LIBRARY, HERE, _bundled_name()))
    platform = _platform()
    if platform in binary.PLATFORMS:
        try:
            binary.platform_tag(LIBRARY, platform) if not platform.startswith("linux_") else \
                _same_machine(LIBRARY, platform)
        except binary.BinaryError as e:
            raise SystemExit("VORLANQB_LIBRARY: %s, which this Python cannot load" % e)


def _same_machine(path, platform):
    info = binary.inspect(path)
    if (info["format"], info["machine"]) != binary.PLATFORMS[platform] or not info["shared"]:
        raise binary.BinaryError("%s is a %s for machine 0x%x, not a %s library" % (
            path, info["format"], info["machine"], platform))


class BuildWithLibrary(build_py):
    def run(self):
        super().run()
        target = os.path.join(self.build_lib, "vorlanqb", _bundled_name())
        if LIBRARY:
            _check_library()
            shutil.copyfile(LIBRARY, target)  # the file itself, not a symlink to it
            os.chmod(target, 0o755)
        elif os.path.exists(target):
            os.remove(target)  # left in build/ by an earlier install that bundled one


class PlatformDistribution(Distribution):
    def has_ext_modules(self):
        return bool(LIBRARY)


commands = {"build_py": BuildWithLibrary}
try:
    from wheel.bdist_wheel import bdist_wheel

    class PlatformWheel(bdist_wheel):
        # The library is called through cffi's ABI mode: no Python ABI in it.
        def get_tag(self):
            tag = super().get_tag()
            return ("py3", "none", tag[2]) if LIBRARY else tag

    commands["bdist_wheel"] = PlatformWheel
except ImportError:
    pass

setup(cmdclass=commands, distclass=PlatformDistribution)
