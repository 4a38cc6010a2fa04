# Story scripts: UTF-8 sources in assets/text become CP932 in the game's text/ folder.
# Story 1 is stored scrambled, the other five plain, as the game reads them.
if(TARGET kestran-forge AND TARGET kestran-pack)
  set(KESTRAN_SCRIPT_SOURCES)
  set(KESTRAN_SCRIPT_FORGED)
  foreach(n RANGE 1 6)
    list(APPEND KESTRAN_SCRIPT_SOURCES ${CMAKE_SOURCE_DIR}/assets/text/story${n}.txt)
    list(APPEND KESTRAN_SCRIPT_FORGED ${CMAKE_BINARY_DIR}/forge/text/story${n}.txt)
  endforeach()

  add_custom_command(
    OUTPUT ${KESTRAN_SCRIPT_FORGED}
    COMMAND kestran-forge scripts ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/forge
    DEPENDS kestran-forge ${KESTRAN_SCRIPT_SOURCES}
    COMMENT "Converting the story scripts to CP932"
    VERBATIM)

  set(KESTRAN_SCRIPT_GAME_FILES ${KESTRAN_GAME_DIR}/text/story1.txt)
  add_custom_command(
    OUTPUT ${KESTRAN_GAME_DIR}/text/story1.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRAN_GAME_DIR}/text
    COMMAND kestran-pack bytes scramble ${CMAKE_BINARY_DIR}/forge/text/story1.txt
            ${KESTRAN_GAME_DIR}/text/story1.txt
    DEPENDS kestran-pack ${CMAKE_BINARY_DIR}/forge/text/story1.txt
    COMMENT "Scrambling text/story1.txt"
    VERBATIM)
  foreach(n RANGE 2 6)
    list(APPEND KESTRAN_SCRIPT_GAME_FILES ${KESTRAN_GAME_DIR}/text/story${n}.txt)
    add_custom_command(
      OUTPUT ${KESTRAN_GAME_DIR}/text/story${n}.txt
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRAN_GAME_DIR}/text
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/forge/text/story${n}.txt
              ${KESTRAN_GAME_DIR}/text/story${n}.txt
      DEPENDS ${CMAKE_BINARY_DIR}/forge/text/story${n}.txt
      VERBATIM)
  endforeach()

  add_custom_target(kestran_scripts ALL DEPENDS ${KESTRAN_SCRIPT_GAME_FILES})
endif()
