# The street race end to end: the scripted child builds the car and the
# motorcycle in the headless executable, drives each race to the flag and
# presses next on the win layer, on a phone, a tall phone and a tablet.
if(TARGET tinygarage)
  # Each run pinned to a seed of its own: six streets, each repeatable.
  set(seed 10)
  foreach(size 1334x750 2340x1080 2048x1536)
    foreach(pair "Car;FireTruck" "Motocycle;Police")
      math(EXPR seed "${seed} + 1")
      list(GET pair 0 vehicle)
      list(GET pair 1 next)
      set(name Executable.AutoplayRace${vehicle}${size})
      add_test(NAME ${name}
        COMMAND tinygarage --headless --vehicle ${vehicle} --autoplay --frames 5000 --offline --size ${size} --seed ${seed}
          --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/race-data-${vehicle}-${size})
      set_tests_properties(${name} PROPERTIES
        PASS_REGULAR_EXPRESSION "WIN[^@]*opening RaceScene for ${vehicle}[^@]*CLICK GA[^@]*>>>>>>>>  VEHICLE: ${next}"
        FAIL_REGULAR_EXPRESSION "DIE COZ RED_LIGHT"
        ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
    endforeach()
  endforeach()
endif()
