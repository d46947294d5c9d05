# End-to-end runs of the executable: headless frames and their screenshots.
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
