# Scrambles every PNG of IN_DIR into OUT_DIR with the data tool, and copies PLAIN_DIR
# (pictures shipped as they are) into GAME_DIR. Run with cmake -P from the build.
file(GLOB pictures "${IN_DIR}/*.png")
file(MAKE_DIRECTORY "${OUT_DIR}")
foreach(picture ${pictures})
  get_filename_component(name "${picture}" NAME)
  execute_process(COMMAND "${PACK}" picture scramble "${picture}" "${OUT_DIR}/${name}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "packing ${name} failed")
  endif()
endforeach()
if(IS_DIRECTORY "${PLAIN_DIR}")
  file(COPY "${PLAIN_DIR}/" DESTINATION "${GAME_DIR}")
endif()
