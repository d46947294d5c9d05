# The contact-sheet tests write their pictures only when TG_SHEET_DIR names
# a folder, so one of them runs here with it: the harness's screenshots
# open and close a headless display, and a sanitizer build's leak checker
# then looks at that too. The pictures land in <build>/tests/sheets.
if(TARGET game_tests)
  set(sheets ${CMAKE_CURRENT_BINARY_DIR}/sheets)
  file(MAKE_DIRECTORY ${sheets})
  add_test(NAME Sheets.CarouselPages COMMAND game_tests --gtest_filter=CarouselSheetTest.WritesEveryPage)
  set_tests_properties(Sheets.CarouselPages PROPERTIES
    FAIL_REGULAR_EXPRESSION "SKIPPED|LeakSanitizer"
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;TG_SHEET_DIR=${sheets}" TIMEOUT 120)
endif()
