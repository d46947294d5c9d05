# Runs the game on a copy of the asset root with one file damaged (cut to
# half its length, or gone) and expects it to go on: exit code 0, and a
# line on its output naming the file.
#   -DEXE=... -DROOT=<asset root> -DWORK=<scratch folder> -DFILE=<path in the root>
#   -DMODE=truncate|missing -DARGS="a;b"
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# Hard links: cheap, and a damaged file is written anew beside its link,
# so the built root stays as it is.
execute_process(COMMAND cp -al ${ROOT} ${WORK}/assets RESULT_VARIABLE copied)
if(NOT copied EQUAL 0)
  message(FATAL_ERROR "cannot copy ${ROOT}")
endif()
set(damaged ${WORK}/assets/${FILE})
if(NOT EXISTS ${damaged})
  message(FATAL_ERROR "${FILE} is not in the asset root; the test names a file the game no longer has")
endif()
if(MODE STREQUAL "missing")
  file(REMOVE ${damaged})
else()
  file(SIZE ${damaged} size)
  math(EXPR half "${size} / 2")
  execute_process(COMMAND head -c ${half} ${damaged} OUTPUT_FILE ${damaged}.cut)
  file(RENAME ${damaged}.cut ${damaged})
endif()
execute_process(COMMAND ${EXE} ${ARGS} --assets ${WORK}/assets --data ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tinygarage with ${FILE} ${MODE} exited with ${rc}")
endif()
get_filename_component(name ${FILE} NAME)
if(NOT "${out}${err}" MATCHES "${name}")
  message(FATAL_ERROR "tinygarage with ${FILE} ${MODE} said nothing of ${name}")
endif()
