# The release archives, each from a Release build whose tests have passed:
#   cmake -P packaging/package.cmake
# runs the workflow presets package-windows (the MinGW-w64 cross build, its
# tests under Wine, the ZIP) and package-linux (the native build, its tests,
# the .tar.gz). Both archives land in build/packages/, older ones removed.
# Then the Python wheels, one per platform built (bindings/python/make_wheels.py:
# the package with the stripped Release library, tagged from the binary),
# checked by bindings/python/check_wheels.py.
cmake_policy(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
file(GLOB old "${root}/build/packages/VorlanqB-*.zip" "${root}/build/packages/VorlanqB-*.tar.gz"
  "${root}/build/packages/vorlanqb-*.whl")
if(old)
  file(REMOVE ${old})
endif()
foreach(preset package-windows package-linux)
  message(STATUS "== cmake --workflow --preset ${preset}")
  execute_process(COMMAND ${CMAKE_COMMAND} --workflow --preset ${preset}
    WORKING_DIRECTORY ${root} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "workflow ${preset} failed (${rc})")
  endif()
endforeach()
file(GLOB made "${root}/build/packages/VorlanqB-*.zip" "${root}/build/packages/VorlanqB-*.tar.gz")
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
