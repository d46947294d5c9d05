# The demo driver end to end: a scripted child builds the bus in the
# headless executable, which logs the win and the attempt to open its game.
if(TARGET tinygarage)
  add_test(NAME Executable.AutoplayBuildsTheBus
    COMMAND tinygarage --headless --vehicle Bus --autoplay --frames 2000 --offline
      --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-data)
  set_tests_properties(Executable.AutoplayBuildsTheBus PROPERTIES
    PASS_REGULAR_EXPRESSION "checkRight 12[^@]*WIN[^@]*opening Bus for Bus"
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endif()
