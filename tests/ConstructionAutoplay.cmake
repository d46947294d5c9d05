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
construction_autoplay(Loader 5200
  "opening Loader for Loader[^@]*AudioManager::strVehicleChoose[^@]*WIN[^@]*btn[^@]*_listWeel.size\\(\\): 2[^@]*>>>>>>>>  VEHICLE: Motocycle")
construction_autoplay(DumpTruck 6200
  "opening DumpTruck for DumpTruck[^@]*btn[^@]*MOVE BUTTON[^@]*TURN3[^@]*MOVE BUTTON[^@]*WIN[^@]*>>>>>>>>  VEHICLE: RoadRoller")

construction_autoplay(ConcreteMixerTruck 10000
  "opening ConcreteMixerTruck for ConcreteMixerTruck[^@]*_listBtnFruit: [^@]*_______________TURN 0[^@]*CHAM CANCELED[^@]*_______________TURN 3[^@]*_______________TURN 8[^@]*_______________TURN 11[^@]*>>>>>>>>  VEHICLE: AirPlane")

construction_autoplay(RoadRoller 14000
  "opening RoadRoller for RoadRoller[^@]*TURN 4[^@]*CLICKED[^@]*TURN 10[^@]*WIN[^@]*TURN 19[^@]*>>>>>>>>  VEHICLE: MiniCrane")
construction_autoplay(AugerExcavator 9500
  "opening AugerExcavator for AugerExcavator[^@]*DRILL ho1[^@]*NEXT TURN[^@]*countFruit ALL: [^@]*PICK FRUIT[^@]*countFruit --: 0[^@]*>>>>>>>>  VEHICLE: ConcreteMixerTruck")
