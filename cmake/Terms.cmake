# The terms KESTRAN itself is released under, chosen here once: KESTRAN_LICENSE is an SPDX
# identifier (LicenseRef-... for terms of the project's own) whose text is
# packaging/terms/<KESTRAN_LICENSE>.txt. The Debian package's copyright file, the AppStream
# data and the LICENSE.txt of the Windows and web zips are all written from it; the Windows
# and web builds take the Linux build's (packaging/LICENSE.txt in it).
set(KESTRAN_LICENSE "LicenseRef-proprietary" CACHE STRING
    "The terms KESTRAN is released under: an SPDX id with its text in packaging/terms/")
set(KESTRAN_COPYRIGHT "2024-2026 KESTRAN developers")
set(KESTRAN_TERMS_FILE ${CMAKE_SOURCE_DIR}/packaging/terms/${KESTRAN_LICENSE}.txt)
if(NOT EXISTS ${KESTRAN_TERMS_FILE})
  file(GLOB offered RELATIVE ${CMAKE_SOURCE_DIR}/packaging/terms ${CMAKE_SOURCE_DIR}/packaging/terms/*.txt)
  list(TRANSFORM offered REPLACE "[.]txt$" "")
  message(FATAL_ERROR "KESTRAN_LICENSE=${KESTRAN_LICENSE} has no text in packaging/terms/ "
                      "(offered: ${offered}): add its text as packaging/terms/${KESTRAN_LICENSE}.txt")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KESTRAN_TERMS_FILE})
file(READ ${KESTRAN_TERMS_FILE} KESTRAN_TERMS)
string(STRIP "${KESTRAN_TERMS}" KESTRAN_TERMS)

# The same words in each form: plain for the zips, as a copyright-format paragraph for Debian
# (each line indented by one space, an empty one written " .").
set(KESTRAN_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
# (file(CONFIGURE) rewrites a file only when its words change: nothing is rebuilt for nothing.)
file(CONFIGURE OUTPUT ${KESTRAN_PACKAGING_DIR}/LICENSE.txt
  CONTENT "KESTRAN\nCopyright ${KESTRAN_COPYRIGHT}\nLicense: ${KESTRAN_LICENSE}\n\n${KESTRAN_TERMS}\n" @ONLY)
string(REPLACE "\n\n" "\n.\n" KESTRAN_TERMS_DEBIAN "${KESTRAN_TERMS}")
string(REPLACE "\n" "\n " KESTRAN_TERMS_DEBIAN " ${KESTRAN_TERMS_DEBIAN}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/copyright.in ${KESTRAN_PACKAGING_DIR}/copyright @ONLY)
