# Runs cmake/CheckLayers.cmake on one source tree.
#   -DCHECK=<CheckLayers.cmake> -DROOT=<tree> [-DOTHER=<tree>] [-DEXPECT=<text>]
# Without EXPECT the tree must pass; with it the check must fail and name
# EXPECT in its output.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${ROOT} "-DOTHER_ROOTS=${OTHER}" -P ${CHECK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT DEFINED EXPECT OR EXPECT STREQUAL "")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the check refused ${ROOT}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "the check let ${ROOT} pass")
endif()
string(FIND "${output}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the check failed without naming: ${EXPECT}")
endif()
