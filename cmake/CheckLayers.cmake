# Fails when an include runs against the layers of cmake/EngineModules.cmake.
#
#   cmake -DSOURCE_ROOT=<dir with engine/, game/, platform/> [-DOTHER_ROOTS=<dirs>]
#         [-DSTAMP=<file>] -P CheckLayers.cmake
#
# OTHER_ROOTS are trees that use the engine from outside (tests/, tools/).
#
# Rules, for every quoted include of a .h or .cpp file:
#   - a file of an engine module includes "engine/<folder>/..." only for the
#     folders of that module and of the modules it uses, directly or not;
#   - "engine/<folder>/detail/..." only from the folders of its own module
#     (and, in another root, from engine/<folder of that module>/: its tests);
#   - the engine includes nothing of "game/" or "platform/"; the game nothing
#     of "platform/" (the entry points sit on top of it);
#   - every folder below engine/ belongs to a module of the table.
# Every violation is one line naming the file and the include. STAMP is
# written only when there is no violation, so the build step runs again
# until the includes are mended.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_ROOT)
  message(FATAL_ERROR "CheckLayers.cmake: pass -DSOURCE_ROOT=<dir>")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/EngineModules.cmake)

# What each module may reach: its own folders and those of every module
# below it. A module may only name modules listed before it.
set(seen "")
foreach(module ${TG_ENGINE_MODULES})
  set(reach ${TG_ENGINE_${module}_FOLDERS})
  foreach(used ${TG_ENGINE_${module}_USES})
    if(NOT used IN_LIST seen)
      message(FATAL_ERROR "EngineModules.cmake: ${module} uses ${used}, which is not a module listed before it")
    endif()
    list(APPEND reach ${reach_${used}})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(reach_${module} ${reach})
  foreach(folder ${TG_ENGINE_${module}_FOLDERS})
    set(module_of_${folder} ${module})
  endforeach()
  list(APPEND seen ${module})
endforeach()

set(violations 0)
macro(violation text)
  message("layers: ${text}")
  math(EXPR violations "${violations} + 1")
endmacro()

# Checks one file below `root`; `part` is "engine", "game", "platform" or
# "other", `module` the engine module of engine files and of their tests.
function(check_file file root part module)
  get_filename_component(parent ${root} DIRECTORY)
  file(RELATIVE_PATH shown ${parent} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    if(included MATCHES "^engine/([^/]+)/(detail/)?")
      set(folder ${CMAKE_MATCH_1})
      set(detail ${CMAKE_MATCH_2})
      if(NOT DEFINED module_of_${folder})
        violation("${shown} includes \"${included}\": engine/${folder} is in no module of cmake/EngineModules.cmake")
      elseif(detail AND NOT module_of_${folder} STREQUAL module)
        violation("${shown} includes \"${included}\": a detail/ header of ${module_of_${folder}} is for that module alone")
      elseif(part STREQUAL "engine" AND NOT folder IN_LIST reach_${module})
        string(REPLACE ";" ", " allowed "${reach_${module}}")
        violation("${shown} includes \"${included}\": ${module} may include ${allowed}")
      endif()
    elseif(included MATCHES "^(game|platform)/")
      if(part STREQUAL "engine" OR (part STREQUAL "game" AND CMAKE_MATCH_1 STREQUAL "platform"))
        violation("${shown} includes \"${included}\": ${part} sits below ${CMAKE_MATCH_1}")
      endif()
    endif()
  endforeach()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_ROOT}/engine ${SOURCE_ROOT}/engine/*)
foreach(folder ${folders})
  if(NOT IS_DIRECTORY ${SOURCE_ROOT}/engine/${folder})
    continue()
  endif()
  if(NOT DEFINED module_of_${folder})
    violation("engine/${folder}/ is in no module of cmake/EngineModules.cmake")
    continue()
  endif()
  file(GLOB_RECURSE files ${SOURCE_ROOT}/engine/${folder}/*.h ${SOURCE_ROOT}/engine/${folder}/*.cpp)
  foreach(file ${files})
    check_file(${file} ${SOURCE_ROOT} engine ${module_of_${folder}})
  endforeach()
endforeach()
foreach(part game platform)
  file(GLOB_RECURSE files ${SOURCE_ROOT}/${part}/*.h ${SOURCE_ROOT}/${part}/*.cpp)
  foreach(file ${files})
    check_file(${file} ${SOURCE_ROOT} ${part} "")
  endforeach()
endforeach()
foreach(root ${OTHER_ROOTS})
  file(GLOB_RECURSE files ${root}/*.h ${root}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH relative ${root} ${file})
    if(relative MATCHES "^fixtures/")
      continue()  # test input, some of it wrong on purpose
    endif()
    set(module "")
    if(relative MATCHES "^engine/([^/]+)/")
      set(module ${module_of_${CMAKE_MATCH_1}})
    endif()
    check_file(${file} ${root} other "${module}")
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "layers: ${violations} break(s) of the layers in cmake/EngineModules.cmake")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
