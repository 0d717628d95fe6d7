# Writes OUT, a C file whose table vqbAllExports references every export named
# in the module definition file DEF, through the declarations of vorlanqb.h.
# A host linked with it makes the loader bind all of them, and a name the
# header does not declare fails to compile. Run with cmake -P.
cmake_policy(VERSION 3.25)
file(STRINGS "${DEF}" lines)
set(names "")
set(in_exports OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^EXPORTS")
    set(in_exports ON)
  elseif(in_exports AND line MATCHES "^[ \t]+([A-Za-z0-9_]+)[ \t]*$")
    list(APPEND names "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "${DEF} names no export")
endif()
list(TRANSFORM names REPLACE "^(.+)$" "    (VqbAnyFn)\\1" OUTPUT_VARIABLE entries)
list(JOIN entries ",\n" body)
file(WRITE "${OUT}.tmp" "/* Generated from ${DEF}. */
#include \"vorlanqb.h\"

typedef void (*VqbAnyFn)(void);
extern const VqbAnyFn vqbAllExports[];
extern const int vqbAllExportCount;
const VqbAnyFn vqbAllExports[] = {
${body}
};
const int vqbAllExportCount = ${count};
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
