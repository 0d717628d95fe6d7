# The release archives, each from a Release build that has passed the tests
# labelled "shipped" (what tells one build's bits from another's: the byte
# table under every kernel, the contraction check, the trigonometry fixture;
# the whole suite runs on each platform's own preset):
#   cmake -P packaging/package.cmake
# runs the workflow presets
#   package-windows        the 32-bit DLL (MinGW-w64, tests under Wine)   ...-win32.zip
#   package-windows-x64    the 64-bit DLL (tests under Wine's 64-bit loader) ...-win64.zip
#   package-linux          the native shared library                   ...-Linux-x86_64.tar.gz
#   package-linux-aarch64  the ARM64 shared library (tests under qemu)  ...-Linux-aarch64.tar.gz
# and beside each archive its debug archive, <name>-debug.zip or .tar.gz: the
# library as built, with its debug information, which stripped is the shipped
# one (the archives' binaries are stripped). All land in build/packages/,
# older ones removed. Then the NuGet package (packaging/nuget.cmake) and the
# Python wheels, one per platform built (bindings/python/make_wheels.py: the
# package with the stripped Release library, tagged from the binary), checked
# by bindings/python/check_wheels.py.
# Every build uses every core unless CMAKE_BUILD_PARALLEL_LEVEL says otherwise
# (CMAKE_BUILD_PARALLEL_LEVEL=2 cmake -P packaging/package.cmake).
cmake_policy(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} ${cores})
endif()
# Stripping a PE file writes the time into its header unless
# SOURCE_DATE_EPOCH names one: a fixed one keeps the shipped DLLs (in the
# ZIPs, the NuGet package and the wheels) the same bytes from the same source.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} 0)
endif()
set(out "${root}/build/packages")
file(GLOB old "${out}/VorlanqB-*.zip" "${out}/VorlanqB-*.tar.gz" "${out}/vorlanqb-*.whl")
if(old)
  file(REMOVE ${old})
endif()
# preset, build directory, the library's file in it
set(builds
  "package-windows|package-windows|src/VorlanqB.dll"
  "package-windows-x64|package-windows-x64|src/VorlanqB.dll"
  "package-linux|package-linux|src/libVorlanqB.so.@VERSION@"
  "package-linux-aarch64|package-linux-aarch64|src/libVorlanqB.so.@VERSION@")
foreach(b IN LISTS builds)
  string(REPLACE "|" ";" b "${b}")
  list(GET b 0 preset)
  list(GET b 1 dir)
  list(GET b 2 lib)
  message(STATUS "== cmake --workflow --preset ${preset}")
  execute_process(COMMAND ${CMAKE_COMMAND} --workflow --preset ${preset}
    WORKING_DIRECTORY ${root} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "workflow ${preset} failed (${rc})")
  endif()
  # The archive's name and the version, as CPack had them.
  include("${root}/build/${dir}/CPackConfig.cmake")
  string(REPLACE "@VERSION@" "${CPACK_PACKAGE_VERSION}" lib "${lib}")
  set(name "${CPACK_PACKAGE_FILE_NAME}-debug")
  set(stage "${root}/build/${dir}/debug-archive")
  file(REMOVE_RECURSE "${stage}")
  file(COPY "${root}/build/${dir}/${lib}" DESTINATION "${stage}/${name}")
  if(CPACK_GENERATOR STREQUAL "ZIP")
    set(archive "${out}/${name}.zip")
    set(tar cf "${archive}" --format=zip)
  else()
    set(archive "${out}/${name}.tar.gz")
    set(tar cfz "${archive}" --format=gnutar)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar ${tar} "${name}"
    WORKING_DIRECTORY "${stage}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "writing ${archive} failed (${rc})")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/nuget.cmake)
file(GLOB made "${out}/VorlanqB-*.zip" "${out}/VorlanqB-*.tar.gz" "${out}/VorlanqB.Net.*.nupkg")
foreach(archive IN LISTS made)
  file(SIZE "${archive}" size)
  message(STATUS "made ${archive} (${size} bytes)")
endforeach()

# The wheels: from every package build above (make_wheels.py takes the
# package presets' build directories that exist).
find_program(VQB_WHEEL_PYTHON NAMES python3)
if(NOT VQB_WHEEL_PYTHON)
  message(FATAL_ERROR "the Python wheels need python3 (Debian: python3)")
endif()
execute_process(COMMAND ${VQB_WHEEL_PYTHON} bindings/python/make_wheels.py --out build/packages
  WORKING_DIRECTORY ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_wheels.py failed (${rc})")
endif()
file(GLOB wheels "${root}/build/packages/vorlanqb-*.whl")
execute_process(COMMAND ${VQB_WHEEL_PYTHON} bindings/python/check_wheels.py ${wheels}
  WORKING_DIRECTORY ${root} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "check_wheels.py failed (${rc})")
endif()
