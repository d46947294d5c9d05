# End-to-end runs of the executable: headless frames and their screenshots.
tg_screenshot_test(HeadlessDefaultSize 1334 750
  --headless --frames 60 --assets ${TG_ASSET_ROOT})
# A wide phone: the full design width, a shorter visible height.
tg_screenshot_test(HeadlessWidePhone 1334 616
  --headless --frames 60 --size 2340x1080 --assets ${TG_ASSET_ROOT})
# Without --headless and with no screen, the game says so and runs headless.
tg_screenshot_test(NoScreenFallsBackToHeadless 1334 750
  --frames 10 --assets ${TG_ASSET_ROOT})

add_test(NAME Executable.UnknownOptionIsRefused COMMAND tinygarage --no-such-option)
set_tests_properties(Executable.UnknownOptionIsRefused PROPERTIES WILL_FAIL TRUE)

# Without --assets, run from the build tree, the game finds the content
# built beside it and starts as usual.
tg_screenshot_test(StartsWithTheBuiltContentWithoutAssets 1334 750 --headless --frames 60 --offline)
# The same from an installed layout (<prefix>/bin, <prefix>/share/tinygarage/assets).
add_test(NAME Executable.StartsFromAnInstalledLayout
  COMMAND ${CMAKE_COMMAND}
    -DEXE=$<TARGET_FILE:tinygarage> -DCHECK=$<TARGET_FILE:screenshot_check>
    -DROOT=${TG_ASSET_ROOT} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/installed
    "-DARGS=--headless;--frames;60;--offline"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/executable/InstalledLayout.cmake)
set_tests_properties(Executable.StartsFromAnInstalledLayout PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 120)

# A wrong --assets is refused with a non-zero exit and a line saying
# what is missing: no folder at all, or a folder without the game's
# first scene.
function(tg_refusal_test name expect)
  add_test(NAME Executable.${name}
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tinygarage> "-DEXPECT=${expect}" "-DARGS=${ARGN}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/executable/ExpectFailure.cmake)
  set_tests_properties(Executable.${name} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endfunction()
tg_refusal_test(RefusesAMissingAssetRoot "no content at ${CMAKE_CURRENT_BINARY_DIR}/no-such-assets; pass --assets DIR"
  --headless --frames 5 --assets ${CMAKE_CURRENT_BINARY_DIR}/no-such-assets)
tg_refusal_test(RefusesAnAssetRootWithoutTheGame
  "Home/Loading/Loading.csb[^@]*first scene could not be built from the content at ${PROJECT_SOURCE_DIR}/tests/fixtures/[^@]*pass --assets DIR"
  --headless --frames 5 --offline --assets ${PROJECT_SOURCE_DIR}/tests/fixtures)
tg_refusal_test(RefusesAPuzzleWithoutItsDocument
  "res/CSB_Puzzle/Bus.csb[^@]*first scene could not be built"
  --headless --frames 5 --offline --vehicle Bus --assets ${PROJECT_SOURCE_DIR}/tests/fixtures)

# One seed for the whole run: the puzzle seeds from the seed clock, which
# --seed stops. The outlines wait 1 s, then fade in over a random time
# of up to 0.4 s each: frame 58 shows them part-way.
add_test(NAME Executable.SameSeedDrawsTheSamePuzzle
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tinygarage> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/seeds
    -DSEED=7 -DOTHER_SEED=8
    "-DARGS=--headless;--frames;58;--offline;--vehicle;Bus;--assets;${TG_ASSET_ROOT}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/executable/SameSeed.cmake)
set_tests_properties(Executable.SameSeedDrawsTheSamePuzzle PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 180)

# Nothing leaves the device: a full play (the home scene, which asks for
# the remote files; a vehicle tapped; its puzzle built; the end layer; next
# into the second puzzle) against a loopback server that counts every
# connection, under a deployment whose remote files and links all point at
# it. The privacy deployment and --offline see none; the usual deployment
# with --online sees some, which shows the count is real.
add_executable(connection_counter ${CMAKE_CURRENT_SOURCE_DIR}/executable/ConnectionCounter.cpp)
target_link_libraries(connection_counter PRIVATE tg_rapidjson)
# tg_connection_test(NAME EXPECT BASE_DEPLOYMENT GAME_OPTION...)
function(tg_connection_test name expect base)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/connections/${name})
  set(absent)
  if(expect STREQUAL "0")
    # Nothing fetched, nothing recorded.
    set(absent --absent ${dir}/data/temp.plist --absent ${dir}/data/analytics.jsonl)
  endif()
  add_test(NAME Executable.${name}
    COMMAND connection_counter ${expect} ${base} ${dir} ${absent}
      -- $<TARGET_FILE:tinygarage> --headless --soak 2 --seed 3 --assets ${TG_ASSET_ROOT} --data ${dir}/data ${ARGN})
  set_tests_properties(Executable.${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "soak: done, 2 games played[^@]*connection_counter: PASS"
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    TIMEOUT 900)
  if(expect STREQUAL "0")
    # No ad is made, so none is drawn.
    set_tests_properties(Executable.${name} PROPERTIES FAIL_REGULAR_EXPRESSION "Initializing the (ad view|interstitial ad)")
  endif()
endfunction()
tg_connection_test(PrivateDeploymentOpensNoSocket 0 ${PROJECT_SOURCE_DIR}/config/deployment-private.json --online)
tg_connection_test(OfflineOpensNoSocket 0 ${PROJECT_SOURCE_DIR}/config/deployment.json --offline)
tg_connection_test(UsualDeploymentConnects some ${PROJECT_SOURCE_DIR}/config/deployment.json)

# A short soak: one round of all seventeen vehicles, chained by the end
# layers, with leak checking; scripts/soak's closing line must report
# every game played with no crash, leak or sanitizer report.
add_test(NAME Executable.SoakOfOneRound
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/soak --exe $<TARGET_FILE:tinygarage> --assets ${TG_ASSET_ROOT} 17)
set_tests_properties(Executable.SoakOfOneRound PROPERTIES
  PASS_REGULAR_EXPRESSION "soak: 17 of 17 games played, 0 crashes, 0 leaks, 0 sanitizer reports"
  TIMEOUT 1800)

# A single damaged content file of each kind: one line naming it, and the
# game goes on (the home scene, a puzzle, a race) and ends well.
# tg_damaged_content_test(NAME FILE MODE GAME_OPTION...)
function(tg_damaged_content_test name file mode)
  add_test(NAME Executable.Damaged${name}
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tinygarage> -DROOT=${TG_ASSET_ROOT}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/damaged/${name} -DFILE=${file} -DMODE=${mode} "-DARGS=${ARGN}"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/executable/DamagedContent.cmake)
  set_tests_properties(Executable.Damaged${name} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endfunction()
set(_home --headless --frames 150 --offline --seed 1)
set(_puzzle --headless --frames 900 --offline --seed 1 --vehicle Bus --autoplay)
tg_damaged_content_test(Texture Home/btnNext.png truncate ${_home})
tg_damaged_content_test(AtlasPlist Home/spriteSmall.plist truncate ${_home})
tg_damaged_content_test(SceneDocument res/BottomLayer.csb truncate ${_home})
tg_damaged_content_test(Font fonts/FontName/font_latin.fnt truncate ${_puzzle})
tg_damaged_content_test(Mp3 Music/BgMusic/musicHome.mp3 truncate ${_home})
tg_damaged_content_test(Skeleton res/Spine/car.json truncate ${_home})
tg_damaged_content_test(Particles Par/rightPar.plist truncate ${_puzzle})
tg_damaged_content_test(Shapes Race/map.plist truncate --headless --frames 3000 --offline --seed 1 --vehicle Car --autoplay)
tg_damaged_content_test(MissingTexture Home/btnNext.png missing ${_home})
tg_damaged_content_test(MissingMp3 Music/BgMusic/musicHome.mp3 missing ${_home})

# A data folder that cannot keep anything (a file, missing, read-only or
# on a full disk): the game starts, plays a round
# (home, a vehicle, its puzzle, its game or end layer, next), says once
# that its changes will not be kept and leaves what was there alone.
foreach(mode file missing readonly full)
  add_test(NAME Executable.DataFolder_${mode}
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:tinygarage> -DROOT=${TG_ASSET_ROOT}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/datafolder/${mode} -DMODE=${mode}
      "-DARGS=--headless;--soak;2;--seed;3;--offline"
      -P ${CMAKE_CURRENT_SOURCE_DIR}/executable/DataFolderFault.cmake)
  set_tests_properties(Executable.DataFolder_${mode} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600
    SKIP_REGULAR_EXPRESSION "runs as root, for whom nothing is read-only")
endforeach()

# Killed at random moments of first starts and puzzles, many times on one
# data folder: the game always starts again and keeps what it flushed.
add_test(NAME Executable.KilledAndStartedAgain
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/executable/KillAndRestart.sh $<TARGET_FILE:tinygarage> ${TG_ASSET_ROOT}
    ${CMAKE_CURRENT_BINARY_DIR}/killed)
set_tests_properties(Executable.KilledAndStartedAgain PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy" TIMEOUT 600
  PASS_REGULAR_EXPRESSION "KillAndRestart: PASS")
