# The NuGet package VorlanqB.Net.<version>.nupkg, run by package.cmake after
# the Release builds: the assemblies and XML documentation of the
# package-linux build (bindings/dotnet, with mono-devel) and, under
# runtimes/<rid>/native/, the stripped library of each Release build that
# exists (its install rules with --strip, as in the archives).
#   cmake -P packaging/nuget.cmake    on its own, from builds made before
cmake_policy(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(out "${root}/build/packages")
# build directory | RID | the library's name in an install tree
set(nuget_runtimes
  "package-windows|win-x86|bin/VorlanqB.dll"
  "package-windows-x64|win-x64|bin/VorlanqB.dll"
  "package-linux|linux-x64|lib/libVorlanqB.so.*.*.*"
  "package-linux-aarch64|linux-arm64|lib/libVorlanqB.so.*.*.*")
set(managed "${root}/build/package-linux")

file(GLOB old "${out}/VorlanqB.Net.*.nupkg")
if(old)
  file(REMOVE ${old})
endif()
if(NOT EXISTS "${managed}/bindings/dotnet/nuget/metadata.json")
  message(WARNING "no NuGet package: ${managed} has no package assemblies "
    "(they need mcs, mono and Mono's reference assemblies, Debian: mono-devel)")
  return()
endif()
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(natives)
foreach(r IN LISTS nuget_runtimes)
  string(REPLACE "|" ";" r "${r}")
  list(GET r 0 dir)
  list(GET r 1 rid)
  list(GET r 2 pattern)
  if(NOT EXISTS "${root}/build/${dir}/CMakeCache.txt")
    continue()
  endif()
  set(stage "${root}/build/${dir}/nuget-native")
  file(REMOVE_RECURSE "${stage}")
  execute_process(COMMAND ${CMAKE_COMMAND} --install "${root}/build/${dir}" --prefix "${stage}"
    --component Library --strip OUTPUT_QUIET RESULT_VARIABLE rc)
  file(GLOB lib "${stage}/${pattern}")
  if(NOT rc EQUAL 0 OR NOT lib)
    message(FATAL_ERROR "no ${pattern} from the install of build/${dir} (${rc})")
  endif()
  file(SIZE "${lib}" size)
  message(STATUS "${rid}: ${lib} (${size} bytes, stripped)")
  list(APPEND natives --native "${rid}=${lib}")
endforeach()
execute_process(COMMAND ${Python3_EXECUTABLE} "${root}/bindings/dotnet/nupkg.py" pack
  --build "${managed}" ${natives} --out "${out}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packing the NuGet package failed (${rc})")
endif()
