# The release archives, each from a Release build whose tests have passed:
#   cmake -P packaging/package.cmake
# runs the workflow presets package-windows (the MinGW-w64 cross build, its
# tests under Wine, the ZIP) and package-linux (the native build, its tests,
# the .tar.gz). Both archives land in build/packages/, older ones removed.
# Every build uses every core unless CMAKE_BUILD_PARALLEL_LEVEL says otherwise
# (CMAKE_BUILD_PARALLEL_LEVEL=2 cmake -P packaging/package.cmake).
cmake_policy(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} ${cores})
endif()
file(GLOB old "${root}/build/packages/VorlanqB-*.zip" "${root}/build/packages/VorlanqB-*.tar.gz")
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
include(${CMAKE_CURRENT_LIST_DIR}/nuget.cmake)
file(GLOB made "${root}/build/packages/VorlanqB-*.zip" "${root}/build/packages/VorlanqB-*.tar.gz"
  "${root}/build/packages/VorlanqB.Net.*.nupkg")
foreach(archive IN LISTS made)
  file(SIZE "${archive}" size)
  message(STATUS "made ${archive} (${size} bytes)")
endforeach()
