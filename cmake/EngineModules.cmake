# The engine's modules and what each may use: the one table behind both the
# libraries (src/engine/CMakeLists.txt links them from it) and the include
# check (cmake/CheckLayers.cmake fails the build on an include it does not
# allow). Bottom first; a module may use the modules it names and, through
# them, everything those use. docs/architecture.md draws the same graph.
#
#   TG_ENGINE_<module>_FOLDERS  folders below src/engine/ (default: the name)
#   TG_ENGINE_<module>_USES     modules directly below it
#
# Headers in a module's detail/ folder are its own: only that module's
# sources (and its tests) include them.
set(TG_ENGINE_MODULES core runtime platform render audio ui particle skeleton physics scenefile app)

set(TG_ENGINE_core_USES "")
# scene, action and event are one library: a node runs actions and owns
# listeners, actions and the dispatcher act on nodes, the director owns the
# action manager and the dispatcher.
set(TG_ENGINE_runtime_FOLDERS scene action event)
set(TG_ENGINE_runtime_USES core)
# HTTP answers reach the main thread through the director's queue.
set(TG_ENGINE_platform_USES runtime)
set(TG_ENGINE_render_USES runtime platform)
set(TG_ENGINE_audio_USES platform)
set(TG_ENGINE_ui_USES render)
set(TG_ENGINE_particle_USES render)
set(TG_ENGINE_skeleton_USES render)
set(TG_ENGINE_physics_USES render)
set(TG_ENGINE_scenefile_USES ui particle)
# The application hooks, the command line, the pointer input, the document
# viewer's application object and the one reset of every service (sounds
# and physics shapes included); the executable sits on top.
set(TG_ENGINE_app_USES scenefile audio physics)

foreach(_module ${TG_ENGINE_MODULES})
  if(NOT DEFINED TG_ENGINE_${_module}_FOLDERS)
    set(TG_ENGINE_${_module}_FOLDERS ${_module})
  endif()
endforeach()
unset(_module)
