#!/usr/bin/env python3
"""Writes and checks the VorlanqB.Net NuGet package.

A .nupkg is a ZIP in the Open Packaging layout: the .nuspec, [Content_Types].xml,
_rels/.rels and a core-properties part, then the package's own files. This
writes that layout directly, with a current .nuspec (a license expression),
so no NuGet client is needed to make it:

    nupkg.py pack --build DIR --native RID=FILE [--native RID=FILE ...] --out DIR
        DIR is a build of this project with mono-devel installed: its
        bindings/dotnet/nuget/ holds the assemblies, their XML documentation
        and metadata.json (the project's version, from the API description,
        and the licence and authors, from LICENSE, as CMake read them). Each
        native library goes to runtimes/RID/native/.
    nupkg.py check PACKAGE [--require RID ...]
        the file list, the .nuspec, each native library's machine against its
        RID (ELF e_machine, PE Machine), and that the netstandard2.0 assembly
        uses only types .NET Standard 2.0 has.

Package layout:
    lib/net45/, lib/netstandard2.0/    VorlanqB.Net.dll, .xml, .dll.config
    runtimes/<rid>/native/             libVorlanqB.so or VorlanqB.dll
    build/net45/VorlanqB.Net.targets   copies the native library a .NET
                                       Framework or Mono program needs
    build/net45/VorlanqB.Net.dll.config  the dllmap for that copy
    LICENSE.txt
.NET (Core, 5 and later) picks runtimes/<rid>/native/ itself; Mono reads the
.dll.config beside the assembly, whose dllmap names the library under
runtimes/ relative to the assembly's directory.
"""
import argparse
import hashlib
import json
import os
import re
import struct
import subprocess
import sys
import zipfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

ASSEMBLY = "VorlanqB.Net"
FRAMEWORKS = {"net45": ".NETFramework4.5", "netstandard2.0": ".NETStandard2.0"}

# RID -> (file the loader looks for, container, machine, Mono's os and cpu names).
RIDS = {
    "win-x86": ("VorlanqB.dll", "PE", 0x014C, "windows", "x86"),
    "win-x64": ("VorlanqB.dll", "PE", 0x8664, "windows", "x86-64"),
    "linux-x64": ("libVorlanqB.so", "ELF", 62, "linux", "x86-64"),
    "linux-arm64": ("libVorlanqB.so", "ELF", 183, "linux", "armv8"),
}
MACHINE_NAMES = {0x014C: "PE i386", 0x8664: "PE x86-64", 0xAA64: "PE arm64",
                 3: "ELF i386", 62: "ELF x86-64", 183: "ELF aarch64", 40: "ELF arm"}

# Zip entries carry this fixed time, so the same inputs give the same bytes.
STAMP = (2026, 1, 1, 0, 0, 0)


def machine(data):
    """(container, machine) of a PE or ELF file, or (None, None)."""
    if data[:4] == b"\x7fELF":
        little = data[5] == 1
        return "ELF", struct.unpack("<H" if little else ">H", data[18:20])[0]
    if data[:2] == b"MZ" and len(data) >= 0x40:
        pe = struct.unpack("<I", data[0x3C:0x40])[0]
        if data[pe:pe + 4] == b"PE\0\0":
            return "PE", struct.unpack("<H", data[pe + 4:pe + 6])[0]
    return None, None


def dllmap(rids, prefix):
    """Mono's dllmap for the RIDs present, targets relative to the assembly."""
    lines = ["<!-- Mono reads this beside VorlanqB.Net.dll: DllImport(\"VorlanqB\") loads",
             "     the native library of the process's system and processor from the",
             "     package's runtimes/ (a path relative to this assembly's directory).",
             "     .NET ignores the file and takes runtimes/<rid>/native/ itself. -->",
             "<configuration>"]
    for rid in sorted(rids):
        name, _, _, os_name, cpu = RIDS[rid]
        lines.append('  <dllmap dll="VorlanqB" os="%s" cpu="%s" target="%sruntimes/%s/native/%s" />'
                     % (os_name, cpu, prefix, rid, name))
    lines.append("</configuration>")
    return "\n".join(lines) + "\n"


TARGETS = """<?xml version="1.0" encoding="utf-8"?>
<!-- For programs built for .NET Framework (or Mono) from this package, which
     take nothing from runtimes/ themselves: after the build the native
     libraries go to the output directory under runtimes/<rid>/native/, as
     .NET lays them out, with the dllmap for that layout beside the assembly.
     .NET Framework on Windows loads VorlanqB.dll from the program's directory,
     so the one of the process's bitness is copied there too: x86 (or AnyCPU
     with Prefer32Bit, the default of an .exe) takes win-x86, x64 (or AnyCPU
     without Prefer32Bit, on 64-bit Windows) win-x64. Set VorlanqBRuntime to
     choose another. -->
<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003">
  <PropertyGroup>
    <VorlanqBPackageRoot>$(MSBuildThisFileDirectory)..\\..\\</VorlanqBPackageRoot>
    <VorlanqBRuntime Condition="'$(VorlanqBRuntime)' == '' and '$(PlatformTarget)' == 'x86'">win-x86</VorlanqBRuntime>
    <VorlanqBRuntime Condition="'$(VorlanqBRuntime)' == '' and '$(PlatformTarget)' == 'x64'">win-x64</VorlanqBRuntime>
    <VorlanqBRuntime Condition="'$(VorlanqBRuntime)' == '' and '$(Prefer32Bit)' == 'true'">win-x86</VorlanqBRuntime>
    <VorlanqBRuntime Condition="'$(VorlanqBRuntime)' == ''">win-x64</VorlanqBRuntime>
  </PropertyGroup>
  <Target Name="VorlanqBCopyNative" AfterTargets="Build">
    <ItemGroup>
      <VorlanqBNative Include="$(VorlanqBPackageRoot)runtimes\\**\\*.*" />
      <VorlanqBWindowsDll Include="$(VorlanqBPackageRoot)runtimes\\$(VorlanqBRuntime)\\native\\VorlanqB.dll"
                          Condition="'$(OS)' == 'Windows_NT'" />
    </ItemGroup>
    <Copy SourceFiles="@(VorlanqBNative)" SkipUnchangedFiles="true"
          DestinationFiles="@(VorlanqBNative->'$(OutDir)runtimes\\%(RecursiveDir)%(Filename)%(Extension)')" />
    <Copy SourceFiles="@(VorlanqBWindowsDll)" DestinationFolder="$(OutDir)" SkipUnchangedFiles="true"
          Condition="Exists('@(VorlanqBWindowsDll)')" />
    <Copy SourceFiles="$(MSBuildThisFileDirectory)VorlanqB.Net.dll.config" DestinationFolder="$(OutDir)" />
  </Target>
</Project>
"""


def nuspec(meta, rids):
    groups = "\n".join('      <group targetFramework="%s" />' % FRAMEWORKS[t] for t in FRAMEWORKS)
    return """<?xml version="1.0" encoding="utf-8"?>
<package xmlns="http://schemas.microsoft.com/packaging/2013/05/nuspec.xsd">
  <metadata>
    <id>{id}</id>
    <version>{version}</version>
    <title>VorlanqB for .NET</title>
    <authors>{authors}</authors>
    <license type="expression">{license}</license>
    <requireLicenseAcceptance>false</requireLicenseAcceptance>
    <description>{description} Native libraries: {rids}.</description>
    <copyright>{copyright}</copyright>
    <tags>geometry bezier ellipse polygon points native</tags>
    <dependencies>
{groups}
    </dependencies>
  </metadata>
</package>
""".format(id=escape(meta["id"]), version=escape(meta["version"]), authors=escape(meta["authors"]),
           license=escape(meta["license"]), description=escape(meta["description"]),
           copyright=escape(meta["copyright"]), rids=", ".join(sorted(rids)), groups=groups)


def content_types(names):
    types = {"rels": "application/vnd.openxmlformats-package.relationships+xml",
             "psmdcp": "application/vnd.openxmlformats-package.core-properties+xml"}
    exts = sorted({n.rsplit(".", 1)[1] for n in names if "." in n.rsplit("/", 1)[-1]} - set(types))
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">']
    for e, t in sorted(types.items()):
        out.append('  <Default Extension="%s" ContentType="%s" />' % (e, t))
    for e in exts:
        out.append('  <Default Extension="%s" ContentType="application/octet" />' % e)
    out.append("</Types>")
    return "\n".join(out) + "\n"


def pack(args):
    nuget = os.path.join(args.build, "bindings", "dotnet", "nuget")
    with open(os.path.join(nuget, "metadata.json"), encoding="utf-8") as f:
        meta = json.load(f)
    files = {}  # name in the package -> bytes
    natives = {}
    for item in args.native:  # RID=PATH
        rid, path = item.split("=", 1)
        if rid not in RIDS:
            raise SystemExit("unknown RID %s (known: %s)" % (rid, ", ".join(sorted(RIDS))))
        with open(path, "rb") as f:
            data = f.read()
        name, kind, mach = RIDS[rid][:3]
        if machine(data) != (kind, mach):
            raise SystemExit("%s is %s, not the %s a %s library must be" % (
                path, MACHINE_NAMES.get(machine(data)[1], machine(data)), MACHINE_NAMES[mach], rid))
        natives[rid] = data
        files["runtimes/%s/native/%s" % (rid, name)] = data
    for tfm in FRAMEWORKS:
        for ext in (".dll", ".xml"):
            with open(os.path.join(nuget, "lib", tfm, ASSEMBLY + ext), "rb") as f:
                files["lib/%s/%s%s" % (tfm, ASSEMBLY, ext)] = f.read()
        files["lib/%s/%s.dll.config" % (tfm, ASSEMBLY)] = dllmap(natives, "../../").encode()
    files["build/net45/%s.targets" % ASSEMBLY] = TARGETS.encode()
    files["build/net45/%s.dll.config" % ASSEMBLY] = dllmap(natives, "").encode()
    with open(os.path.join(ROOT, "LICENSE"), "rb") as f:
        files["LICENSE.txt"] = f.read()

    spec_name = meta["id"] + ".nuspec"
    digest = hashlib.sha256(b"".join(k.encode() + v for k, v in sorted(files.items()))).hexdigest()
    props = "package/services/metadata/core-properties/%s.psmdcp" % digest[:32]
    files[spec_name] = nuspec(meta, natives).encode()
    files[props] = ("""<?xml version="1.0" encoding="utf-8"?>
<coreProperties xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns="http://schemas.openxmlformats.org/package/2006/metadata/core-properties">
  <dc:creator>%s</dc:creator>
  <dc:description>%s</dc:description>
  <dc:identifier>%s</dc:identifier>
  <version>%s</version>
  <keywords>geometry bezier ellipse polygon points native</keywords>
  <lastModifiedBy>bindings/dotnet/nupkg.py</lastModifiedBy>
</coreProperties>
""" % (escape(meta["authors"]), escape(meta["description"]), escape(meta["id"]),
       escape(meta["version"]))).encode()
    files["_rels/.rels"] = ("""<?xml version="1.0" encoding="utf-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
  <Relationship Type="http://schemas.microsoft.com/packaging/2010/07/manifest" Target="/%s" Id="R%s" />
  <Relationship Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="/%s" Id="R%s" />
</Relationships>
""" % (spec_name, digest[:16], props, digest[16:32])).encode()
    files["[Content_Types].xml"] = content_types(list(files)).encode()

    os.makedirs(args.out, exist_ok=True)
    out = os.path.join(args.out, "%s.%s.nupkg" % (meta["id"], meta["version"]))
    first = ["[Content_Types].xml", "_rels/.rels", spec_name]
    with zipfile.ZipFile(out, "w") as z:
        for name in first + sorted(set(files) - set(first)):
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, files[name])
    print("made %s (%d bytes; native: %s)" % (out, os.path.getsize(out), ", ".join(
        "%s %d bytes" % (rid, len(natives[rid])) for rid in sorted(natives))))
    return 0


def netstandard_types():
    """The type names Mono's netstandard 2.0 facade forwards: .NET Standard 2.0's types."""
    for api in ("4.7.1-api", "4.7.2-api", "4.8-api"):
        facade = "/usr/lib/mono/%s/Facades/netstandard.dll" % api
        if os.path.exists(facade):
            il = subprocess.run(["ikdasm", facade], capture_output=True, text=True, check=True).stdout
            return set(re.findall(r"^\.class extern (?:forwarder )?([\w.`]+)", il, re.M))
    return None


def check(args):
    errors = []
    with zipfile.ZipFile(args.package) as z:
        names = z.namelist()
        data = {n: z.read(n) for n in names}
    nuspecs = [n for n in names if "/" not in n and n.endswith(".nuspec")]
    if nuspecs != [ASSEMBLY + ".nuspec"]:
        errors.append("nuspec at the root: %s" % nuspecs)
    rids = sorted({n.split("/")[1] for n in names if n.startswith("runtimes/")})
    expected = {"[Content_Types].xml", "_rels/.rels", ASSEMBLY + ".nuspec", "LICENSE.txt",
                "build/net45/%s.targets" % ASSEMBLY, "build/net45/%s.dll.config" % ASSEMBLY}
    for tfm in FRAMEWORKS:
        expected |= {"lib/%s/%s%s" % (tfm, ASSEMBLY, e) for e in (".dll", ".xml", ".dll.config")}
    for rid in rids:
        if rid not in RIDS:
            errors.append("unknown RID runtimes/%s" % rid)
            continue
        expected.add("runtimes/%s/native/%s" % (rid, RIDS[rid][0]))
    props = [n for n in names if re.fullmatch(r"package/services/metadata/core-properties/\w+\.psmdcp", n)]
    if len(props) != 1:
        errors.append("core-properties parts: %s" % props)
    missing = sorted(expected - set(names))
    extra = sorted(set(names) - expected - set(props))
    if missing:
        errors.append("missing: %s" % ", ".join(missing))
    if extra:
        errors.append("not expected: %s" % ", ".join(extra))
    for rid in args.require or []:
        if rid not in rids:
            errors.append("no native library for %s" % rid)
    for rid in rids:
        if rid not in RIDS:
            continue
        name, kind, mach = RIDS[rid][:3]
        got = machine(data.get("runtimes/%s/native/%s" % (rid, name), b""))
        if got != (kind, mach):
            errors.append("runtimes/%s/native/%s is %s, not %s" % (
                rid, name, MACHINE_NAMES.get(got[1], got), MACHINE_NAMES[mach]))
        else:
            print("%-12s %s: %s" % (rid, name, MACHINE_NAMES[mach]))
    text = data.get(ASSEMBLY + ".nuspec", b"").decode()
    # The version is written once, in the API description.
    with open(os.path.join(ROOT, "api", "vorlanqb.api.json"), encoding="utf-8") as f:
        version = json.load(f)["version"]
    for tag, want in (("id", ASSEMBLY), ("version", version)):
        if "<%s>%s</%s>" % (tag, want, tag) not in text:
            errors.append("nuspec: no <%s>%s</%s>" % (tag, want, tag))
    if not re.search(r'<license type="expression">[\w.-]+</license>', text):
        errors.append("nuspec: no license expression")
    for tfm in FRAMEWORKS:
        config = data.get("lib/%s/%s.dll.config" % (tfm, ASSEMBLY), b"").decode()
        for rid in rids:
            if rid in RIDS and "../../runtimes/%s/native/%s" % (rid, RIDS[rid][0]) not in config:
                errors.append("lib/%s/%s.dll.config maps no %s" % (tfm, ASSEMBLY, rid))
        doc = data.get("lib/%s/%s.xml" % (tfm, ASSEMBLY), b"").decode()
        if doc.count("<member name=") < 100 or "M:VorlanqB.Vqb.GetGearPoints" not in doc:
            errors.append("lib/%s/%s.xml: %d members documented" % (tfm, ASSEMBLY, doc.count("<member name=")))
    # The netstandard2.0 assembly references mscorlib, System and System.Core
    # (mcs resolves the facade's forwarders to them; every .NET Standard 2.0
    # platform has them as facades), so check that every type it takes from
    # them is one .NET Standard 2.0 has.
    allowed = netstandard_types()
    if allowed is None:
        print("ikdasm or Mono's netstandard facade missing: the .NET Standard type check is skipped")
    else:
        path = os.path.join(args.work or ".", "netstandard-check.dll")
        with open(path, "wb") as f:
            f.write(data["lib/netstandard2.0/%s.dll" % ASSEMBLY])
        il = subprocess.run(["ikdasm", path], capture_output=True, text=True, check=True).stdout
        os.remove(path)
        externs = set(re.findall(r"^\.assembly extern ([\w.]+)", il, re.M))
        used = set(re.findall(r"\[(?:mscorlib|System|System\.Core|netstandard)\]([\w.`]+)", il))
        outside = sorted(t for t in used if t not in allowed)
        if externs - {"mscorlib", "System", "System.Core", "netstandard"}:
            errors.append("netstandard2.0 assembly references %s" % sorted(externs))
        if outside:
            errors.append("netstandard2.0 assembly uses types outside .NET Standard 2.0: %s" % outside)
        else:
            print("netstandard2.0: %d types used, all in .NET Standard 2.0" % len(used))
    for e in errors:
        print("FAIL: " + e)
    if not errors:
        print("%s: %d files, native %s" % (os.path.basename(args.package), len(names), ", ".join(rids)))
    return 1 if errors else 0


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = p.add_subparsers(dest="command", required=True)
    pk = sub.add_parser("pack")
    pk.add_argument("--build", required=True)
    pk.add_argument("--native", action="append", default=[], metavar="RID=FILE")
    pk.add_argument("--out", required=True)
    ck = sub.add_parser("check")
    ck.add_argument("package")
    ck.add_argument("--require", action="append", metavar="RID")
    ck.add_argument("--work", help="a directory for scratch files")
    args = p.parse_args(argv)
    return pack(args) if args.command == "pack" else check(args)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
