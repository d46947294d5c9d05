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

# The SVG files named by a JSON map of pictures: "path.svg", "path.svg#part"
# or { "picture": "path.svg", ... } (paths below assets/).
function(referenced_pictures json out)
  set(files "")
  string(JSON count LENGTH ${json})
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON key MEMBER ${json} ${i})
      string(JSON type TYPE ${json} ${key})
      if(type STREQUAL "OBJECT")
        string(JSON picture GET ${json} ${key} picture)
      else()
        string(JSON picture GET ${json} ${key})
      endif()
      string(REGEX REPLACE "#.*$" "" picture "${picture}")
      list(APPEND files ${SRC}/${picture})
    endforeach()
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The deployment settings travel with the content; the encrypted atlas is
# made with their texture key.
add_custom_command(OUTPUT ${ROOT}/deployment.json
  COMMAND ${ASSETC} deployment ${DEPLOYMENT} ${ROOT}/deployment.json
  DEPENDS ${DEPLOYMENT} assetc COMMENT "deployment settings" VERBATIM)
list(APPEND ASSET_OUTPUTS ${ROOT}/deployment.json)

# Single pictures: images/<path>.svg and the pictures of a scene folder,
# scenes/<path>.svg -> <path>.png; <path>.jpg.svg -> <path>.jpg (a JPEG)
file(GLOB_RECURSE IMAGE_SOURCES CONFIGURE_DEPENDS ${SRC}/images/*.svg ${SRC}/scenes/*.svg)
foreach(svg ${IMAGE_SOURCES})
  file(RELATIVE_PATH rel ${SRC} ${svg})
  string(REGEX REPLACE "^(images|scenes)/" "" rel ${rel})
  if(rel MATCHES "\\.jpg\\.svg$")
    string(REGEX REPLACE "\\.svg$" "" rel ${rel})
  else()
    string(REGEX REPLACE "\\.svg$" ".png" rel ${rel})
  endif()
  add_custom_command(OUTPUT ${ROOT}/${rel}
    COMMAND ${ASSETC} image ${svg} ${ROOT}/${rel}
    DEPENDS ${svg} assetc COMMENT "picture ${rel}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${rel})
endforeach()

# Vehicle parts for the games: vehicleparts/<path>.json names a group of a
# drawing in vehicles/ and its scale -> <path>.png
file(GLOB_RECURSE VEHICLE_PART_SOURCES CONFIGURE_DEPENDS ${SRC}/vehicleparts/*.json)
foreach(part ${VEHICLE_PART_SOURCES})
  file(RELATIVE_PATH rel ${SRC}/vehicleparts ${part})
  string(REGEX REPLACE "\\.json$" ".png" rel ${rel})
  read_source_json(${part} json)
  string(JSON drawing GET ${json} vehicle)
  add_custom_command(OUTPUT ${ROOT}/${rel}
    COMMAND ${ASSETC} vehiclepart ${part} ${SRC} ${ROOT}/${rel}
    DEPENDS ${part} ${SRC}/${drawing} assetc COMMENT "vehicle part ${rel}" VERBATIM)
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
  string(JSON named ERROR_VARIABLE no_pictures GET ${json} pictures)
  if(NOT no_pictures)
    referenced_pictures(${named} named_files)
    list(APPEND pictures ${named_files})
  endif()
  add_custom_command(OUTPUT ${ROOT}/${plist} ${ROOT}/${texture}
    COMMAND ${ASSETC} atlas ${folder} ${SRC} ${ROOT} ${DEPLOYMENT}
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

# Physics shapes: shapes/<path>.plist with shapes/<path>.manifest.json (the
# bodies the games look up) -> <path>.plist
file(GLOB_RECURSE SHAPE_SOURCES CONFIGURE_DEPENDS ${SRC}/shapes/*.plist)
foreach(plist ${SHAPE_SOURCES})
  file(RELATIVE_PATH rel ${SRC}/shapes ${plist})
  string(REGEX REPLACE "\\.plist$" ".manifest.json" manifest ${plist})
  add_custom_command(OUTPUT ${ROOT}/${rel}
    COMMAND ${ASSETC} shapes ${plist} ${manifest} ${ROOT}/${rel}
    DEPENDS ${plist} ${manifest} assetc COMMENT "shapes ${rel}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${rel})
endforeach()

# Parts of a drawing elsewhere in assets/ (a vehicle's body and wheels from
# the vehicle library): scenes/<folder>/parts.json maps picture names below
# <folder> to { "drawing": "vehicles/Car.svg", "group": "wheel1", "crop": true }.
file(GLOB_RECURSE PART_LISTS CONFIGURE_DEPENDS ${SRC}/scenes/*/parts.json)
foreach(list_file ${PART_LISTS})
  get_filename_component(folder ${list_file} DIRECTORY)
  file(RELATIVE_PATH base ${SRC}/scenes ${folder})
  read_source_json(${list_file} parts)
  string(JSON count LENGTH ${parts})
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON picture MEMBER ${parts} ${i})
    string(JSON drawing GET ${parts} ${picture} drawing)
    string(JSON group GET ${parts} ${picture} group)
    string(JSON crop ERROR_VARIABLE no_crop GET ${parts} ${picture} crop)
    set(crop_arg "")
    if(NOT no_crop AND crop)
      set(crop_arg crop)
    endif()
    add_custom_command(OUTPUT ${ROOT}/${base}/${picture}
      COMMAND ${ASSETC} part ${SRC}/${drawing} ${group} ${ROOT}/${base}/${picture} ${crop_arg}
      DEPENDS ${SRC}/${drawing} ${list_file} assetc COMMENT "part ${base}/${picture}" VERBATIM)
    list(APPEND ASSET_OUTPUTS ${ROOT}/${base}/${picture})
  endforeach()
endforeach()

# The vehicle library, as parts a game places: vehicles/<Name>.svg ->
# Vehicles/<Name>.plist, .png (a frame per part) and .json (where each sits)
file(GLOB LIBRARY_VEHICLES CONFIGURE_DEPENDS ${SRC}/vehicles/*.svg)
foreach(drawing ${LIBRARY_VEHICLES})
  get_filename_component(vehicle ${drawing} NAME_WE)
  set(base ${ROOT}/Vehicles/${vehicle})
  add_custom_command(OUTPUT ${base}.plist ${base}.png ${base}.json
    COMMAND ${ASSETC} vehicle ${drawing} ${ROOT}
    DEPENDS ${drawing} assetc COMMENT "vehicle parts Vehicles/${vehicle}.plist" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${base}.plist ${base}.png ${base}.json)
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
    referenced_pictures(${regions} named_files)
    list(APPEND parts ${named_files} ${folder}/regions.json)
  endif()
  add_custom_command(OUTPUT ${ROOT}/${base}.json ${ROOT}/${base}.atlas ${ROOT}/${base}.png
    COMMAND ${ASSETC} skeleton ${folder} ${SRC} ${ROOT} ${base}
    DEPENDS ${definition} ${parts} assetc COMMENT "skeleton ${base}.json" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${base}.json ${ROOT}/${base}.atlas ${ROOT}/${base}.png)
endforeach()

# Sample deployments: samples/<name>/<path>.svg and .plist -> <build>/samples/<name>/<path>.png
# and .plist, a search path to put before the asset root (tests, contact
# sheets). The game's own content does not include them.
file(GLOB_RECURSE SAMPLE_PICTURES CONFIGURE_DEPENDS ${SRC}/samples/*.svg)
foreach(svg ${SAMPLE_PICTURES})
  file(RELATIVE_PATH rel ${SRC}/samples ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel ${rel})
  add_custom_command(OUTPUT ${TG_SAMPLE_ROOT}/${rel}
    COMMAND ${ASSETC} image ${svg} ${TG_SAMPLE_ROOT}/${rel}
    DEPENDS ${svg} assetc COMMENT "sample picture ${rel}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${TG_SAMPLE_ROOT}/${rel})
endforeach()
file(GLOB_RECURSE SAMPLE_PLISTS CONFIGURE_DEPENDS ${SRC}/samples/*.plist)
foreach(plist ${SAMPLE_PLISTS})
  file(RELATIVE_PATH rel ${SRC}/samples ${plist})
  add_custom_command(OUTPUT ${TG_SAMPLE_ROOT}/${rel}
    COMMAND ${ASSETC} plist ${plist} ${TG_SAMPLE_ROOT}/${rel} 0
    DEPENDS ${plist} assetc COMMENT "sample list ${rel}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${TG_SAMPLE_ROOT}/${rel})
endforeach()

# Scene documents come last: they are checked against everything above.
# scenes/<path>.json with scenes/<path>.manifest.json -> <path>.csb
set(CONTENT_OUTPUTS ${ASSET_OUTPUTS})
file(GLOB_RECURSE SCENE_SOURCES CONFIGURE_DEPENDS ${SRC}/scenes/*.json)
list(FILTER SCENE_SOURCES EXCLUDE REGEX "\\.manifest\\.json$")
list(FILTER SCENE_SOURCES EXCLUDE REGEX "/parts\\.json$")
foreach(scene ${SCENE_SOURCES})
  file(RELATIVE_PATH rel ${SRC}/scenes ${scene})
  string(REGEX REPLACE "\\.json$" "" base ${rel})
  set(manifest ${SRC}/scenes/${base}.manifest.json)
  add_custom_command(OUTPUT ${ROOT}/${base}.csb
    COMMAND ${ASSETC} scene ${scene} ${manifest} ${ROOT} ${ROOT}/${base}.csb
    DEPENDS ${scene} ${manifest} ${CONTENT_OUTPUTS} assetc COMMENT "scene ${base}.csb" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/${base}.csb)
endforeach()

# Vehicle puzzles: puzzles/<Vehicle>.json cuts the pieces from the library
# drawing it names -> res/CSB_Puzzle/<Vehicle>.csb and its pictures in
# res/CSB_Puzzle/<Vehicle>/
file(GLOB PUZZLE_SOURCES CONFIGURE_DEPENDS ${SRC}/puzzles/*.json)
foreach(puzzle ${PUZZLE_SOURCES})
  get_filename_component(vehicle ${puzzle} NAME_WE)
  read_source_json(${puzzle} json)
  # A source without a drawing is refused by assetc, with its reason.
  string(JSON drawing ERROR_VARIABLE no_drawing GET ${json} drawing)
  set(drawing_file "")
  if(NOT no_drawing)
    set(drawing_file ${SRC}/${drawing})
  endif()
  add_custom_command(OUTPUT ${ROOT}/res/CSB_Puzzle/${vehicle}.csb
    COMMAND ${ASSETC} puzzle ${puzzle} ${SRC} ${ROOT}
    DEPENDS ${puzzle} ${drawing_file} ${CONTENT_OUTPUTS} assetc
    COMMENT "puzzle res/CSB_Puzzle/${vehicle}.csb" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${ROOT}/res/CSB_Puzzle/${vehicle}.csb)
endforeach()

add_custom_target(assets ALL DEPENDS ${ASSET_OUTPUTS})
