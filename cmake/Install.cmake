# cmake --install puts the programs, the data and the desktop integration under the prefix:
#   lib/kestran/        the two programs
#   share/kestran/      pict/, music/, text/, banner.png, icons/ (read-only)
#   bin/kestran, bin/kestran-launcher   start scripts that give each user a game folder
#   share/applications/ and share/icons/hicolor/ for the desktop
include(GNUInstallDirs)
set(KESTRAN_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/kestran)
set(KESTRAN_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kestran)
file(RELATIVE_PATH KESTRAN_BIN_TO_PREFIX /prefix/${CMAKE_INSTALL_BINDIR} /prefix)

install(TARGETS KESTRAN_640_480 DESTINATION ${KESTRAN_INSTALL_PROGRAM_DIR})
if(TARGET Launcher)
  install(TARGETS Launcher DESTINATION ${KESTRAN_INSTALL_PROGRAM_DIR})
endif()
foreach(folder pict music text icons)
  install(DIRECTORY ${KESTRAN_GAME_DIR}/${folder} DESTINATION ${KESTRAN_INSTALL_DATA_DIR} OPTIONAL)
endforeach()
install(FILES ${KESTRAN_GAME_DIR}/banner.png DESTINATION ${KESTRAN_INSTALL_DATA_DIR} OPTIONAL)

foreach(entry "kestran;KESTRAN_640_480" "kestran-launcher;Launcher")
  list(GET entry 0 KESTRAN_SCRIPT)
  list(GET entry 1 KESTRAN_PROGRAM)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/kestran.in ${CMAKE_BINARY_DIR}/packaging/${KESTRAN_SCRIPT} @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/${KESTRAN_SCRIPT} DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The desktop entry names the script by its full path, so a prefix outside PATH works too;
  # it is written at install time, when the prefix given to cmake --install is known.
  install(CODE "
    set(KESTRAN_COMMAND \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${KESTRAN_SCRIPT}\")
    configure_file(\"${CMAKE_SOURCE_DIR}/packaging/${KESTRAN_SCRIPT}.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/packaging/${KESTRAN_SCRIPT}.desktop\" @ONLY)")
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${KESTRAN_SCRIPT}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endforeach()

foreach(size 16 32 48 256)
  install(FILES ${KESTRAN_GAME_DIR}/icons/kestran-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kestran.png OPTIONAL)
endforeach()
foreach(size 48 256)
  install(FILES ${KESTRAN_GAME_DIR}/icons/kestran-launcher-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kestran-launcher.png OPTIONAL)
endforeach()
