# An installed layout, <prefix>/bin/tinygarage beside
# <prefix>/share/tinygarage/assets, made from the build's executable and
# content: started without --assets, the game finds its content there.
#   -DEXE=... -DCHECK=... -DROOT=<asset root> -DPREFIX=... -DARGS="a;b"
file(REMOVE_RECURSE ${PREFIX})
file(MAKE_DIRECTORY ${PREFIX}/bin ${PREFIX}/share/tinygarage)
file(CREATE_LINK ${EXE} ${PREFIX}/bin/tinygarage COPY_ON_ERROR)
file(CREATE_LINK ${ROOT} ${PREFIX}/share/tinygarage/assets SYMBOLIC)
execute_process(COMMAND ${PREFIX}/bin/tinygarage ${ARGS} --screenshot ${PREFIX}/shot.png
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed tinygarage exited with ${rc}")
endif()
if(NOT "${err}" MATCHES "content from ${PREFIX}/share/tinygarage/assets/")
  message(FATAL_ERROR "the installed tinygarage did not take its content from ${PREFIX}/share/tinygarage/assets")
endif()
execute_process(COMMAND ${CHECK} ${PREFIX}/shot.png 1334 750 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed tinygarage's screenshot failed its check")
endif()
file(REMOVE_RECURSE ${PREFIX})
