# Runs one fuzz target for a few seconds on a scratch copy of its seeds, so
# that what libFuzzer adds to the corpus never lands in the source tree.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(EXISTS ${SEEDS})
  file(COPY ${SEEDS}/ DESTINATION ${WORK})
endif()
execute_process(COMMAND ${EXE} -max_total_time=${SECONDS} -rss_limit_mb=2048 -max_len=65536 ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzz target ${EXE} failed with ${rc}")
endif()
