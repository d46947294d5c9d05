# The demo driver end to end: a scripted child builds the bus in the
# headless executable, which logs the win and the attempt to open its game.
add_test(NAME Executable.AutoplayBuildsTheBus
  COMMAND tinygarage --headless --vehicle Bus --autoplay --frames 2000 --offline
    --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-data)
set_tests_properties(Executable.AutoplayBuildsTheBus PROPERTIES
  PASS_REGULAR_EXPRESSION "checkRight 12[^@]*WIN[^@]*opening Bus for Bus"
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)

# Headless runs wait for the rasteriser once a frame, so a long autoplay
# keeps its memory flat instead of queueing frames in the GL driver. (It
# writes its last frame: a run without a screenshot rasterises nothing.)
add_executable(peak_memory ${CMAKE_CURRENT_SOURCE_DIR}/executable/PeakMemory.cpp)
add_test(NAME Executable.LongAutoplayKeepsMemoryFlat
  COMMAND peak_memory 400 $<TARGET_FILE:tinygarage> --headless --vehicle Bus --autoplay --frames 6000 --offline
    --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/long-autoplay-data
    --screenshot ${CMAKE_CURRENT_BINARY_DIR}/screenshots/LongAutoplay.png)
# AddressSanitizer keeps up to 256 MB of freed memory in quarantine to
# catch late uses; a small quarantine keeps the bound about the game.
set_tests_properties(Executable.LongAutoplayKeepsMemoryFlat PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16"
  TIMEOUT 900)
