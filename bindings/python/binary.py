"""What a built VorlanqB library is, read from the file itself: its format
and machine (ELF or PE headers), whether it is stripped, and for a Linux
library the wheel platform tag it honestly earns (the manylinux policy its
glibc and libstdc++ symbol versions and its needed libraries meet, from
objdump). make_wheels.py tags wheels with it; check_wheels.py checks each
wheel's tag against the binary inside with it. Standard library only."""
import os
import re
import shutil
import struct
import subprocess

# Wheel platform tag -> (format, machine) the binary inside must have.
# ELF e_machine: 62 x86-64, 183 AArch64. PE Machine: 0x14c i386, 0x8664 AMD64.
PLATFORMS = {
    "linux_x86_64": ("ELF64", 62),
    "linux_aarch64": ("ELF64", 183),
    "win32": ("PE32", 0x14C),
    "win_amd64": ("PE32+", 0x8664),
}

# The manylinux policies this project can claim, oldest first: the highest
# symbol version each may use (its reference distribution: manylinux2014 is
# CentOS 7, manylinux_2_24 Debian 9), and the system libraries a library
# may need. A library meeting none is tagged linux_<arch>.
POLICIES = [
    ("manylinux_2_17", {"GLIBC": (2, 17), "CXXABI": (1, 3, 7), "GLIBCXX": (3, 4, 19),
                        "GCC": (4, 8, 0)}),
    ("manylinux_2_24", {"GLIBC": (2, 24), "CXXABI": (1, 3, 10), "GLIBCXX": (3, 4, 22),
                        "GCC": (4, 8, 0)}),
]
SYSTEM_LIBRARIES = {
    "libc.so.6", "libm.so.6", "libdl.so.2", "librt.so.1", "libpthread.so.0",
    "libgcc_s.so.1", "libstdc++.so.6", "libutil.so.1", "libresolv.so.2",
    "ld-linux-x86-64.so.2", "ld-linux-aarch64.so.1",
}
OBJDUMPS = {62: "x86_64-linux-gnu-objdump", 183: "aarch64-linux-gnu-objdump",
            0x14C: "i686-w64-mingw32-objdump", 0x8664: "x86_64-w64-mingw32-objdump"}


class BinaryError(ValueError):
    """The file is not a library of the kind asked for."""


def _elf(data):
    cls, order = data[4], data[5]
    if cls not in (1, 2) or order != 1:
        raise BinaryError("not a little-endian ELF file")
    e = "<"
    if cls == 2:
        (e_type, machine, _, _, _, shoff, _, _, _, _, shentsize, shnum,
         shstrndx) = struct.unpack_from(e + "HHIQQQIHHHHHH", data, 16)
    else:
        (e_type, machine, _, _, _, shoff, _, _, _, _, shentsize, shnum,
         shstrndx) = struct.unpack_from(e + "HHIIIIIHHHHHH", data, 16)
    sections = []
    if shoff and shnum:
        def header(i):
            base = shoff + i * shentsize
            if cls == 2:
                name, _, _, _, offset, size = struct.unpack_from(e + "IIQQQQ", data, base)
            else:
                name, _, _, _, offset, size = struct.unpack_from(e + "IIIIII", data, base)
            return name, offset, size
        _, str_off, str_size = header(shstrndx)
        names = data[str_off:str_off + str_size]
        for i in range(shnum):
            n = header(i)[0]
            sections.append(names[n:names.index(b"\0", n)].decode("ascii", "replace"))
    return {"format": "ELF64" if cls == 2 else "ELF32", "machine": machine,
            "shared": e_type == 3, "sections": sections,
            "stripped": not any(s == ".symtab" or s.startswith(".debug") for s in sections)}


def _pe(data):
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        raise BinaryError("an MZ file without a PE header")
    machine, nsections, _, symtab, nsymbols, optsize, flags = struct.unpack_from(
        "<HHIIIHH", data, pe + 4)
    (magic,) = struct.unpack_from("<H", data, pe + 24)
    first = pe + 24 + optsize
    strings = symtab + 18 * nsymbols  # the COFF string table follows the symbols
    sections = []
    for i in range(nsections):
        raw = data[first + 40 * i:first + 40 * i + 8].rstrip(b"\0").decode("ascii", "replace")
        if raw.startswith("/") and raw[1:].isdigit() and symtab:
            at = strings + int(raw[1:])  # a long name (.eh_frame, .debug_info) kept there
            raw = data[at:data.index(b"\0", at)].decode("ascii", "replace")
        sections.append(raw)
    stripped = nsymbols == 0 and not any(s.startswith(".debug") for s in sections)
    return {"format": {0x10B: "PE32", 0x20B: "PE32+"}.get(magic, "PE?"), "machine": machine,
            "shared": bool(flags & 0x2000), "sections": sections, "stripped": stripped}


def inspect(path):
    """{format, machine, shared, sections, stripped} of a library file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] == b"\x7fELF":
        return _elf(data)
    if data[:2] == b"MZ":
        return _pe(data)
    raise BinaryError("%s is neither an ELF nor a PE file" % path)


def _objdump(machine):
    tool = shutil.which(OBJDUMPS.get(machine, "")) or shutil.which("objdump")
    if not tool:
        raise BinaryError("objdump not found (Debian: binutils)")
    return tool


def linux_dependencies(path, machine):
    """(needed libraries, {symbol version prefix: highest version}) of an ELF
    library: NEEDED from `objdump -p`, the versions of the undefined dynamic
    symbols from `objdump -T`."""
    tool = _objdump(machine)
    dynamic = subprocess.run([tool, "-p", path], capture_output=True, text=True, check=True).stdout
    needed = re.findall(r"^\s*NEEDED\s+(\S+)", dynamic, re.M)
    symbols = subprocess.run([tool, "-T", path], capture_output=True, text=True, check=True).stdout
    return needed, versions(symbols)


def exports(path, info):
    """The names a library exports: the defined global functions of its
    dynamic symbol table (ELF), or its export table (PE), from objdump."""
    tool = _objdump(info["machine"])
    if info["format"].startswith("ELF"):
        out = subprocess.run([tool, "-T", path], capture_output=True, text=True, check=True).stdout
        return sorted(re.findall(r"^[0-9a-f]+ g\s+DF \.text\s+[0-9a-f]+\s+\S+\s+(\w+)$", out, re.M))
    out = subprocess.run([tool, "-p", path], capture_output=True, text=True, check=True).stdout
    table = out.split("[Ordinal/Name Pointer] Table", 1)[-1] if "[Ordinal/Name Pointer] Table" in out else ""
    return sorted(re.findall(r"^\s*\[\s*\d+\] (\w+)$", table, re.M))


def versions(objdump_t):
    """The highest version of each prefix (GLIBC, GLIBCXX, CXXABI, GCC) that
    the undefined symbols of `objdump -T` output require."""
    top = {}
    for token in re.findall(r"\*UND\*\s+[0-9a-fA-F]+\s+\(?([A-Za-z_][\w.]*?)\)?\s+\S+\s*$", objdump_t, re.M):
        m = re.fullmatch(r"([A-Z]+)_([0-9][0-9.]*)", token)
        if token == "Base":
            continue  # an unversioned reference (__gmon_start__ and the like)
        if m:
            prefix, v = m.group(1), tuple(int(x) for x in m.group(2).strip(".").split("."))
        else:
            prefix, v = token, ()  # GLIBC_PRIVATE and the like: in no policy
        top[prefix] = max(top.get(prefix, v), v)
    return top


def manylinux_policy(needed, top):
    """The oldest policy of POLICIES met, or None, with the reasons each
    older one is not."""
    foreign = sorted(set(needed) - SYSTEM_LIBRARIES)
    if foreign:
        return None, ["needs %s, outside every manylinux policy" % ", ".join(foreign)]
    reasons = []
    for name, limits in POLICIES:
        over = ["%s_%s > %s" % (p, ".".join(map(str, v)), ".".join(map(str, limits[p])))
                if p in limits else "%s (unknown to the policy)" % p
                for p, v in sorted(top.items()) if p not in limits or v > limits[p]]
        if not over:
            return name, reasons
        reasons.append("not %s: %s" % (name, "; ".join(over)))
    return None, reasons


def platform_tag(path, platform):
    """The wheel platform tag for a library built for `platform` (a key of
    PLATFORMS): BinaryError unless the file is a shared library of that
    format and machine; a Linux one earns manylinux_2_X_<arch> when it meets
    a policy, else keeps linux_<arch>. Returns (tag, notes)."""
    if platform not in PLATFORMS:
        raise BinaryError("unknown platform %r (known: %s)" % (platform, ", ".join(PLATFORMS)))
    info = inspect(path)
    want_format, want_machine = PLATFORMS[platform]
    if (info["format"], info["machine"]) != (want_format, want_machine) or not info["shared"]:
        raise BinaryError("%s is a %s%s for machine 0x%x, not a %s shared library for machine 0x%x (%s)"
                          % (path, info["format"], "" if info["shared"] else " non-library",
                             info["machine"], want_format, want_machine, platform))
    if not platform.startswith("linux_"):
        return platform, []
    needed, top = linux_dependencies(path, info["machine"])
    policy, reasons = manylinux_policy(needed, top)
    arch = platform[len("linux_"):]
    return ("%s_%s" % (policy, arch) if policy else platform), reasons


def base_platform(tag):
    """manylinux_2_24_x86_64 -> linux_x86_64; other tags are their own."""
    m = re.fullmatch(r"manylinux_\d+_\d+_(\w+)", tag)
    return "linux_" + m.group(1) if m else tag


def library_file(directory):
    """The one real (not symlinked) VorlanqB library file under directory."""
    found = []
    for root, _, files in os.walk(directory):
        for f in files:
            p = os.path.join(root, f)
            if not os.path.islink(p) and (f == "VorlanqB.dll" or re.fullmatch(r"libVorlanqB\.so\.[\d.]+", f)):
                found.append(p)
    if len(found) != 1:
        raise BinaryError("expected one VorlanqB library under %s, found %s" % (directory, found or "none"))
    return found[0]
