# Packs the players' folder into the zip: the folder's files with an empty save/ (a game
# played in the build folder must not ship its records).
# cmake -DFOLDER=build-win/KESTRAN -DZIP=build-win/KESTRAN-windows.zip -P Zip.cmake
get_filename_component(name "${FOLDER}" NAME)
get_filename_component(parent "${FOLDER}" DIRECTORY)
set(stage "${parent}/zip-stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
file(COPY "${FOLDER}" DESTINATION "${stage}" PATTERN "save/*" EXCLUDE)
file(REMOVE_RECURSE "${stage}/${name}/save")
file(MAKE_DIRECTORY "${stage}/${name}/save")
file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${name}"
                WORKING_DIRECTORY "${stage}" RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${stage}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "packing ${ZIP} failed")
endif()
