# Two headless runs with the same --seed write the same picture; a run
# with another seed writes a different one.
#   -DEXE=... -DOUT=<folder> -DSEED=n -DOTHER_SEED=m -DARGS="a;b"
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(run first:${SEED} again:${SEED} other:${OTHER_SEED})
  string(REPLACE ":" ";" parts ${run})
  list(GET parts 0 name)
  list(GET parts 1 seed)
  execute_process(COMMAND ${EXE} ${ARGS} --seed ${seed} --data ${OUT}/${name}-data --screenshot ${OUT}/${name}.png
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tinygarage ${ARGS} --seed ${seed} exited with ${rc}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/first.png ${OUT}/again.png RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "two runs with --seed ${SEED} wrote different pictures (${OUT})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/first.png ${OUT}/other.png RESULT_VARIABLE same)
if(same EQUAL 0)
  message(FATAL_ERROR "--seed ${SEED} and --seed ${OTHER_SEED} wrote the same picture (${OUT})")
endif()
