# The Windows edition, cross-built with MinGW-w64 (cross/windows/toolchain.cmake) against
# the static libraries cross/windows/deps.sh builds into its cache (KESTRAN_WIN_DEPS).
# Included by CMakeLists.txt when building for Windows: it gives the libraries the target
# names the Linux build gets from pkg-config, and says which tests cannot take part.

if(NOT KESTRAN_WIN_DEPS OR NOT EXISTS ${KESTRAN_WIN_DEPS}/lib/pkgconfig)
  message(FATAL_ERROR "KESTRAN_WIN_DEPS must name the folder cross/windows/deps.sh built")
endif()

# pkg-config reads the dependency cache and MinGW's own zlib, never the host's libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${KESTRAN_WIN_DEPS}/lib/pkgconfig:/usr/${KESTRAN_MINGW_TRIPLE}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# One static library with everything it needs behind it, from its pkg-config file. Were
# SDL's own main() replacement among the flags (-Dmain=SDL_main, SDL2main), it would be left
# out: the programs call SDL_SetMainReady themselves; the subsystem (-mwindows) is chosen
# per program.
function(kestran_static_package name)
  pkg_check_modules(KESTRAN_WIN_${name} REQUIRED QUIET ${ARGN})
  set(cflags ${KESTRAN_WIN_${name}_STATIC_CFLAGS})
  set(ldflags ${KESTRAN_WIN_${name}_STATIC_LDFLAGS})
  list(FILTER cflags EXCLUDE REGEX "^-Dmain=SDL_main$")
  list(FILTER ldflags EXCLUDE REGEX "^-(lSDL2main|mwindows|lmingw32)$")
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  # (Not for the resource compiler, which takes no compiler options.)
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_COMPILE_OPTIONS "$<$<COMPILE_LANGUAGE:C,CXX>:${cflags}>"
    INTERFACE_LINK_LIBRARIES "${ldflags}")
endfunction()

# SDL and its mixer, built with CMake, say what they need in their CMake packages (the mixer
# installs no pkg-config file when static).
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2_MIXER PROPERTIES INTERFACE_LINK_LIBRARIES SDL2_mixer::SDL2_mixer-static)
kestran_static_package(VORBISFILE vorbisfile vorbis ogg)
kestran_static_package(VORBISENC vorbisenc vorbis ogg)
kestran_static_package(PNG libpng16)
kestran_static_package(ZLIB zlib)
kestran_static_package(PIXMAN pixman-1)
kestran_static_package(FREETYPE freetype2)

# SDL_MAIN_HANDLED: our main() stays main(). M_PI and friends are not part of strict C++20
# in MinGW's math.h. PIXMAN_STATIC: no dllimport for a library linked in.
add_compile_definitions(SDL_MAIN_HANDLED _USE_MATH_DEFINES PIXMAN_STATIC)
# Everything, the C++ runtime and the thread library included, goes into the .exe: it
# needs nothing but Windows' own DLLs.
# Release programs go out without their symbol tables.
# No link time in the programs' headers either, so two builds of one commit are the same bytes.
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s> -Wl,--no-insert-timestamp)

# Tests and the headless runner run under Wine (cross/windows/wine-run sets up its prefix).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cross/windows/wine-run)

# Test sources built on Linux only, each with the reason; tests/CMakeLists.txt leaves them
# out of their programs and says so when configuring, so nobody takes their absence for a pass.
set(KESTRAN_LINUX_ONLY_TEST_SOURCES
  "shell/InterruptedSaveTest.cpp:kills forked children with SIGKILL (tests/win/ has the Windows form)"
  "shell/SingleInstanceTest.cpp:forks and execs the game (tests/win/ has the Windows form)"
  "platform/SpawnTest.cpp:starts shell scripts with posix_spawn (tests/win/ has the Windows form)"
  "platform/PerUserLockTest.cpp:plays as two users made with useradd and setuid (POSIX only)"
  "replay/ReplayRunTest.cpp:runs kestran-sim through a POSIX shell (the Windows build replays through CTest)"
  "replay/EarlierRecordTest.cpp:runs kestran-sim through a POSIX shell (windows.ReplaysALinuxRecord replays it under Wine)"
  "replay/GoldenReplayTest.cpp:runs kestran-sim through a POSIX shell (windows.ReplaysALinuxRecord replays them under Wine)"
  "autopilot/AutopilotTest.cpp:runs kestran-sim through a POSIX shell (windows.AutopilotMatchesLinux flies it under Wine)"
  "replay/WatchReplayTest.cpp:runs kestran-sim through a POSIX shell to keep an attempt to watch"
  "replay/KeptAttemptTest.cpp:runs kestran-sim through a POSIX shell (windows.ReplaysALinuxRecord proves a Linux attempt under Wine)"
  "support/RunnerLog.cpp:runs kestran-sim through a POSIX shell, for the tests above"
  "graphics/XServerPresentTest.cpp:starts Xvfb, an X server, and reads its screen file"
  "graphics/CoverTheScreen.cpp:moves an X11 window, for the test above")

# Single tests of the shared suite that cannot run on Windows, with the reason.
set(KESTRAN_WINDOWS_SKIPPED_TESTS
  "ScrambledMusic.WhatThePackToolScramblesUnscramblesToTheOriginal:runs the data tool kestran-pack, a Linux program"
  "PictureFiles.PackedPicturesLoadBackToTheirSource:runs the data tool kestran-pack, a Linux program, through a POSIX shell"
  "PictureFiles.PackToolRefusesABadFileAndSaysWhy:runs the data tool kestran-pack, a Linux program, through a POSIX shell"
  "SdlTest.PresentsIntoTheGameAreaBelowTheMenuAndStretchesOnTheDesktop:SDL's Windows build leaves resizing a desktop full screen to its Windows video driver, which the dummy driver replaces"
  "Presenters.BothShowTheSamePixelsOnTheDummyDriver:SDL's Windows build leaves resizing a desktop full screen to its Windows video driver, which the dummy driver replaces")
set(KESTRAN_SKIPPED_TESTS "")
foreach(entry ${KESTRAN_WINDOWS_SKIPPED_TESTS})
  string(FIND "${entry}" ":" colon)
  string(SUBSTRING "${entry}" 0 ${colon} name)
  math(EXPR colon "${colon} + 1")
  string(SUBSTRING "${entry}" ${colon} -1 reason)
  string(APPEND KESTRAN_SKIPPED_TESTS ":${name}")
  message(STATUS "Windows tests: ${name} left out: ${reason}")
endforeach()
