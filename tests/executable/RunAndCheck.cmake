# Runs the game headless and checks the screenshot it writes.
#   -DEXE=... -DCHECK=... -DOUT=... -DWIDTH=... -DHEIGHT=... -DARGS="a;b"
file(REMOVE ${OUT})
execute_process(COMMAND ${EXE} ${ARGS} --screenshot ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tinygarage ${ARGS} exited with ${rc}")
endif()
execute_process(COMMAND ${CHECK} ${OUT} ${WIDTH} ${HEIGHT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot ${OUT} failed its check")
endif()
