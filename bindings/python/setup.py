"""Builds the vorlanqb package. When VORLANQB_LIBRARY names the built shared
library at install time, a copy goes into the package under its platform
name (the soname on Linux), where the package looks for it after the
environment variable; the wheel is then tagged for this platform."""
import os
import re
import runpy
import shutil

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.dist import Distribution

HERE = os.path.dirname(os.path.abspath(__file__))
LIBRARY = os.environ.get("VORLANQB_LIBRARY")


def _bundled_name():
    # The name the package looks for first, from its own loader.
    names = runpy.run_path(os.path.join(HERE, "vorlanqb", "_loader.py"))["library_names"]
    return names("VorlanqB", int(_version().split(".")[0]))[0]


def _version():
    # The version the generated module took from the interface description.
    with open(os.path.join(HERE, "vorlanqb", "_generated.py"), encoding="utf-8") as f:
        return re.search(r"^VERSION = '([^']+)'", f.read(), re.M).group(1)


class BuildWithLibrary(build_py):
    def run(self):
        super().run()
        target = os.path.join(self.build_lib, "vorlanqb", _bundled_name())
        if LIBRARY:
            if not os.path.isfile(LIBRARY):
                raise SystemExit("VORLANQB_LIBRARY=%s is not a file" % LIBRARY)
            shutil.copyfile(LIBRARY, target)  # the file itself, not a symlink to it
            os.chmod(target, 0o755)
        elif os.path.exists(target):
            os.remove(target)  # left in build/ by an earlier install that bundled one


class PlatformDistribution(Distribution):
    def has_ext_modules(self):
        return bool(LIBRARY)


setup(cmdclass={"build_py": BuildWithLibrary}, distclass=PlatformDistribution)
