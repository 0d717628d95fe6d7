"""Finds and opens the VorlanqB shared library.

Order: the file named by the environment variable VORLANQB_LIBRARY, then the
copy installed inside this package, then the system loader by name (the
soname, then ctypes.util.find_library). The first that opens is used; when
none does, the error lists every place tried and why each failed. A file that
does not open because it is built for another architecture, or for another
system, is named as such ("... is a 32-bit DLL for x86; this is a 64-bit
x86-64 process: use the x64 build") instead of the loader's bare message.
"""
import ctypes.util
import os
import struct
import sys

ENV_VAR = "VORLANQB_LIBRARY"


class LibraryNotFound(ImportError):
    """The VorlanqB shared library could not be opened."""


# ELF e_machine and PE machine values: the name of each architecture and the
# build of the library that serves it.
ELF_MACHINES = {3: "x86", 62: "x86-64", 40: "arm", 183: "aarch64", 243: "riscv", 8: "mips",
                20: "ppc", 21: "ppc64", 22: "s390x"}
PE_MACHINES = {0x14C: "x86", 0x8664: "x86-64", 0x1C4: "arm", 0xAA64: "aarch64"}
LINUX_BUILD = {"x86-64": "x86_64", "aarch64": "aarch64"}
WINDOWS_BUILD = {"x86": "32-bit (x86)", "x86-64": "x64"}


def binary_kind(head):
    """(format, bits, machine) of an executable or library from its first
    bytes: format "ELF" or "PE", bits 32 or 64, machine a name of
    ELF_MACHINES or PE_MACHINES (or "machine 0x..."); None when it is
    neither."""
    if head[:4] == b"\x7fELF" and len(head) >= 20:
        bits = {1: 32, 2: 64}.get(head[4])
        order = {1: "<", 2: ">"}.get(head[5])
        if bits is None or order is None:
            return None
        machine = struct.unpack_from(order + "H", head, 18)[0]
        return "ELF", bits, ELF_MACHINES.get(machine, "machine 0x%x" % machine)
    if head[:2] == b"MZ" and len(head) >= 0x40:
        pe = struct.unpack_from("<I", head, 0x3C)[0]
        if len(head) < pe + 26 or head[pe:pe + 4] != b"PE\0\0":
            return None
        machine = struct.unpack_from("<H", head, pe + 4)[0]
        magic = struct.unpack_from("<H", head, pe + 24)[0]
        bits = {0x10B: 32, 0x20B: 64}.get(magic)
        if bits is None:
            return None
        return "PE", bits, PE_MACHINES.get(machine, "machine 0x%x" % machine)
    return None


def read_head(path, size=4096):
    try:
        with open(path, "rb") as f:
            return f.read(size)
    except OSError:
        return b""


def process_kind():
    """(format, bits, machine) of this process: the header of the running
    interpreter's own executable, else what the platform module says."""
    for exe in ("/proc/self/exe", sys.executable):
        kind = binary_kind(read_head(exe)) if exe else None
        if kind:
            return kind
    import platform
    bits = struct.calcsize("P") * 8
    m = platform.machine().lower()
    machine = {"amd64": "x86-64", "x86_64": "x86-64", "arm64": "aarch64", "aarch64": "aarch64",
               "i386": "x86", "i686": "x86", "x86": "x86"}.get(m, m)
    if bits == 32 and machine == "x86-64":
        machine = "x86"   # a 32-bit interpreter on 64-bit Windows or Linux
    return ("PE" if sys.platform == "win32" else "ELF"), bits, machine


def architecture_problem(path, process=None):
    """Why the library file at path cannot load into this process for its
    architecture or system, in words; None when its header fits the process
    (or cannot be read: then the loader's own message stands)."""
    kind = binary_kind(read_head(path))
    if kind is None:
        head = read_head(path, 4)
        if head and head[:4] != b"\x7fELF" and head[:2] != b"MZ":
            return "%s is not a shared library (no ELF or PE header)" % os.path.basename(path)
        return None
    fmt, bits, machine = kind
    pfmt, pbits, pmachine = process or process_kind()
    name = os.path.basename(path)
    what = "%d-bit %s for %s" % (bits, "DLL" if fmt == "PE" else "ELF library", machine)
    this = "this is a %d-bit %s process" % (pbits, pmachine)
    if fmt != pfmt:
        system = "Windows" if fmt == "PE" else "Linux"
        return "%s is a %s, a %s build; %s on %s: use the %s build" % (
            name, what, system, this, "Windows" if pfmt == "PE" else "Linux",
            build_for(pfmt, pmachine))
    if (bits, machine) == (pbits, pmachine):
        return None
    return "%s is a %s; %s: use the %s build" % (name, what, this, build_for(pfmt, pmachine))


def build_for(fmt, machine):
    if fmt == "PE":
        return WINDOWS_BUILD.get(machine, machine)
    return LINUX_BUILD.get(machine, machine)


def why_not_opened(path, error):
    """The reason a file did not open: its architecture when that is the
    cause, else the loader's message."""
    return architecture_problem(path) or str(error)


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
            raise LibraryNotFound("%s=%s could not be opened: %s"
                                  % (ENV_VAR, named, why_not_opened(named, e))) from e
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
            tried.append("%s (%s)" % (path, why_not_opened(path, e)))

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
            tried.append("%s from ctypes.util.find_library (%s)"
                         % (found, why_not_opened(found, e) if os.path.isabs(found) else e))
    else:
        tried.append("ctypes.util.find_library(%r) (nothing)" % library)
    raise LibraryNotFound("the %s library was not found; tried: %s. Set %s to the library file."
                          % (library, "; ".join(tried), ENV_VAR))
