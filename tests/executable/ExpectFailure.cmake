# Runs the game and expects it to refuse: a non-zero exit and a message on
# its output matching EXPECT.
#   -DEXE=... -DEXPECT=regex -DARGS="a;b"
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "tinygarage ${ARGS} exited with 0; expected a failure")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "tinygarage ${ARGS} did not say \"${EXPECT}\"")
endif()
