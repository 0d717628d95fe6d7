"""Finds and opens the VorlanqB shared library.

Order: the file named by the environment variable VORLANQB_LIBRARY, then the
copy installed inside this package, then the system loader by name (the
soname, then ctypes.util.find_library). The first that opens is used; when
none does, the error lists every place tried and why each failed.
"""
import ctypes.util
import os
import sys

ENV_VAR = "VORLANQB_LIBRARY"


class LibraryNotFound(ImportError):
    """The VorlanqB shared library could not be opened."""


def library_names(library, major):
    """The file names of the library on this platform, the soname first."""
    if sys.platform == "win32":
        return ["%s.dll" % library]
    if sys.platform == "darwin":
        return ["lib%s.%d.dylib" % (library, major), "lib%s.dylib" % library]
    return ["lib%s.so.%d" % (library, major)]


def open_library(ffi, library, major):
    """(lib, path) for the first copy of the library that opens."""
    tried = []
    named = os.environ.get(ENV_VAR)
    if named:
        try:
            return ffi.dlopen(named), named
        except OSError as e:
            # A file the user named explicitly is not silently replaced by another.
            raise LibraryNotFound("%s=%s could not be opened: %s" % (ENV_VAR, named, e)) from e
    tried.append("%s (not set)" % ENV_VAR)

    here = os.path.dirname(os.path.abspath(__file__))
    names = library_names(library, major)
    for name in names:
        path = os.path.join(here, name)
        if not os.path.exists(path):
            tried.append("%s (no such file)" % path)
            continue
        try:
            return ffi.dlopen(path), path
        except OSError as e:
            tried.append("%s (%s)" % (path, e))

    for name in names:
        try:
            return ffi.dlopen(name), name
        except OSError:
            tried.append("%s by the system loader" % name)
    found = ctypes.util.find_library(library)
    if found:
        try:
            return ffi.dlopen(found), found
        except OSError as e:
            tried.append("%s from ctypes.util.find_library (%s)" % (found, e))
    else:
        tried.append("ctypes.util.find_library(%r) (nothing)" % library)
    raise LibraryNotFound("the %s library was not found; tried: %s. Set %s to the library file."
                          % (library, "; ".join(tried), ENV_VAR))
