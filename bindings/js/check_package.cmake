# npm accepts the package, it holds exactly what a user needs, and it installs and works.
execute_process(COMMAND ${NPM} pack --dry-run --json WORKING_DIRECTORY ${DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "npm pack --dry-run failed:\n${err}")
endif()
string(JSON name GET "${out}" 0 name)
string(JSON count LENGTH "${out}" 0 files)
set(files "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON f GET "${out}" 0 files ${i} path)
  list(APPEND files ${f})
endforeach()
list(SORT files)
set(want README.md package.json vorlanqb.d.ts vorlanqb.mjs)
if(EXISTS ${DIR}/LICENSE)
  set(want LICENSE ${want})
endif()
if(NOT name STREQUAL "vorlanqb" OR NOT files STREQUAL want)
  message(FATAL_ERROR "npm would pack ${name} with: ${files}; expected vorlanqb with: ${want}")
endif()
message(STATUS "npm pack: ${name} with ${files}")

# Packed and installed as a user would: import "vorlanqb" resolves through
# the package's exports and the module computes.
if(WORK AND NODE)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/consumer)
  execute_process(COMMAND ${NPM} pack --pack-destination ${WORK} WORKING_DIRECTORY ${DIR}
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  file(GLOB tgz ${WORK}/vorlanqb-*.tgz)
  if(NOT rc EQUAL 0 OR NOT tgz)
    message(FATAL_ERROR "npm pack failed:\n${err}")
  endif()
  file(WRITE ${WORK}/consumer/package.json "{\"name\": \"consumer\", \"private\": true, \"type\": \"module\"}\n")
  execute_process(COMMAND ${NPM} install --offline --no-audit --no-fund ${tgz}
    WORKING_DIRECTORY ${WORK}/consumer RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "npm install of ${tgz} failed:\n${err}")
  endif()
  file(WRITE ${WORK}/consumer/use.mjs [=[
import { plotStraight } from "vorlanqb";
console.log(Array.from(plotStraight({ count: 4, startX: 0, startY: 0, endX: 100, endY: 200 })).join(" "));
]=])
  execute_process(COMMAND ${NODE} use.mjs WORKING_DIRECTORY ${WORK}/consumer
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "0 0 25 50 50 100 75 150")
    message(FATAL_ERROR "the installed package gave '${out}':\n${err}")
  endif()
  message(STATUS "installed from ${tgz}: import \"vorlanqb\" works")
endif()
