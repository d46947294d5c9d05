# The mini crane end to end: the finished puzzle opens one of its two games
# at random, so each seed below is one that draws the game it names. The
# scripted child plays it to the end layer and presses next, on a phone, a
# wide phone and a tablet. Runs without --screenshot draw nothing.
function(crane_autoplay game seed frames pattern)
  foreach(size 1334x750 2340x1080 2048x1536)
    set(name Executable.AutoplayMiniCrane_${game}_${size})
    add_test(NAME ${name}
      COMMAND tinygarage --headless --vehicle MiniCrane --autoplay --frames ${frames} --size ${size} --offline
        --seed ${seed} --assets ${TG_ASSET_ROOT} --data ${CMAKE_CURRENT_BINARY_DIR}/autoplay-${game}-${size})
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}"
      ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
  endforeach()
endfunction()

crane_autoplay(MiniCrane 1 5000
  "opening MiniCrane for MiniCrane[^@]*level MiniCrane\n[^@]*PLAY BRAKE[^@]*MiniCrane won[^@]*level MiniCrane2[^@]*MiniCrane2 won[^@]*level MiniCrane1[^@]*MiniCrane1 won[^@]*>>>>>>>>  VEHICLE: Submarine")
crane_autoplay(MiniCrane2 7 3500
  "opening MiniCrane2 for MiniCrane[^@]*PLAY BRAKE[^@]*-DoneAction ACIDENT[^@]*Right[^@]*>>>>>>>>  VEHICLE: Submarine")
