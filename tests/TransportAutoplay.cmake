# The passenger games end to end: the scripted child builds the vehicle in
# the headless executable, plays its game to the end layer and presses next,
# on a 16:9 screen, a tall phone and a tablet.
if(TARGET tinygarage)
  foreach(size 1334x750 2340x1080 2048x1536)
    add_test(NAME Executable.AutoplayBusGame.${size}
      COMMAND tinygarage --headless --size ${size} --vehicle Bus --autoplay --frames 5200 --offline
        --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-bus-${size})
    set_tests_properties(Executable.AutoplayBusGame.${size} PROPERTIES
      PASS_REGULAR_EXPRESSION "opening Bus for Bus[^@]*Collided[^@]*Collided[^@]*Collided[^@]*win 4[^@]*win 5[^@]*win 6[^@]*>>>>>>>>  VEHICLE: Car"
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
  endforeach()
endif()

if(TARGET tinygarage)
  foreach(size 1334x750 2340x1080 2048x1536)
    add_test(NAME Executable.AutoplayAirPlaneGame.${size}
      COMMAND tinygarage --headless --size ${size} --vehicle AirPlane --autoplay --frames 6000 --offline
        --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-airplane-${size})
    set_tests_properties(Executable.AutoplayAirPlaneGame.${size} PROPERTIES
      PASS_REGULAR_EXPRESSION "opening AriPlane for AirPlane[^@]*Collided[^@]*Collided[^@]*Collided[^@]*an keo[^@]*go end[^@]*>>>>>>>>  VEHICLE: Ambulance"
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
  endforeach()
endif()
