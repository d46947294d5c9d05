# End-to-end runs of the executable: headless frames and their screenshots.
if(TARGET tinygarage)
  add_executable(screenshot_check ${CMAKE_CURRENT_SOURCE_DIR}/executable/ScreenshotCheck.cpp)
  target_link_libraries(screenshot_check PRIVATE tg_engine)

  # name, expected width and height, arguments
  function(tg_screenshot_test name width height)
    add_test(NAME Executable.${name}
      COMMAND ${CMAKE_COMMAND}
        -DEXE=$<TARGET_FILE:tinygarage> -DCHECK=$<TARGET_FILE:screenshot_check>
        -DOUT=${CMAKE_CURRENT_BINARY_DIR}/screenshots/${name}.png
        -DWIDTH=${width} -DHEIGHT=${height}
        "-DARGS=${ARGN}"
        -P ${CMAKE_CURRENT_SOURCE_DIR}/executable/RunAndCheck.cmake)
    set_tests_properties(Executable.${name} PROPERTIES
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
  endfunction()

  tg_screenshot_test(HeadlessDefaultSize 1334 750
    --headless --frames 60 --assets ${TG_ASSET_ROOT})
  # A wide phone: the full design width, a shorter visible height.
  tg_screenshot_test(HeadlessWidePhone 1334 616
    --headless --frames 60 --size 2340x1080 --assets ${TG_ASSET_ROOT})
  # Without --headless and with no screen, the game says so and runs headless.
  tg_screenshot_test(NoScreenFallsBackToHeadless 1334 750
    --frames 10 --assets ${TG_ASSET_ROOT})

  add_test(NAME Executable.UnknownOptionIsRefused COMMAND tinygarage --no-such-option)
  set_tests_properties(Executable.UnknownOptionIsRefused PROPERTIES WILL_FAIL TRUE)
endif()
