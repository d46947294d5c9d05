# The headless viewer: `tinygarage --document FILE` draws one scene
# document alone.
tg_screenshot_test(DocumentViewerDrawsTheWidgetSample 1334 750
  --headless --frames 5 --assets ${PROJECT_SOURCE_DIR}/tests/fixtures --document ui/AllWidgets.csb)

add_test(NAME Executable.DocumentViewerRefusesAMissingDocument
  COMMAND tinygarage --headless --frames 1 --assets ${PROJECT_SOURCE_DIR}/tests/fixtures --document ui/None.csb)
set_tests_properties(Executable.DocumentViewerRefusesAMissingDocument PROPERTIES
  WILL_FAIL TRUE ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
