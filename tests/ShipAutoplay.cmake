# The fishing game end to end: the scripted child builds the ship, catches
# every fish (the rope hooks them, they jump to the table) and presses the
# end layer's next, which opens the truck's puzzle. On the three screen
# shapes the game is laid out for.
foreach(size 1334x750 2340x1080 2048x1536)
  add_test(NAME Executable.AutoplayShip_${size}
    COMMAND tinygarage --headless --vehicle Ship --autoplay --frames 12000 --size ${size} --seed 7 --offline
      --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-ship-${size})
  set_tests_properties(Executable.AutoplayShip_${size} PROPERTIES
    PASS_REGULAR_EXPRESSION "opening Ship for Ship[^@]*Keo TRUNG[^@]*XOA[^@]*>>>>>>>>  VEHICLE: Truck"
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 900)
endforeach()
