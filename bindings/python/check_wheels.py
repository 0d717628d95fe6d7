#!/usr/bin/env python3
"""Checks vorlanqb wheels against what they claim, from the files inside:

    python3 bindings/python/check_wheels.py WHEEL...

- contents: exactly the package's files as in this tree, the library under
  the name the loader looks for on the tag's platform, and the dist-info
  files (METADATA with the version, Requires-Python and the dependencies,
  WHEEL, LICENSE, top_level.txt, RECORD); every RECORD hash and size right;
- tag: the file name's tag is WHEEL's, py3-none-<platform>;
- binary: a stripped shared library of the format and machine of the tag's
  platform (ELF x86-64 or AArch64, PE32 i386, PE32+ AMD64); for a
  manylinux_2_X tag, its needed libraries and the symbol versions objdump -T
  lists meet that policy, and it is the oldest policy they meet; it exports
  exactly the description's functions.
Exits 1 naming every failure. The package command and .ci/python.sh run it.
"""
import base64
import hashlib
import os
import re
import sys
import tempfile
import zipfile

import binary
import make_wheels


def check(path):
    """The failures of one wheel (empty when it is right) and a summary."""
    bad = []
    name = os.path.basename(path)
    ver = make_wheels.version()
    m = re.fullmatch(r"vorlanqb-([^-]+)-py3-none-([a-z0-9_]+)\.whl", name)
    if not m:
        return ["%s: not a vorlanqb-<version>-py3-none-<platform>.whl name" % name], ""
    if m.group(1) != ver:
        bad.append("version %s, the description says %s" % (m.group(1), ver))
    tag = m.group(2)
    platform = binary.base_platform(tag)
    if platform not in binary.PLATFORMS:
        return bad + ["platform tag %s is none of %s" % (tag, ", ".join(binary.PLATFORMS))], ""
    info = "vorlanqb-%s.dist-info/" % m.group(1)
    lib_name = "vorlanqb/" + make_wheels.bundled_name(platform)
    with zipfile.ZipFile(path) as z:
        entries = {e: z.read(e) for e in z.namelist()}
    want = {n: data for n, data in make_wheels.package_files()}
    expected = set(want) | {lib_name} | {info + f for f in
                                         ("METADATA", "WHEEL", "LICENSE", "top_level.txt", "RECORD")}
    if set(entries) != expected:
        bad.append("entries differ: missing %s, extra %s"
                   % (sorted(expected - set(entries)), sorted(set(entries) - expected)))
    for n, data in want.items():
        if n in entries and entries[n] != data:
            bad.append("%s differs from the source tree's" % n)
    wheel = entries.get(info + "WHEEL", b"").decode()
    if "\nTag: py3-none-%s\n" % tag not in wheel or "Root-Is-Purelib: false" not in wheel:
        bad.append("WHEEL does not say Tag: py3-none-%s, Root-Is-Purelib: false" % tag)
    meta = entries.get(info + "METADATA", b"").decode()
    for line in ["Version: " + ver, "Requires-Python: " + make_wheels.REQUIRES_PYTHON] + \
            ["Requires-Dist: " + d for d in make_wheels.DEPENDENCIES]:
        if "\n%s\n" % line not in meta:
            bad.append("METADATA lacks %r" % line)
    for row in entries.get(info + "RECORD", b"").decode().splitlines():
        f, digest, size = row.rsplit(",", 2)
        if f == info + "RECORD":
            continue
        data = entries.get(f)
        good = data is not None and size == str(len(data)) and digest == "sha256=" + \
            base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
        if not good:
            bad.append("RECORD row %s does not match the entry" % f)
    if lib_name not in entries:
        return bad, ""
    with tempfile.TemporaryDirectory() as tmp:
        lib = os.path.join(tmp, os.path.basename(lib_name))
        with open(lib, "wb") as f:
            f.write(entries[lib_name])
        try:
            found = binary.inspect(lib)
        except binary.BinaryError as e:
            return bad + [str(e)], ""
        fmt, machine = binary.PLATFORMS[platform]
        if (found["format"], found["machine"]) != (fmt, machine) or not found["shared"]:
            bad.append("the library is a %s for machine 0x%x, the tag %s needs a %s shared library "
                       "for machine 0x%x" % (found["format"], found["machine"], tag, fmt, machine))
            return bad, ""
        if not found["stripped"]:
            bad.append("the library is not stripped")
        names = binary.exports(lib, found)
        want_names = sorted(fn["name"] for fn in make_wheels.api()["functions"])
        if names != want_names:
            bad.append("the library exports %s, not the %d exports of the description"
                       % (sorted(set(names) ^ set(want_names)) or names, len(want_names)))
        summary = "%s, machine 0x%x, stripped, %d exports" % (fmt, machine, len(names))
        if platform.startswith("linux_"):
            needed, top = binary.linux_dependencies(lib, machine)
            summary += "; needs %s; highest %s" % (
                " ".join(needed), " ".join("%s_%s" % (p, ".".join(map(str, v))) for p, v in sorted(top.items())))
            policies = dict(binary.POLICIES)
            claimed = tag[:-len(platform) + len("linux")] if tag != platform else None
            oldest, _ = binary.manylinux_policy(needed, top)
            if claimed:
                limits = policies.get(claimed)
                if limits is None:
                    bad.append("%s is not a policy this project checks" % claimed)
                else:
                    over = [p for p, v in top.items() if p not in limits or v > limits[p]]
                    foreign = set(needed) - binary.SYSTEM_LIBRARIES
                    if over or foreign:
                        bad.append("%s claimed, but %s" % (claimed, ", ".join(sorted(over) + sorted(foreign))))
            if claimed != oldest:
                bad.append("tagged %s, but the oldest policy met is %s" % (tag, oldest or "none"))
    return bad, summary


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    failed = 0
    for path in argv[1:]:
        bad, summary = check(path)
        if bad:
            failed += 1
            for b in bad:
                print("check_wheels: %s: %s" % (os.path.basename(path), b))
        else:
            print("check_wheels: %s ok (%d bytes; %s)" % (os.path.basename(path), os.path.getsize(path), summary))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
