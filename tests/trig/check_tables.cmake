# The checked-in trigonometry tables are exactly what their generator writes.
execute_process(COMMAND ${PYTHON} ${GEN} OUTPUT_FILE ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GEN} failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${TABLE} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${TABLE} differs from what ${GEN} writes (${OUT}): regenerate it")
endif()
