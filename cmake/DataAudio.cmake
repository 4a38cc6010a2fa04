# Music and sound effects: kestran-forge renders them from the scores in assets/music, then the
# four pieces are scrambled into the game's music folder and the effects copied beside them.
set(KESTRAN_AUDIO_FORGE_DIR ${CMAKE_BINARY_DIR}/forge/music)
set(KESTRAN_AUDIO_GAME_DIR ${KESTRAN_GAME_DIR}/music)
set(KESTRAN_AUDIO_PIECES op message01 stage1 boss1)
set(KESTRAN_AUDIO_EFFECTS)
foreach(n RANGE 1 10)
  list(APPEND KESTRAN_AUDIO_EFFECTS effect${n}.wav)
endforeach()

file(GLOB KESTRAN_AUDIO_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/music/*
  ${CMAKE_SOURCE_DIR}/tools/forge/audio/*)

set(forged)
foreach(piece ${KESTRAN_AUDIO_PIECES})
  list(APPEND forged ${KESTRAN_AUDIO_FORGE_DIR}/${piece}.ogg)
endforeach()
foreach(effect ${KESTRAN_AUDIO_EFFECTS})
  list(APPEND forged ${KESTRAN_AUDIO_FORGE_DIR}/${effect})
endforeach()

add_custom_command(
  OUTPUT ${forged}
  COMMAND kestran-forge audio ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/forge
  DEPENDS kestran-forge ${KESTRAN_AUDIO_SOURCES}
  COMMENT "Rendering music and sound effects"
  VERBATIM)

file(MAKE_DIRECTORY ${KESTRAN_AUDIO_GAME_DIR})
set(installed)
foreach(piece ${KESTRAN_AUDIO_PIECES})
  set(out ${KESTRAN_AUDIO_GAME_DIR}/${piece}.ogg)
  add_custom_command(
    OUTPUT ${out}
    COMMAND kestran-pack bytes scramble ${KESTRAN_AUDIO_FORGE_DIR}/${piece}.ogg ${out}
    DEPENDS kestran-pack ${KESTRAN_AUDIO_FORGE_DIR}/${piece}.ogg
    VERBATIM)
  list(APPEND installed ${out})
endforeach()
foreach(effect ${KESTRAN_AUDIO_EFFECTS})
  set(out ${KESTRAN_AUDIO_GAME_DIR}/${effect})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${KESTRAN_AUDIO_FORGE_DIR}/${effect} ${out}
    DEPENDS ${KESTRAN_AUDIO_FORGE_DIR}/${effect}
    VERBATIM)
  list(APPEND installed ${out})
endforeach()

add_custom_target(kestran_audio ALL DEPENDS ${installed})
