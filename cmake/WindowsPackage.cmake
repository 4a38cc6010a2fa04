# The Windows edition's programs, their resources, the folder players get and its zip, and
# the checks that need the Linux build beside this one. Included at the end of
# CMakeLists.txt when building for Windows; KESTRAN_HOST_BUILD is the Linux build whose data
# tools made the game data (KESTRAN_USE_GAME_DIR is its kestran/ folder).

set(KESTRAN_HOST_BUILD "" CACHE PATH "The Linux build whose tools made the game data")
if(NOT KESTRAN_HOST_BUILD OR NOT EXISTS ${KESTRAN_HOST_BUILD}/kestran-pack
   OR NOT EXISTS ${KESTRAN_HOST_BUILD}/kestran-mathtable)
  message(FATAL_ERROR "KESTRAN_HOST_BUILD must name a Linux build of this tree (with kestran-pack and kestran-mathtable)")
endif()
if(NOT KESTRAN_USE_GAME_DIR)
  message(FATAL_ERROR "the Windows build takes its data from the Linux build: set KESTRAN_USE_GAME_DIR")
endif()

# Where Linux's C library rounds sin, cos and pow differently from the correctly rounded
# ones the Windows build computes, its results (platform/win/LinuxAgreedMath.cpp).
set(KESTRAN_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_command(OUTPUT ${KESTRAN_GENERATED_DIR}/LinuxMath.inc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRAN_GENERATED_DIR}
  COMMAND ${KESTRAN_HOST_BUILD}/kestran-mathtable ${KESTRAN_GENERATED_DIR}/LinuxMath.inc
  DEPENDS ${KESTRAN_HOST_BUILD}/kestran-mathtable)
add_custom_target(kestran_linux_math DEPENDS ${KESTRAN_GENERATED_DIR}/LinuxMath.inc)
add_dependencies(kestran_platform kestran_linux_math)
add_dependencies(kestran_windows_tests kestran_linux_math)
set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/win/LinuxAgreedMath.cpp
  DIRECTORY ${CMAKE_SOURCE_DIR}/platform PROPERTIES OBJECT_DEPENDS ${KESTRAN_GENERATED_DIR}/LinuxMath.inc)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/win/WindowsMathTest.cpp
  DIRECTORY ${CMAKE_SOURCE_DIR}/tests PROPERTIES OBJECT_DEPENDS ${KESTRAN_GENERATED_DIR}/LinuxMath.inc)

# Icons for the resource scripts, made by the Linux data tool from the PNG icons.
set(KESTRAN_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
file(MAKE_DIRECTORY ${KESTRAN_ICON_DIR})
set(icons ${KESTRAN_GAME_DIR}/icons)
# "ICON:PNG|PNG...": the pictures are parted by '|', as a ';' would split the entry itself.
set(KESTRAN_ICONS
  "kestran.ico:${icons}/kestran-16.png|${icons}/kestran-32.png|${icons}/kestran-48.png|${icons}/kestran-256.png"
  "kestran-small.ico:${icons}/kestran-16.png|${icons}/kestran-32.png"
  "kestran-launcher.ico:${icons}/kestran-launcher-48.png|${icons}/kestran-launcher-256.png")
set(KESTRAN_ICON_FILES)
foreach(entry ${KESTRAN_ICONS})
  string(FIND "${entry}" ":" colon)
  string(SUBSTRING "${entry}" 0 ${colon} ico)
  math(EXPR colon "${colon} + 1")
  string(SUBSTRING "${entry}" ${colon} -1 pngs)
  string(REPLACE "|" ";" pngs "${pngs}")
  add_custom_command(OUTPUT ${KESTRAN_ICON_DIR}/${ico}
    COMMAND ${KESTRAN_HOST_BUILD}/kestran-pack icon ${KESTRAN_ICON_DIR}/${ico} ${pngs}
    DEPENDS ${pngs} ${KESTRAN_HOST_BUILD}/kestran-pack
    COMMENT "Making ${ico}")
  list(APPEND KESTRAN_ICON_FILES ${KESTRAN_ICON_DIR}/${ico})
endforeach()
add_custom_target(kestran_icons DEPENDS ${KESTRAN_ICON_FILES})

foreach(entry "KESTRAN_640_480;game/resources/KESTRAN.rc" "Launcher;launcher/Launcher.rc")
  list(GET entry 0 program)
  list(GET entry 1 script)
  target_sources(${program} PRIVATE ${CMAKE_SOURCE_DIR}/${script})
  set_source_files_properties(${CMAKE_SOURCE_DIR}/${script} PROPERTIES
    OBJECT_DEPENDS "${KESTRAN_ICON_FILES};${KESTRAN_GENERATED_DIR}/Version.rc.h")
  add_dependencies(${program} kestran_icons)
  # Window programs: no console opens beside them.
  set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE TRUE)
endforeach()
# The version resources carry the project's version: four numbers, missing ones as 0.
set(numbers)
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    list(APPEND numbers 0)
  else()
    list(APPEND numbers ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN numbers "," KESTRAN_VERSION_COMMAS)
list(JOIN numbers "." KESTRAN_VERSION_DOTS)
file(CONFIGURE OUTPUT ${KESTRAN_GENERATED_DIR}/Version.rc.h CONTENT
  "#define KESTRAN_VERSION_COMMAS ${KESTRAN_VERSION_COMMAS}\n#define KESTRAN_VERSION_TEXT \"${KESTRAN_VERSION_DOTS}\\0\"\n")
# windres finds the icon files and the version named in the scripts on its include path.
target_include_directories(KESTRAN_640_480 PRIVATE "$<$<COMPILE_LANGUAGE:RC>:${KESTRAN_ICON_DIR};${KESTRAN_GENERATED_DIR}>")
target_include_directories(Launcher PRIVATE "$<$<COMPILE_LANGUAGE:RC>:${KESTRAN_ICON_DIR};${KESTRAN_GENERATED_DIR}>")

# The Windows tests start the game itself; they and the runner find the font beside them.
add_dependencies(kestran_windows_tests kestran_fonts)
add_dependencies(kestran_tests kestran_fonts)

# The font for machines without MS Gothic, with its licence, beside the programs (the
# game's folder, and the build folder for the test program and the runner).
set(KESTRAN_FONT_DIR /usr/share/fonts/opentype/ipafont-gothic)
set(KESTRAN_FONT_LICENCE /usr/share/doc/fonts-ipafont-gothic/copyright)
set(KESTRAN_FONT_FILES)
foreach(folder ${KESTRAN_PROGRAM_DIR} ${CMAKE_BINARY_DIR})
  foreach(font ipag.ttf ipagp.ttf)
    add_custom_command(OUTPUT ${folder}/${font}
      COMMAND ${CMAKE_COMMAND} -E copy ${KESTRAN_FONT_DIR}/${font} ${folder}/${font}
      DEPENDS ${KESTRAN_FONT_DIR}/${font})
    list(APPEND KESTRAN_FONT_FILES ${folder}/${font})
  endforeach()
endforeach()
add_custom_command(OUTPUT ${KESTRAN_PROGRAM_DIR}/IPA_Font_License_Agreement_v1.0.txt
  COMMAND ${CMAKE_COMMAND} -DIN=${KESTRAN_FONT_LICENCE} -DOUT=${KESTRAN_PROGRAM_DIR}/IPA_Font_License_Agreement_v1.0.txt
          -P ${CMAKE_SOURCE_DIR}/cross/windows/FontLicence.cmake
  DEPENDS ${KESTRAN_FONT_LICENCE} ${CMAKE_SOURCE_DIR}/cross/windows/FontLicence.cmake)
add_custom_target(kestran_fonts ALL DEPENDS ${KESTRAN_FONT_FILES} ${KESTRAN_PROGRAM_DIR}/IPA_Font_License_Agreement_v1.0.txt)

# What travels with the programs in words: a readme, KESTRAN's own terms (as the Linux build
# wrote them from its settings, so that the choice is made there once) and the notices of
# everything linked into the programs or shipped beside them. What is linked is read off the
# links: each program's linker map.
set(KESTRAN_MAP_DIR ${CMAKE_BINARY_DIR}/link-maps)
file(MAKE_DIRECTORY ${KESTRAN_MAP_DIR})
set(notice_links)
foreach(program KESTRAN_640_480 Launcher)
  target_link_options(${program} PRIVATE -Wl,-Map=${KESTRAN_MAP_DIR}/${program}.map)
  list(APPEND notice_links ${program}.exe=${KESTRAN_MAP_DIR}/${program}.map)
endforeach()
# The dependency build's source packages at the versions built ("package version folder").
file(STRINGS ${KESTRAN_WIN_DEPS}/VERSIONS built)
list(TRANSFORM built REPLACE "^([^ ]+) ([^ ]+).*$" "\\1=\\2")
list(JOIN built " " built)
get_filename_component(KESTRAN_WIN_SOURCES ${KESTRAN_WIN_DEPS}/../win-sources ABSOLUTE)
set(KESTRAN_NOTICES ${KESTRAN_PROGRAM_DIR}/THIRD-PARTY-NOTICES.txt)
add_custom_command(OUTPUT ${KESTRAN_NOTICES}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/packaging/notices.py --windows --out ${KESTRAN_NOTICES}
          --title "KESTRAN ${PROJECT_VERSION} for Windows: third-party notices"
          --own ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} --link ${notice_links}
          --ship ipag.ttf=${KESTRAN_FONT_DIR}/ipag.ttf ipagp.ttf=${KESTRAN_FONT_DIR}/ipagp.ttf
          --deps ${KESTRAN_WIN_DEPS} --sources ${KESTRAN_WIN_SOURCES} --versions "${built}"
          --scan ${KESTRAN_PROGRAM_DIR}
  DEPENDS KESTRAN_640_480 Launcher ${KESTRAN_FONT_FILES} ${CMAKE_SOURCE_DIR}/packaging/notices.py
  COMMENT "Gathering the third-party notices")
foreach(text "README.txt:${KESTRAN_HOST_BUILD}/packaging/readme/windows.txt"
             "LICENSE.txt:${KESTRAN_HOST_BUILD}/packaging/LICENSE.txt")
  string(FIND "${text}" ":" colon)
  string(SUBSTRING "${text}" 0 ${colon} name)
  math(EXPR colon "${colon} + 1")
  string(SUBSTRING "${text}" ${colon} -1 from)
  add_custom_command(OUTPUT ${KESTRAN_PROGRAM_DIR}/${name}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/packaging/windows-text.py ${from} ${KESTRAN_PROGRAM_DIR}/${name}
            PROJECT_VERSION=${PROJECT_VERSION}
    DEPENDS ${from} ${CMAKE_SOURCE_DIR}/packaging/windows-text.py)
  list(APPEND KESTRAN_WORDS ${KESTRAN_PROGRAM_DIR}/${name})
endforeach()
add_custom_target(kestran_words ALL DEPENDS ${KESTRAN_NOTICES} ${KESTRAN_WORDS})
# The font check looks at the whole folder: the data must be in it first.
add_dependencies(kestran_words kestran_windows_data kestran_fonts)

# The game data, as the Linux build's tools made it, into the players' folder.
add_custom_target(kestran_windows_data ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KESTRAN_GAME_DIR}/pict ${KESTRAN_PROGRAM_DIR}/pict
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KESTRAN_GAME_DIR}/music ${KESTRAN_PROGRAM_DIR}/music
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KESTRAN_GAME_DIR}/text ${KESTRAN_PROGRAM_DIR}/text
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KESTRAN_GAME_DIR}/banner.png ${KESTRAN_PROGRAM_DIR}/banner.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRAN_PROGRAM_DIR}/save
  COMMENT "Copying the game data into ${KESTRAN_PROGRAM_DIR}")

# The zip players download: the folder as it is after the build, with save/ empty (a game
# played in the build folder must not ship its records); the same bytes from every build of
# one commit.
set(KESTRAN_ZIP ${CMAKE_BINARY_DIR}/KESTRAN-windows.zip)
add_custom_target(kestran_zip ALL
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${KESTRAN_RELEASE_EPOCH}
          python3 ${CMAKE_SOURCE_DIR}/packaging/zipdir.py ${KESTRAN_PROGRAM_DIR} ${KESTRAN_ZIP} "KESTRAN/save/*"
  BYPRODUCTS ${KESTRAN_ZIP}
  COMMENT "Packing ${KESTRAN_ZIP}")
add_dependencies(kestran_zip KESTRAN_640_480 Launcher kestran_fonts kestran_windows_data kestran_words)

# The Windows runner against the Linux one: the autopilot's whole run, frame by frame, and a
# run recorded on Linux replayed under Wine.
set(KESTRAN_WINE_CHECKS ${CMAKE_SOURCE_DIR}/cross/windows/checks.sh)
add_test(NAME windows.AutopilotMatchesLinux
  COMMAND ${KESTRAN_WINE_CHECKS} autopilot ${KESTRAN_HOST_BUILD} $<TARGET_FILE:kestran-sim> ${KESTRAN_GAME_DIR})
add_test(NAME windows.ReplaysALinuxRecord
  COMMAND ${KESTRAN_WINE_CHECKS} replay ${KESTRAN_HOST_BUILD} $<TARGET_FILE:kestran-sim> ${KESTRAN_GAME_DIR})
set_tests_properties(windows.AutopilotMatchesLinux windows.ReplaysALinuxRecord PROPERTIES
  LABELS "autopilot;wine" TIMEOUT 900)
# The game in a real window under Wine and Xvfb, to the title (skipped without Xvfb).
add_test(NAME windows.RealWindowReachesTheTitle
  COMMAND ${KESTRAN_WINE_CHECKS} window ${KESTRAN_HOST_BUILD} ${KESTRAN_PROGRAM_DIR} ${CMAKE_BINARY_DIR}/screenshots)
set_tests_properties(windows.RealWindowReachesTheTitle PROPERTIES LABELS "window;wine" TIMEOUT 300 RUN_SERIAL TRUE
  SKIP_RETURN_CODE 77)
