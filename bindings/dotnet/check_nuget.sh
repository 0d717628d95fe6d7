#!/usr/bin/env bash
# The NuGet package as a user receives it:
#   check_nuget.sh BUILD WORK RID=LIBRARY...   pack BUILD's assemblies with the
#                                              libraries into WORK, then check
#   check_nuget.sh --package FILE WORK [RID...] check FILE, requiring each RID
# The check: nupkg.py's (file list, .nuspec, each native library's machine
# against its RID, the .NET Standard surface), then the package unpacked and
# the binding's test suite compiled against each of its assemblies and run
# under mono with no LD_LIBRARY_PATH, so the library can only come from
# runtimes/linux-x64/native/ through the package's own dllmap; mono's log
# shows the file it opened. Then, when xbuild is installed, the suite built
# as a .NET Framework project that uses the package as packages.config does
# (the assembly by its HintPath, the package's build/net45 targets imported),
# run from its output directory.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [ "$1" = --package ]; then
  package=$2 work=$3; shift 3
  require=(); for rid in "$@"; do require+=(--require "$rid"); done
  rm -rf "$work"; mkdir -p "$work"
else
  build=$1 work=$2; shift 2
  rm -rf "$work"; mkdir -p "$work"
  natives=(); for n in "$@"; do natives+=(--native "$n"); done
  python3 "$here/nupkg.py" pack --build "$build" "${natives[@]}" --out "$work"
  package=$(ls "$work"/VorlanqB.Net.*.nupkg)
  require=(--require linux-x64)
fi
python3 "$here/nupkg.py" check "$package" "${require[@]}" --work "$work"
unset LD_LIBRARY_PATH
mkdir -p "$work/package"
(cd "$work/package" && unzip -q "$package")
rules=$work/rules.tsv
python3 "$here/generate.py" --rule-table "$rules"
# Which file mono opened is read from its log for a host making one call;
# the suite runs without the log, as it starts hosts of its own and reads
# what they print.
printf '%s\n' 'public static class Probe' '{' \
  '    public static int Main() { return VorlanqB.Vqb.ReorientLast(1) == 5 ? 0 : 1; }' '}' \
  >"$work/Probe.cs"
for tfm in net45 netstandard2.0; do
  lib=$work/package/lib/$tfm
  host=$work/host-$tfm
  mkdir -p "$host"
  mcs -nologo -langversion:7.2 -unsafe -r:"$lib/VorlanqB.Net.dll" -r:System.Core.dll \
    -out:"$host/VorlanqB.Tests.exe" "$here/Tests.cs"
  mcs -nologo -r:"$lib/VorlanqB.Net.dll" -out:"$host/Probe.exe" "$work/Probe.cs"
  # mono finds the managed assembly through MONO_PATH, as it would in the
  # program's directory; the native one only through the dllmap beside it.
  MONO_PATH=$lib mono "$host/VorlanqB.Tests.exe" "$root/src/exports.txt" "$rules" \
    >"$host/log" 2>&1 || { cat "$host/log"; echo "FAIL: the suite against lib/$tfm"; exit 1; }
  MONO_PATH=$lib MONO_LOG_LEVEL=debug MONO_LOG_MASK=dll mono "$host/Probe.exe" \
    >"$host/probe.log" 2>&1 || { cat "$host/probe.log"; echo "FAIL: a call through lib/$tfm"; exit 1; }
  opened=$(grep -o "DllImport loaded library '[^']*'" "$host/probe.log" | sort -u)
  want="$work/package/lib/$tfm/../../runtimes/linux-x64/native/libVorlanqB.so"
  if ! grep -qF "'$want'" <<<"$opened"; then
    echo "$opened"; echo "FAIL: lib/$tfm did not load $want"; exit 1
  fi
  tail -n 1 "$host/log"
  echo "lib/$tfm: the suite passed, the library loaded from runtimes/linux-x64/native/"
done
if command -v xbuild >/dev/null; then
  proj=$work/msbuild
  mkdir -p "$proj"
  cat >"$proj/Tests.csproj" <<EOF
<Project ToolsVersion="4.0" DefaultTargets="Build" xmlns="http://schemas.microsoft.com/developer/msbuild/2003">
  <PropertyGroup>
    <OutputType>Exe</OutputType>
    <AssemblyName>VorlanqB.Tests</AssemblyName>
    <TargetFrameworkVersion>v4.5</TargetFrameworkVersion>
    <OutputPath>bin/</OutputPath>
    <PlatformTarget>AnyCPU</PlatformTarget>
    <AllowUnsafeBlocks>true</AllowUnsafeBlocks>
    <LangVersion>7.2</LangVersion>
  </PropertyGroup>
  <ItemGroup>
    <Reference Include="System" />
    <Reference Include="System.Core" />
    <Reference Include="VorlanqB.Net"><HintPath>$work/package/lib/net45/VorlanqB.Net.dll</HintPath></Reference>
    <Compile Include="$here/Tests.cs" />
  </ItemGroup>
  <Import Project="\$(MSBuildToolsPath)/Microsoft.CSharp.targets" />
  <Import Project="$work/package/build/net45/VorlanqB.Net.targets" />
</Project>
EOF
  xbuild /nologo /v:quiet "$proj/Tests.csproj" >"$proj/build.log" 2>&1 || {
    cat "$proj/build.log"; echo "FAIL: xbuild of a project using the package"; exit 1; }
  [ -f "$proj/bin/runtimes/linux-x64/native/libVorlanqB.so" ] || {
    echo "FAIL: the package's targets left no runtimes/linux-x64/native/ in the output"; exit 1; }
  (cd / && mono "$proj/bin/VorlanqB.Tests.exe" "$root/src/exports.txt" "$rules") >"$proj/log" 2>&1 || {
    cat "$proj/log"; echo "FAIL: the suite built with the package's targets"; exit 1; }
  tail -n 1 "$proj/log"
  echo "xbuild project: the suite passed from its output directory"
fi
