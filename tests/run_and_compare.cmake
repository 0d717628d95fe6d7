# Runs EXE (through EMULATOR when one is given, e.g. Wine, or qemu with its
# arguments joined by '|') and requires exit
# code 0 and standard output equal to the file EXPECTED, line ends aside.
# Run with cmake -P.
cmake_policy(VERSION 3.25)
set(command ${EXE})
if(EMULATOR)
  string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
  set(command ${EMULATOR} ${EXE})
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE "\r\n" "\n" out "${out}")
file(READ "${EXPECTED}" want)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} exited with ${rc}:\n${out}${err}")
endif()
if(NOT out STREQUAL want)
  message(FATAL_ERROR "${EXE} printed\n${out}\ninstead of (${EXPECTED})\n${want}")
endif()
message(STATUS "${EXE}: output as in ${EXPECTED}")
