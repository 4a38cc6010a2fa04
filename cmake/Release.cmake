# What every package of a release says about it: the version is the project's; the date is
# the last commit's, so that two builds of one commit say the same (SOURCE_DATE_EPOCH wins
# when set); the addresses and the maintainer are settings.
# AppStream wants web addresses for the screenshots: the release's page, where the web
# edition is served, carries them in screenshots/ (packaging/dist.sh puts them in its zip).
set(KESTRAN_HOMEPAGE "https://kestran.example" CACHE STRING "Where the release is published (the web edition's address)")
string(REGEX REPLACE "/+$" "" KESTRAN_HOMEPAGE_BASE "${KESTRAN_HOMEPAGE}")
set(KESTRAN_MAINTAINER "KESTRAN developers <kestran@kestran.example>" CACHE STRING "Who answers for the packages")
# The component id is the homepage's host name turned round, as AppStream asks.
string(REGEX REPLACE "^[a-z]+://([^/:]+).*$" "\\1" host "${KESTRAN_HOMEPAGE_BASE}")
string(REPLACE "." ";" host "${host}")
list(REVERSE host)
list(JOIN host "." KESTRAN_APPSTREAM_ID)
set(KESTRAN_APPSTREAM_ID "${KESTRAN_APPSTREAM_ID}.KESTRAN")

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
string(TIMESTAMP KESTRAN_RELEASE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved}")

