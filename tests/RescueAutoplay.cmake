# The rescue games end to end: the scripted child builds the vehicle in the
# headless executable, plays its game to the end layer and presses next, on
# a 16:9 screen, a tall phone and a tablet.
if(TARGET tinygarage)
  set(RESCUE_GAMES
      "FireTruck|opening FireTruck for FireTruck[^@]*LISTERNER CLICKED[^@]*phun NUOC[^@]*WWWWWWWWWWW 70[^@]*>>>>>>>>  VEHICLE: Loader"
      "Police|opening Police for Police[^@]*checkRight1 [^@]*checkRight [0-9][^@]*aaa[^@]*WIN[^@]*>>>>>>>>  VEHICLE: Ship")
  foreach(game ${RESCUE_GAMES})
    string(REPLACE "|" ";" parts "${game}")
    list(GET parts 0 vehicle)
    list(GET parts 1 expected)
    foreach(size 1334x750 2340x1080 2048x1536)
      add_test(NAME Executable.Autoplay${vehicle}Game.${size}
        COMMAND tinygarage --headless --size ${size} --vehicle ${vehicle} --autoplay --frames 6000 --offline
          --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-${vehicle}-${size})
      set_tests_properties(Executable.Autoplay${vehicle}Game.${size} PROPERTIES
        PASS_REGULAR_EXPRESSION "${expected}"
        ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
    endforeach()
  endforeach()
endif()
