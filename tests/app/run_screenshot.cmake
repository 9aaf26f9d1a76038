# Starts PROGRAM under Xvfb with --screenshot OUT and checks that a picture of the window came out.
file(REMOVE ${OUT})
file(REMOVE_RECURSE ${STORAGE})
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1080x1920x24" ${PROGRAM} --screenshot ${OUT} --storage ${STORAGE}
  RESULT_VARIABLE result
  TIMEOUT 150)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${result}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "no screenshot at ${OUT}")
endif()
file(SIZE ${OUT} size)
if(size LESS 2000)
  message(FATAL_ERROR "screenshot ${OUT} is missing or empty (${size} bytes)")
endif()
message(STATUS "screenshot saved: ${OUT} (${size} bytes)")
