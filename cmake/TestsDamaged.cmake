# The damaged-data suite: the whole game played once per damaged data file. It is long, so
# it has its own program and the label "damaged": `ctest -LE damaged` leaves it out,
# `ctest -L damaged` runs only it.
file(GLOB KESTRAN_DAMAGED_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/damaged/*.cpp)
if(NOT KESTRAN_DAMAGED_SOURCES OR NOT TARGET kestran_tests)
  return()
endif()

# The main test program globs every test source; these belong to this program only.
get_target_property(kestran_test_sources kestran_tests SOURCES)
list(FILTER kestran_test_sources EXCLUDE REGEX "/tests/damaged/")
set_target_properties(kestran_tests PROPERTIES SOURCES "${kestran_test_sources}")

add_executable(kestran_damaged_tests ${KESTRAN_DAMAGED_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/GameHarness.cpp)
target_link_libraries(kestran_damaged_tests PRIVATE kestran_core GTest::gtest GTest::gtest_main)
target_compile_options(kestran_damaged_tests PRIVATE ${KESTRAN_WARNINGS})
target_compile_definitions(kestran_damaged_tests PRIVATE
  KESTRAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KESTRAN_GAME_DIR="${KESTRAN_GAME_DIR}"
  KESTRAN_BINARY_DIR="${CMAKE_BINARY_DIR}")
# The data must be built before the suite can damage it.
foreach(data_target kestran_data kestran_pictures kestran_audio kestran_scripts)
  if(TARGET ${data_target})
    add_dependencies(kestran_damaged_tests ${data_target})
  endif()
endforeach()

# (A list value would be split by the discovery; the played game sets its silent audio driver itself.)
gtest_discover_tests(kestran_damaged_tests
  PROPERTIES LABELS damaged TIMEOUT 900 ENVIRONMENT SDL_VIDEODRIVER=dummy
  DISCOVERY_TIMEOUT 60)
