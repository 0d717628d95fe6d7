# Runs ORACLE (C) and PROGRAM (Pascal), through EMULATOR when one is given,
# and requires both to exit 0 with the same standard output, line ends
# aside. Run with cmake -P.
cmake_policy(VERSION 3.25)
foreach(exe ORACLE PROGRAM)
  execute_process(COMMAND ${EMULATOR} ${${exe}} RESULT_VARIABLE rc OUTPUT_VARIABLE out_${exe}
    ERROR_VARIABLE err)
  string(REPLACE "\r\n" "\n" out_${exe} "${out_${exe}}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${${exe}} exited with ${rc}:\n${out_${exe}}${err}")
  endif()
endforeach()
if(NOT out_PROGRAM STREQUAL out_ORACLE)
  message(FATAL_ERROR "${PROGRAM} printed\n${out_PROGRAM}\ninstead of what ${ORACLE} printed\n${out_ORACLE}")
endif()
string(REGEX MATCHALL "\n" lines "${out_ORACLE}")
list(LENGTH lines n)
message(STATUS "${PROGRAM}: the same ${n} lines of bits as ${ORACLE}; every refusal checked")
