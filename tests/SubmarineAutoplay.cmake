# The submarine game end to end: the scripted child builds the submarine in
# the headless executable, steers it to the three boxes, answers each quiz
# and presses next, which opens the auger excavator's puzzle. Two runs on
# one data folder play both seas: a fresh folder has no "RANDOM_MODE", so
# the first run plays map 1 and stores 1, and the second plays map 2. On a
# 16:9 screen, a tall phone and a tablet.
foreach(size 1334x750 2340x1080 2048x1536)
  set(data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-submarine-${size})
  set(prefix Executable.AutoplaySubmarineGame.${size})
  add_test(NAME ${prefix}.fresh COMMAND ${CMAKE_COMMAND} -E rm -rf ${data})
  set_tests_properties(${prefix}.fresh PROPERTIES FIXTURES_SETUP submarine-${size})
  foreach(run map1 map2)
    if(run STREQUAL map1)
      set(stored 1)
    else()
      set(stored 0)
    endif()
    add_test(NAME ${prefix}.${run}
      COMMAND tinygarage --headless --size ${size} --vehicle Submarine --autoplay --frames 9000 --seed 5 --offline
        --assets ${TG_ASSET_ROOT} --data ${data})
    set_tests_properties(${prefix}.${run} PROPERTIES
      PASS_REGULAR_EXPRESSION "opening Submarine for Submarine[^@]*AudioManager::strVehicleChoose Submarine[^@]*randomModeSub: ${stored}[^@]*CHAM KHO BAU[^@]*Mo KHO BAU DUNG[^@]*CHAM KHO BAU[^@]*CHAM KHO BAU[^@]*>>>>>>>>  VEHICLE: AugerExcavator"
      FIXTURES_REQUIRED submarine-${size}
      RESOURCE_LOCK submarine-${size}
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600)
  endforeach()
  set_tests_properties(${prefix}.map2 PROPERTIES DEPENDS ${prefix}.map1)
endforeach()
