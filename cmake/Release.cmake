# What every package of a release says about it: the version is the project's; the date is
# the last commit's, so that two builds of one commit say the same (SOURCE_DATE_EPOCH wins
# when set); the addresses and the maintainer are settings.
# AppStream wants web addresses for the screenshots: the release's page, where the web
# edition is served, carries them in screenshots/ (packaging/dist.sh puts them in its zip).
set(KESTRAN_HOMEPAGE "https://kestran.example" CACHE STRING "Where the release is published (the web edition's address)")
string(REGEX REPLACE "/+$" "" KESTRAN_HOMEPAGE_BASE "${KESTRAN_HOMEPAGE}")
set(KESTRAN_MAINTAINER "KESTRAN developers <kestran@kestran.example>" CACHE STRING "Who answers for the packages")

# The game's identity for software centres, fixed whatever host publishes it: its AppStream
# component id (and the metainfo file's name). The project owns no domain, so the id is
# under .invalid, the name reserved never to be anyone's (RFC 6761): it claims no host we do
# not own, and moving hosts leaves it as it is.
set(KESTRAN_APPSTREAM_ID "invalid.kestran.KESTRAN")

# Addresses under the names reserved for examples (RFC 2606, RFC 6761) reach nobody: a
# release made with them is a pre-release, and every artefact says so (a Debian version
# below the release's and the UNRELEASED distribution, an AppStream development release,
# a line in the zips' readmes, a warning from packaging/dist.sh).
set(KESTRAN_PLACEHOLDERS)
string(REGEX REPLACE "^.*@([^>]+)>?.*$" "\\1" maintainer_host "${KESTRAN_MAINTAINER}")
string(REGEX REPLACE "^[a-zA-Z]+://([^/:]+).*$" "\\1" homepage_host "${KESTRAN_HOMEPAGE_BASE}")
foreach(setting "KESTRAN_HOMEPAGE;${homepage_host}" "KESTRAN_MAINTAINER;${maintainer_host}")
  list(GET setting 0 name)
  list(GET setting 1 host)
  string(TOLOWER "${host}" host)
  if(host MATCHES "(^|[.])(example|test|invalid|localhost|local)$|(^|[.])example[.](com|net|org)$"
     OR NOT host MATCHES "[.]")
    list(APPEND KESTRAN_PLACEHOLDERS ${name})
  endif()
endforeach()
if(KESTRAN_PLACEHOLDERS)
  set(KESTRAN_DEBIAN_VERSION "${PROJECT_VERSION}~pre")
  set(KESTRAN_DEBIAN_DISTRIBUTION UNRELEASED)
  list(JOIN KESTRAN_PLACEHOLDERS " and " names)
  if(NOT WIN32)  # the Windows build takes the Linux build's words
    message(WARNING "${names} hold placeholder addresses: this build makes a pre-release, "
                    "marked so in every package (set them with -D to make a release)")
  endif()
else()
  set(KESTRAN_DEBIAN_VERSION "${PROJECT_VERSION}")
  set(KESTRAN_DEBIAN_DISTRIBUTION unstable)
endif()
# The zips' readmes, written here once for the Windows and web builds to take: a pre-release's
# begin by saying so.
if(NOT WIN32)
  set(notice)
  if(KESTRAN_PLACEHOLDERS)
    string(CONCAT notice "!! 試作版（プレリリース）です。公開用のアドレスを設定せずに作られたもので、配布用ではありません。\n"
                         "!! PRE-RELEASE: made without the release's own addresses; not to be handed on.\n\n")
  endif()
  foreach(edition windows web)
    set(template ${CMAKE_SOURCE_DIR}/packaging/readme/${edition}.txt)
    file(READ ${template} words)
    string(REPLACE "@KESTRAN_PRERELEASE_NOTICE@\n" "${notice}" words "${words}")
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/packaging/readme/${edition}.txt CONTENT "${words}" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
  endforeach()
endif()
# packaging/dist.sh reads them from the cache.
set(KESTRAN_RELEASE_PLACEHOLDERS "${KESTRAN_PLACEHOLDERS}" CACHE INTERNAL "Settings holding placeholder addresses")
set(KESTRAN_RELEASE_DEBIAN_VERSION "${KESTRAN_DEBIAN_VERSION}" CACHE INTERNAL "The .deb's version")

set(KESTRAN_RELEASE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT KESTRAN_RELEASE_EPOCH)
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE KESTRAN_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT KESTRAN_RELEASE_EPOCH)
  set(KESTRAN_RELEASE_EPOCH 0)
endif()
set(saved "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${KESTRAN_RELEASE_EPOCH})
string(TIMESTAMP KESTRAN_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved}")

