# IncludeCheck.*: the include-direction check of the build (cmake/CheckLayers.cmake) on
# small source trees under tests/fixtures/layers/, each breaking one rule,
# one breaking none, and on src/ itself.
# tg_layers_test(name root expect [other root]): expect "" for a tree that passes.
function(tg_layers_test name root expect)
  add_test(NAME IncludeCheck.${name}
    COMMAND ${CMAKE_COMMAND} -DCHECK=${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
      -DROOT=${root} "-DOTHER=${ARGN}" "-DEXPECT=${expect}" -P ${CMAKE_CURRENT_SOURCE_DIR}/layers/RunCheck.cmake)
endfunction()

set(LAYER_FIXTURES ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/layers)
tg_layers_test(UpwardIncludeFails ${LAYER_FIXTURES}/upward
  "engine/scene/Node.cpp includes \"engine/ui/Widget.h\": runtime may include")
tg_layers_test(SidewaysIncludeFails ${LAYER_FIXTURES}/sideways
  "engine/physics/PhysicsBody.cpp includes \"engine/skeleton/Skeleton.h\": physics may include")
tg_layers_test(OtherModulesDetailHeaderFails ${LAYER_FIXTURES}/detail
  "game/Title.cpp includes \"engine/render/detail/Utf8.h\": a detail/ header of render")
tg_layers_test(EngineIncludingTheGameFails ${LAYER_FIXTURES}/engine-sees-game
  "engine/core/Log.cpp includes \"game/Title.h\": engine sits below game")
tg_layers_test(FolderOutsideTheTableFails ${LAYER_FIXTURES}/unknown
  "engine/gadgets/ is in no module")
tg_layers_test(GameTestReachingIntoADetailHeaderFails ${LAYER_FIXTURES}/allowed
  "tests/game/TitleTest.cpp includes \"engine/render/detail/Utf8.h\": a detail/ header of render"
  ${LAYER_FIXTURES}/tests-outside/tests)
tg_layers_test(DownwardIncludesPass ${LAYER_FIXTURES}/allowed "" ${LAYER_FIXTURES}/tests-own/tests)
tg_layers_test(SourceTreePasses ${PROJECT_SOURCE_DIR}/src "" ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tools)
