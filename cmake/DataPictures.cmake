# Every picture of the game, drawn by our own generator and scrambled by the data tool.
file(GLOB_RECURSE KESTRAN_PICTURE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/forge/pictures/*.cpp ${CMAKE_SOURCE_DIR}/tools/forge/pictures/*.h
  ${CMAKE_SOURCE_DIR}/assets/art/*)
set(KESTRAN_PICTURES_STAMP ${CMAKE_BINARY_DIR}/forge/pictures.stamp)
add_custom_command(
  OUTPUT ${KESTRAN_PICTURES_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/forge/pict ${CMAKE_BINARY_DIR}/forge/plain
  COMMAND kestran-forge pictures ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/forge
  COMMAND ${CMAKE_COMMAND} -DPACK=$<TARGET_FILE:kestran-pack> -DIN_DIR=${CMAKE_BINARY_DIR}/forge/pict
          -DOUT_DIR=${KESTRAN_GAME_DIR}/pict -DPLAIN_DIR=${CMAKE_BINARY_DIR}/forge/plain
          -DGAME_DIR=${KESTRAN_GAME_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/PackPictures.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${KESTRAN_PICTURES_STAMP}
  DEPENDS kestran-forge kestran-pack ${KESTRAN_PICTURE_SOURCES}
  COMMENT "Drawing and packing the game's pictures")
add_custom_target(kestran_pictures ALL DEPENDS ${KESTRAN_PICTURES_STAMP})
