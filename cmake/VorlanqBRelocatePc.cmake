# Run by CPack after it has staged the archive's files (CPACK_PRE_BUILD_SCRIPTS):
# the staged vorlanqb.pc names as its prefix the directory pkg-config finds it
# in, as many levels up as CPACK_VQB_PC_FILE lies below the prefix. Component
# staging puts it below <component>/<top-level directory>/.
file(GLOB_RECURSE pcs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/vorlanqb.pc")
list(FILTER pcs INCLUDE REGEX "/${CPACK_VQB_PC_FILE}$")
if(NOT pcs)
  message(FATAL_ERROR "staged archive lacks ${CPACK_VQB_PC_FILE}")
endif()
get_filename_component(dir "${CPACK_VQB_PC_FILE}" DIRECTORY)
string(REGEX REPLACE "[^/]+" ".." up "${dir}")
foreach(pc IN LISTS pcs)
  file(READ "${pc}" text)
  string(REGEX REPLACE "(^|\n)prefix=[^\n]*" "\\1prefix=\${pcfiledir}/${up}" text "${text}")
  file(WRITE "${pc}" "${text}")
endforeach()
