# The content build: one custom command per output group, each depending on
# its own sources and on assetc, so that an unchanged source is not rebuilt
# and independent groups (voice folders, sounds, atlases) build in parallel.
# Every source folder mirrors the asset root's paths; see docs/content.md.
set(SRC ${CMAKE_CURRENT_SOURCE_DIR})
set(ROOT ${TG_ASSET_ROOT})
# assetc may carry sanitizers in the test build; the leak checker would
# report the one-time allocations of GLib and fontconfig as leaks.
set(ASSETC ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:assetc>)
set(DEPLOYMENT ${PROJECT_SOURCE_DIR}/config/deployment.json)
set(ASSET_OUTPUTS "")

# Reads a JSON source at configure time; CMake configures again when it changes.
macro(read_source_json path variable)
  file(READ ${path} ${variable})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
endmacro()

# The deployment settings travel with the content; the encrypted atlas is
# made with their texture key.
add_custom_command(OUTPUT ${ROOT}/deployment.json
  COMMAND ${ASSETC} deployment ${DEPLOYMENT} ${ROOT}/deployment.json
  DEPENDS ${DEPLOYMENT} assetc COMMENT "deployment settings" VERBATIM)
list(APPEND ASSET_OUTPUTS ${ROOT}/deployment.json)

# Single pictures: images/<path>.svg and the pictures of a scene folder,
# scenes/<path>.svg -> <path>.png
file(GLOB_RECURSE IMAGE_SOURCES CONFIGURE_DEPENDS ${SRC}/images/*.svg ${SRC}/scenes/*.svg)
foreach(svg ${IMAGE_SOURCES})
  file(RELATIVE_PATH rel ${SRC} ${svg})
  string(REGEX REPLACE "^(images|scenes)/" "" rel ${rel})
  string(REGEX REPLACE "\\.svg$" ".png" rel ${rel})
  add_custom_command(OUTPUT ${ROOT}/${rel}
    COMMAND ${ASSETC} image ${svg} ${ROOT}/${rel}
    DEPENDS ${svg} assetc COMMENT "picture ${rel}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${rel})
endforeach()

# Vehicles a game draws whole, straight from the vehicle library:
# vehicles/<Name>.svg -> the picture the game asks for (Name=path).
set(GAME_VEHICLE_PICTURES "Ship=res/GameSmallScene/Ship/ship.png")
foreach(entry ${GAME_VEHICLE_PICTURES})
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 vehicle)
  list(GET pair 1 rel)
  add_custom_command(OUTPUT ${ROOT}/${rel}
    COMMAND ${ASSETC} image ${SRC}/vehicles/${vehicle}.svg ${ROOT}/${rel}
    DEPENDS ${SRC}/vehicles/${vehicle}.svg assetc COMMENT "picture ${rel}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${rel})
endforeach()

# Atlases: atlases/<NAME>/atlas.json names the plist and texture paths.
file(GLOB ATLAS_DEFINITIONS CONFIGURE_DEPENDS ${SRC}/atlases/*/atlas.json)
foreach(definition ${ATLAS_DEFINITIONS})
  get_filename_component(folder ${definition} DIRECTORY)
  get_filename_component(name ${folder} NAME)
  read_source_json(${definition} json)
  string(JSON plist GET ${json} plist)
  string(JSON texture GET ${json} texture)
  file(GLOB pictures CONFIGURE_DEPENDS ${folder}/*.svg)
  add_custom_command(OUTPUT ${ROOT}/${plist} ${ROOT}/${texture}
    COMMAND ${ASSETC} atlas ${folder} ${ROOT} ${DEPLOYMENT}
    DEPENDS ${definition} ${pictures} ${DEPLOYMENT} assetc COMMENT "atlas ${plist}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${plist} ${ROOT}/${texture})
endforeach()

# Language files: languages/<file>.json -> Language/<file>.json
file(GLOB LANGUAGE_SOURCES CONFIGURE_DEPENDS ${SRC}/languages/*.json)
foreach(json ${LANGUAGE_SOURCES})
  get_filename_component(name ${json} NAME)
  set(kind "")
  if(name STREQUAL "infoGame.json")
    set(kind info)
  endif()
  add_custom_command(OUTPUT ${ROOT}/Language/${name}
    COMMAND ${ASSETC} language ${json} ${ROOT}/Language/${name} ${kind}
    DEPENDS ${json} assetc COMMENT "texts Language/${name}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/Language/${name})
endforeach()

# Bitmap fonts: fonts/<name>.json names its .fnt path and the texts it draws.
file(GLOB FONT_SOURCES CONFIGURE_DEPENDS ${SRC}/fonts/*.json)
foreach(font ${FONT_SOURCES})
  read_source_json(${font} json)
  string(JSON fnt GET ${json} fnt)
  string(JSON face GET ${json} face)
  string(REGEX REPLACE "\\.fnt$" ".png" page ${fnt})
  set(texts "")
  string(JSON count ERROR_VARIABLE no_texts LENGTH ${json} texts)
  if(NOT no_texts AND count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON text GET ${json} texts ${i})
      list(APPEND texts ${SRC}/${text})
    endforeach()
  endif()
  add_custom_command(OUTPUT ${ROOT}/${fnt} ${ROOT}/${page}
    COMMAND ${ASSETC} font ${font} ${SRC} ${ROOT}
    DEPENDS ${font} ${face} ${texts} assetc COMMENT "font ${fnt}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${fnt} ${ROOT}/${page})
endforeach()

# Sounds: sounds/<path>.sox (effects) and sounds/<path>.song (music) -> <path>.mp3
file(GLOB_RECURSE SOUND_SOURCES CONFIGURE_DEPENDS ${SRC}/sounds/*.sox ${SRC}/sounds/*.song)
foreach(source ${SOUND_SOURCES})
  file(RELATIVE_PATH rel ${SRC}/sounds ${source})
  string(REGEX REPLACE "\\.(sox|song)$" ".mp3" out ${rel})
  set(command sound)
  if(source MATCHES "\\.song$")
    set(command song)
  endif()
  add_custom_command(OUTPUT ${ROOT}/${out}
    COMMAND ${ASSETC} ${command} ${source} ${ROOT}/${out}
    DEPENDS ${source} assetc COMMENT "sound ${out}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${out})
endforeach()

# Voices: voices/<folder>.json -> Music/Speaker/<folder>/<vehicle>.mp3
set(VEHICLES AirPlane Ambulance Bus Car FireTruck Loader Motocycle Police Ship Truck Train
    DumpTruck RoadRoller MiniCrane Submarine AugerExcavator ConcreteMixerTruck)
file(GLOB VOICE_SOURCES CONFIGURE_DEPENDS ${SRC}/voices/*.json)
foreach(voice ${VOICE_SOURCES})
  get_filename_component(folder ${voice} NAME_WE)
  read_source_json(${voice} json)
  string(JSON texts GET ${json} texts)
  set(outputs "")
  foreach(vehicle ${VEHICLES})
    list(APPEND outputs ${ROOT}/Music/Speaker/${folder}/${vehicle}.mp3)
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${ASSETC} voices ${voice} ${SRC} ${ROOT}/Music/Speaker/${folder}
    DEPENDS ${voice} ${SRC}/${texts} assetc COMMENT "voices Music/Speaker/${folder}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${outputs})
endforeach()

# Particle systems: particles/<path>.plist -> <path>.plist
file(GLOB_RECURSE PARTICLE_SOURCES CONFIGURE_DEPENDS ${SRC}/particles/*.plist)
foreach(plist ${PARTICLE_SOURCES})
  file(RELATIVE_PATH rel ${SRC}/particles ${plist})
  add_custom_command(OUTPUT ${ROOT}/${rel}
    COMMAND ${ASSETC} plist ${plist} ${ROOT}/${rel} maxParticles particleLifespan
    DEPENDS ${plist} assetc COMMENT "particles ${rel}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${rel})
endforeach()

# Physics shapes: shapes/<path>.plist -> <path>.plist
file(GLOB_RECURSE SHAPE_SOURCES CONFIGURE_DEPENDS ${SRC}/shapes/*.plist)
foreach(plist ${SHAPE_SOURCES})
  file(RELATIVE_PATH rel ${SRC}/shapes ${plist})
  add_custom_command(OUTPUT ${ROOT}/${rel}
    COMMAND ${ASSETC} plist ${plist} ${ROOT}/${rel} bodies
    DEPENDS ${plist} assetc COMMENT "shapes ${rel}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${rel})
endforeach()

# Skeletons: skeletons/<path>/skeleton.json with one SVG per region (or a
# regions.json naming pictures elsewhere in assets/) ->
# <path>.json, <path>.atlas and its page <path>.png
file(GLOB_RECURSE SKELETON_DEFINITIONS CONFIGURE_DEPENDS ${SRC}/skeletons/*/skeleton.json)
foreach(definition ${SKELETON_DEFINITIONS})
  get_filename_component(folder ${definition} DIRECTORY)
  file(RELATIVE_PATH base ${SRC}/skeletons ${folder})
  file(GLOB parts CONFIGURE_DEPENDS ${folder}/*.svg)
  if(EXISTS ${folder}/regions.json)
    read_source_json(${folder}/regions.json regions)
    string(JSON count LENGTH ${regions})
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON region MEMBER ${regions} ${i})
      string(JSON picture GET ${regions} ${region})
      list(APPEND parts ${SRC}/${picture})
    endforeach()
    list(APPEND parts ${folder}/regions.json)
  endif()
  add_custom_command(OUTPUT ${ROOT}/${base}.json ${ROOT}/${base}.atlas ${ROOT}/${base}.png
    COMMAND ${ASSETC} skeleton ${folder} ${SRC} ${ROOT} ${base}
    DEPENDS ${definition} ${parts} assetc COMMENT "skeleton ${base}.json" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${base}.json ${ROOT}/${base}.atlas ${ROOT}/${base}.png)
endforeach()

# Scene documents come last: they are checked against everything above.
# scenes/<path>.json with scenes/<path>.manifest.json -> <path>.csb
set(CONTENT_OUTPUTS ${ASSET_OUTPUTS})
file(GLOB_RECURSE SCENE_SOURCES CONFIGURE_DEPENDS ${SRC}/scenes/*.json)
list(FILTER SCENE_SOURCES EXCLUDE REGEX "\\.manifest\\.json$")
foreach(scene ${SCENE_SOURCES})
  file(RELATIVE_PATH rel ${SRC}/scenes ${scene})
  string(REGEX REPLACE "\\.json$" "" base ${rel})
  set(manifest ${SRC}/scenes/${base}.manifest.json)
  add_custom_command(OUTPUT ${ROOT}/${base}.csb
    COMMAND ${ASSETC} scene ${scene} ${manifest} ${ROOT} ${ROOT}/${base}.csb
    DEPENDS ${scene} ${manifest} ${CONTENT_OUTPUTS} assetc COMMENT "scene ${base}.csb" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${base}.csb)
endforeach()

# Vehicle puzzles: puzzles/<Vehicle>.svg with puzzles/<Vehicle>.json ->
# res/CSB_Puzzle/<Vehicle>.csb and its pictures in res/CSB_Puzzle/<Vehicle>/
file(GLOB PUZZLE_DRAWINGS CONFIGURE_DEPENDS ${SRC}/puzzles/*.svg)
foreach(drawing ${PUZZLE_DRAWINGS})
  get_filename_component(vehicle ${drawing} NAME_WE)
  add_custom_command(OUTPUT ${ROOT}/res/CSB_Puzzle/${vehicle}.csb
    COMMAND ${ASSETC} puzzle ${drawing} ${SRC}/puzzles/${vehicle}.json ${ROOT}
    DEPENDS ${drawing} ${SRC}/puzzles/${vehicle}.json ${CONTENT_OUTPUTS} assetc
    COMMENT "puzzle res/CSB_Puzzle/${vehicle}.csb" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/res/CSB_Puzzle/${vehicle}.csb)
endforeach()

add_custom_target(assets ALL DEPENDS ${ASSET_OUTPUTS})
