# The damaged-data suite: the whole game played once per damaged data file. It is long, so
# it has its own program and the label "damaged": `ctest -LE damaged` leaves it out,
# `ctest -L damaged` runs only it.
kestran_test_program(kestran_damaged_tests
  SOURCES
    ${PROJECT_SOURCE_DIR}/tests/damaged/CaseFolder.cpp
    ${PROJECT_SOURCE_DIR}/tests/damaged/DamagedDataTest.cpp
    ${PROJECT_SOURCE_DIR}/tests/damaged/DamagedSaveTest.cpp
    ${PROJECT_SOURCE_DIR}/tests/damaged/Expectations.cpp
    ${PROJECT_SOURCE_DIR}/tests/damaged/FlowRun.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/GameHarness.cpp
  LINK kestran_game kestran_runner kestran_virtual kestran_sdl_audio)
# The data must be built before the suite can damage it.
foreach(data_target kestran_data kestran_pictures kestran_audio kestran_scripts)
  if(TARGET ${data_target})
    add_dependencies(kestran_damaged_tests ${data_target})
  endif()
endforeach()

# (A list value would be split by the discovery; the played game sets its silent audio driver itself.)
gtest_discover_tests(kestran_damaged_tests
  PROPERTIES LABELS damaged TIMEOUT 900 ENVIRONMENT SDL_VIDEODRIVER=dummy
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
