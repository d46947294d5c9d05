# The construction games end to end: a scripted child builds the vehicle in
# the headless executable, plays its game to the end layer and presses
# next, on a phone, a wide phone and a tablet. Runs without --screenshot
# draw nothing, which keeps them fast.
function(construction_autoplay vehicle frames pattern)
  foreach(size 1334x750 2340x1080 2048x1536)
    set(name Executable.Autoplay${vehicle}Game_${size})
    add_test(NAME ${name}
      COMMAND tinygarage --headless --vehicle ${vehicle} --autoplay --frames ${frames} --size ${size} --offline
        --seed 7 --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-${vehicle}-${size})
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}"
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
  endforeach()
endfunction()

construction_autoplay(Truck 4500
  "opening Truck for Truck[^@]*checkRight 3[^@]*target : [^@]*W_listFruit : [^@]*WIN[^@]*>>>>>>>>  VEHICLE: Train")
construction_autoplay(RoadRoller 14000
  "opening RoadRoller for RoadRoller[^@]*TURN 4[^@]*CLICKED[^@]*TURN 10[^@]*WIN[^@]*TURN 19[^@]*>>>>>>>>  VEHICLE: MiniCrane")
