# Reads the machine code of the exports named in NAMES (separated by "|") in
# LIB with OBJDUMP -d and fails when any of them holds an instruction that
# reads or changes the floating-point state: x87 instructions (every mnemonic
# that starts with f), SSE arithmetic, comparisons and conversions, and the
# MXCSR reads and writes. Integer SSE (moves, integer arithmetic) is fine.
# These exports skip the floating-point guard on that ground.
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${LIB} OUTPUT_VARIABLE text
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump -d failed on ${LIB}")
endif()
string(REPLACE ";" "\\;" text "${text}")
string(REPLACE "\n" ";" text "${text}")
string(REPLACE "|" ";" names "${NAMES}")
set(fp "^(f[a-z0-9]+|v?(add|sub|mul|div|sqrt|min|max|cmp[a-z]*|u?comi|round|dp|hadd|hsub|addsub|rcp|rsqrt)(ss|sd|ps|pd)|v?cvt[a-z0-9]+|v?(ld|st)mxcsr|v?fmadd[a-z0-9]*)$")
foreach(name IN LISTS names)
  set(inside OFF)
  set(seen OFF)
  set(count 0)
  foreach(line IN LISTS text)
    if(line MATCHES "^[0-9a-f]+ <_?${name}(@[0-9]+)?>:$")
      set(inside ON)
      set(seen ON)
    elseif(inside AND line MATCHES "^[0-9a-f]+ <")
      set(inside OFF)
    elseif(inside AND line MATCHES "^ *[0-9a-f]+:[ \t]+([a-z0-9]+)")
      set(op "${CMAKE_MATCH_1}")
      math(EXPR count "${count} + 1")
      if(op MATCHES "${fp}")
        message(FATAL_ERROR "${name} holds the floating-point instruction: ${line}")
      endif()
    endif()
  endforeach()
  if(NOT seen OR count EQUAL 0)
    message(FATAL_ERROR "no code for ${name} in ${LIB}")
  endif()
  message(STATUS "${name}: ${count} instructions, none of them floating-point")
endforeach()
