# The train ride end to end: the scripted child builds the train in the
# headless executable, rides through the three stations to the last strip
# and presses next on the end layer, on a phone, a wide phone and a tablet.
if(TARGET tinygarage)
  set(seed 40)
  foreach(size 1334x750 2340x1080 2048x1536)
    math(EXPR seed "${seed} + 1")
    set(name Executable.AutoplayTrain${size})
    add_test(NAME ${name}
      COMMAND tinygarage --headless --vehicle Train --autoplay --frames 8000 --offline --size ${size} --seed ${seed}
        --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/train-data-${size})
    set_tests_properties(${name} PROPERTIES
      PASS_REGULAR_EXPRESSION
        "opening TrainRace for Train[^@]*CREATE ROAD[^@]*\nstop\n[^@]*AN : 4[^@]*\nstop\n[^@]*\nstop\n[^@]*NUMAP: 31[^@]*>>>>>>>>  VEHICLE: DumpTruck"
      FAIL_REGULAR_EXPRESSION "TrainRace: [^\n]*(no ride|no passengers|no physics body)"
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
  endforeach()
endif()
