# The ambulance end to end: the scripted child builds the ambulance in the
# headless executable, plays both stages (the second in a scene of its own)
# to the end layer and presses next, on a 16:9 screen, a tall phone and a
# tablet; the log lines that mark each stage must come in order.
if(TARGET tinygarage)
  set(AMBULANCE_EXPECTED
      "opening Ambulance for Ambulance[^@]*AudioManager::strVehicleChoose Ambulance[^@]*CLICKED[^@]*OK[^@]*WIN[^@]*AudioManager::strVehicleChoose Ambulance[^@]*CLICKED[^@]*OK[^@]*WIN[^@]*>>>>>>>>  VEHICLE: Bus")
  foreach(size 1334x750 2340x1080 2048x1536)
    add_test(NAME Executable.AutoplayAmbulanceGame.${size}
      COMMAND tinygarage --headless --size ${size} --vehicle Ambulance --autoplay --frames 6000 --offline
        --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-Ambulance-${size})
    set_tests_properties(Executable.AutoplayAmbulanceGame.${size} PROPERTIES
      PASS_REGULAR_EXPRESSION "${AMBULANCE_EXPECTED}"
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
  endforeach()
endif()
