# The passenger games end to end: the scripted child builds the vehicle in
# the headless executable, plays its game to the end layer and presses next,
# on a 16:9 screen, a tall phone and a tablet; the log lines that mark the
# game's progress must come in order.
function(tg_autoplay_game vehicle frames expected)
  foreach(size 1334x750 2340x1080 2048x1536)
    add_test(NAME Executable.Autoplay${vehicle}Game.${size}
      COMMAND tinygarage --headless --size ${size} --vehicle ${vehicle} --autoplay --frames ${frames} --offline
        --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-${vehicle}-${size})
    set_tests_properties(Executable.Autoplay${vehicle}Game.${size} PROPERTIES
      PASS_REGULAR_EXPRESSION "${expected}"
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
  endforeach()
endfunction()

tg_autoplay_game(Bus 5200
  "opening Bus for Bus[^@]*Collided[^@]*Collided[^@]*Collided[^@]*win 4[^@]*win 5[^@]*win 6[^@]*>>>>>>>>  VEHICLE: Car")
tg_autoplay_game(AirPlane 6000
  "opening AriPlane for AirPlane[^@]*Collided[^@]*Collided[^@]*Collided[^@]*an keo[^@]*go end[^@]*>>>>>>>>  VEHICLE: Ambulance")
