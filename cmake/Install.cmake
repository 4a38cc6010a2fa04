# cmake --install puts the programs, the data and the desktop integration under the prefix:
#   lib/kestran/        the two programs
#   share/kestran/      pict/, music/, text/, banner.png, icons/ (read-only)
#   bin/kestran, bin/kestran-launcher   start scripts that give each user a game folder
#   share/applications/, share/icons/hicolor/, share/metainfo/, share/mime/packages/ (the replays'
#   file type) and share/man/man6/ for the desktop
# The Debian package (packaging/dist.sh) installs the component "debian" instead, laid out as
# Debian's games are: the start scripts in games/, the programs in lib/games/kestran/, the data
# in share/games/kestran/, and the package's documents in share/doc/kestran/.
include(GNUInstallDirs)

# Screenshots for AppStream, from real frames: the headless runner plays the title, the
# story and the first stage on a copy of the game folder and keeps their last frames.
set(KESTRAN_SCREENSHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
set(KESTRAN_SCREENSHOTS ${KESTRAN_SCREENSHOT_DIR}/title.png ${KESTRAN_SCREENSHOT_DIR}/story.png
                        ${KESTRAN_SCREENSHOT_DIR}/stage.png)
add_custom_command(OUTPUT ${KESTRAN_SCREENSHOTS}
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/screenshots.sh $<TARGET_FILE:kestran-sim> ${KESTRAN_GAME_DIR}
          ${KESTRAN_SCREENSHOT_DIR}
  DEPENDS kestran-sim ${CMAKE_SOURCE_DIR}/packaging/screenshots.sh ${KESTRAN_PICTURES_STAMP}
          ${KESTRAN_SCRIPT_GAME_FILES}
  COMMENT "Taking the screenshots")
add_custom_target(kestran_screenshots DEPENDS ${KESTRAN_SCREENSHOTS})
if(TARGET kestran_audio)
  add_dependencies(kestran_screenshots kestran_audio)
endif()

# The manual pages carry the version and the date.
set(KESTRAN_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(KESTRAN_MANUALS)
foreach(page kestran kestran-launcher)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/man/${page}.6.in ${KESTRAN_PACKAGING_DIR}/${page}.6 @ONLY)
  # gzip -n: no name or time in the file, so two builds give the same bytes.
  add_custom_command(OUTPUT ${KESTRAN_PACKAGING_DIR}/${page}.6.gz
    COMMAND gzip -9nkf ${KESTRAN_PACKAGING_DIR}/${page}.6
    DEPENDS ${KESTRAN_PACKAGING_DIR}/${page}.6)
  list(APPEND KESTRAN_MANUALS ${KESTRAN_PACKAGING_DIR}/${page}.6.gz)
endforeach()
# The Debian changelog and the AppStream releases say what RELEASE-NOTES.md says of each
# version; the build stops when the project's version has no notes there. A pre-release says
# so in both (cmake/Release.cmake).
configure_file(${CMAKE_SOURCE_DIR}/packaging/kestran.metainfo.xml.in ${KESTRAN_PACKAGING_DIR}/metainfo.xml @ONLY)
set(KESTRAN_METAINFO ${KESTRAN_PACKAGING_DIR}/${KESTRAN_APPSTREAM_ID}.metainfo.xml)
set(development)
if(KESTRAN_PLACEHOLDERS)
  set(development --development)
endif()
add_custom_command(OUTPUT ${KESTRAN_PACKAGING_DIR}/changelog ${KESTRAN_METAINFO}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/packaging/release-notes.py ${CMAKE_SOURCE_DIR}/RELEASE-NOTES.md
          --version ${PROJECT_VERSION} --debian-version ${KESTRAN_DEBIAN_VERSION}
          --distribution ${KESTRAN_DEBIAN_DISTRIBUTION} --maintainer "${KESTRAN_MAINTAINER}"
          --epoch ${KESTRAN_RELEASE_EPOCH} ${development} --changelog ${KESTRAN_PACKAGING_DIR}/changelog
          --metainfo ${KESTRAN_PACKAGING_DIR}/metainfo.xml ${KESTRAN_METAINFO}
  DEPENDS ${CMAKE_SOURCE_DIR}/RELEASE-NOTES.md ${CMAKE_SOURCE_DIR}/packaging/release-notes.py
          ${KESTRAN_PACKAGING_DIR}/metainfo.xml
  COMMENT "Writing the release notes into the changelog and the AppStream data" VERBATIM)
add_custom_command(OUTPUT ${KESTRAN_PACKAGING_DIR}/changelog.gz
  COMMAND gzip -9nkf ${KESTRAN_PACKAGING_DIR}/changelog
  DEPENDS ${KESTRAN_PACKAGING_DIR}/changelog)
add_custom_target(kestran_manuals ALL DEPENDS ${KESTRAN_MANUALS} ${KESTRAN_PACKAGING_DIR}/changelog.gz ${KESTRAN_METAINFO})

# What a release needs built: the programs, the data, the manual pages and the screenshots.
add_custom_target(kestran_release DEPENDS kestran_manuals kestran_screenshots)
add_dependencies(kestran_release KESTRAN_640_480 Launcher)
foreach(data kestran_audio kestran_pictures kestran_scripts)
  if(TARGET ${data})
    add_dependencies(kestran_release ${data})
  endif()
endforeach()

# One layout: where the start scripts, the programs and the data go, and the install()
# options that pick the component.
function(kestran_install_layout layout bin programs data)
  set(options ${ARGN})
  install(TARGETS KESTRAN_640_480 Launcher DESTINATION ${programs} ${options})
  foreach(folder pict music text icons)
    install(DIRECTORY ${KESTRAN_GAME_DIR}/${folder} DESTINATION ${data} ${options} OPTIONAL)
  endforeach()
  install(FILES ${KESTRAN_GAME_DIR}/banner.png DESTINATION ${data} ${options} OPTIONAL)

  foreach(entry "kestran;KESTRAN_640_480" "kestran-launcher;Launcher")
    list(GET entry 0 KESTRAN_SCRIPT)
    list(GET entry 1 KESTRAN_PROGRAM)
    set(out ${KESTRAN_PACKAGING_DIR}/${layout})
    # The start script names the data and the programs by their full paths, written at install
    # time, when the prefix given to cmake --install is known.
    install(CODE "
      set(KESTRAN_DATA \"\${CMAKE_INSTALL_PREFIX}/${data}\")
      set(KESTRAN_PROGRAMS \"\${CMAKE_INSTALL_PREFIX}/${programs}\")
      set(KESTRAN_PROGRAM ${KESTRAN_PROGRAM})
      configure_file(\"${CMAKE_SOURCE_DIR}/packaging/kestran.in\" \"${out}/${KESTRAN_SCRIPT}\" @ONLY)" ${options})
    install(PROGRAMS ${out}/${KESTRAN_SCRIPT} DESTINATION ${bin} ${options})
    # The desktop entry names the script by its full path, so a prefix outside PATH works too;
    # it is written at install time, when the prefix given to cmake --install is known.
    install(CODE "
      set(KESTRAN_COMMAND \"\${CMAKE_INSTALL_PREFIX}/${bin}/${KESTRAN_SCRIPT}\")
      configure_file(\"${CMAKE_SOURCE_DIR}/packaging/${KESTRAN_SCRIPT}.desktop.in\"
                     \"${out}/${KESTRAN_SCRIPT}.desktop\" @ONLY)" ${options})
    install(FILES ${out}/${KESTRAN_SCRIPT}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${options})
  endforeach()

  # Every size the icon pictures come in, as found when installing (the build draws them).
  install(CODE "
    file(GLOB icons \"${KESTRAN_GAME_DIR}/icons/*.png\")
    foreach(icon \${icons})
      get_filename_component(name \"\${icon}\" NAME)
      if(name MATCHES \"^(kestran(-launcher)?)-([0-9]+)[.]png$\")
        file(INSTALL \"\${icon}\" RENAME \"\${CMAKE_MATCH_1}.png\" DESTINATION
             \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${CMAKE_MATCH_3}x\${CMAKE_MATCH_3}/apps\")
      endif()
    endforeach()" ${options})
  install(FILES ${KESTRAN_METAINFO}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${options})
  # The replays' file type, by which the desktop opens them with the game.
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/kestran-replay.xml RENAME kestran.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages ${options})
  install(FILES ${KESTRAN_MANUALS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 ${options})
endfunction()

kestran_install_layout(plain ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR}/kestran ${CMAKE_INSTALL_DATADIR}/kestran)
kestran_install_layout(debian games lib/games/kestran share/games/kestran COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${KESTRAN_PACKAGING_DIR}/copyright ${KESTRAN_PACKAGING_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestran COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides RENAME kestran
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)
