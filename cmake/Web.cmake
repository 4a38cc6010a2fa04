# The web edition, built with Emscripten (cross/web/build.sh configures it): the game for
# the browser, and the headless runner for Node. Same game sources; the platform differs in
# a few files, each standing in for the desktop file named beside it.
#
#   desktop file                          browser and Node            browser only
#   platform/TextEncoding.cpp (iconv)     platform/web/TextEncoding.cpp (our CP932 table)
#   platform/FontFiles.cpp (fontconfig)   platform/web/FontFiles.cpp (fonts shipped)
#   platform/BlendIsa.cpp (x86 CPU test)  platform/web/BlendIsa.cpp (128-bit SIMD)
#   platform/Sleep.cpp                                                platform/web/Sleep.cpp (Asyncify)
#   platform/posix/FsyncRenameFile.cpp                                platform/web/SyncfsSaveFile.cpp (IndexedDB)
#   platform/InstanceLock.cpp (flock)                                 platform/web/InstanceLock.cpp (Web Locks)
#   platform/sdl/SdlMessageBox.cpp                                    platform/web/MessageBox.cpp (drawn by the page)
#   platform/sdl/SdlScreenModes.cpp                                   platform/web/WebScreenModes.cpp (Fullscreen API)
#
# Not built for the web: the AVX2 and pixman blends, the launcher and its process start, the
# data tools (the Linux build makes the data), the tests and benchmarks.

set(KESTRAN_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the web (cross/web/deps.sh)")
if(NOT EXISTS "${KESTRAN_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "KESTRAN_WEB_DEPS must name the prefix that cross/web/deps.sh built")
endif()

set(KESTRAN_WEB_COMPILE_OPTIONS -Wall -Wextra -msimd128 -msse2)

file(GLOB_RECURSE web_game CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp)
list(FILTER web_game EXCLUDE REGEX "/main\\.cpp$")
file(GLOB web_platform CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/*.cpp)
file(GLOB_RECURSE web_platform_parts CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/ui/*.cpp ${CMAKE_SOURCE_DIR}/platform/replay/*.cpp
  ${CMAKE_SOURCE_DIR}/platform/virtual/*.cpp)
list(FILTER web_platform EXCLUDE REGEX
  "/(BlendAvx2|BlendPixman|BlendIsa|TextEncoding|FontFiles|Sleep|InstanceLock|Spawn)\\.cpp$")

# Game and platform as both hosts share them.
add_library(kestran_web_common STATIC ${web_game} ${web_platform} ${web_platform_parts}
  ${CMAKE_SOURCE_DIR}/platform/web/TextEncoding.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/FontFiles.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/BlendIsa.cpp)
target_include_directories(kestran_web_common PUBLIC ${CMAKE_SOURCE_DIR}
  ${KESTRAN_WEB_DEPS}/include ${KESTRAN_WEB_DEPS}/include/freetype2)
target_compile_options(kestran_web_common PRIVATE ${KESTRAN_WEB_COMPILE_OPTIONS})
target_link_libraries(kestran_web_common PUBLIC
  ${KESTRAN_WEB_DEPS}/lib/libvorbisfile.a ${KESTRAN_WEB_DEPS}/lib/libvorbis.a ${KESTRAN_WEB_DEPS}/lib/libogg.a
  ${KESTRAN_WEB_DEPS}/lib/libpng16.a ${KESTRAN_WEB_DEPS}/lib/libz.a ${KESTRAN_WEB_DEPS}/lib/libfreetype.a)

# The game in the browser: SDL's Emscripten video, audio and gamepads; waits hand control
# back to the page through Asyncify.
file(GLOB web_sdl CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/*.cpp)
list(FILTER web_sdl EXCLUDE REGEX "/(SdlMessageBox|SdlScreenModes)\\.cpp$")
add_executable(KESTRAN_640_480 ${CMAKE_SOURCE_DIR}/game/main.cpp ${web_sdl}
  ${CMAKE_SOURCE_DIR}/platform/web/Sleep.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/SyncfsSaveFile.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/InstanceLock.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/MessageBox.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/WebScreenModes.cpp
  ${CMAKE_SOURCE_DIR}/platform/web/PageEvents.cpp)
target_include_directories(KESTRAN_640_480 PRIVATE ${KESTRAN_WEB_DEPS}/include/SDL2)
target_compile_options(KESTRAN_640_480 PRIVATE ${KESTRAN_WEB_COMPILE_OPTIONS})
target_link_libraries(KESTRAN_640_480 PRIVATE kestran_web_common
  ${KESTRAN_WEB_DEPS}/lib/libSDL2_mixer.a ${KESTRAN_WEB_DEPS}/lib/libSDL2.a)
# SDL's web audio and its callbacks use two library functions no code of ours names; they
# come through a file because a literal "$" does not survive CMake.
target_link_options(KESTRAN_640_480 PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cross/web/library-funcs.json
  -sFORCE_FILESYSTEM=1 -lidbfs.js --pre-js ${CMAKE_SOURCE_DIR}/platform/web/SaveFolder.js
  -sENVIRONMENT=web -sEXIT_RUNTIME=1
  # The page starts the program on its start button; the data package (made apart by
  # Emscripten's file packager, so data can change without a new link) fills the file system.
  -sEXPORTED_RUNTIME_METHODS=callMain,addRunDependency,removeRunDependency,FS_createPath,FS_createDataFile,FS_createPreloadedFile)
set_target_properties(KESTRAN_640_480 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/KESTRAN
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/platform/web/SaveFolder.js;${CMAKE_SOURCE_DIR}/cross/web/library-funcs.json")

# The headless runner under Node, on the real file system: the same game, virtual platform,
# and SDL's audio beneath the sound bank, silent as on Linux (see NodeSilentAudio.js).
file(GLOB web_sim CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sim/*.cpp)
add_executable(kestran-sim ${web_sim}
  ${CMAKE_SOURCE_DIR}/platform/Sleep.cpp
  ${CMAKE_SOURCE_DIR}/platform/InstanceLock.cpp
  ${CMAKE_SOURCE_DIR}/platform/posix/FsyncRenameFile.cpp
  ${CMAKE_SOURCE_DIR}/platform/sdl/SdlAudio.cpp)
target_include_directories(kestran-sim PRIVATE ${KESTRAN_WEB_DEPS}/include/SDL2)
target_compile_options(kestran-sim PRIVATE ${KESTRAN_WEB_COMPILE_OPTIONS})
target_link_libraries(kestran-sim PRIVATE kestran_web_common
  ${KESTRAN_WEB_DEPS}/lib/libSDL2_mixer.a ${KESTRAN_WEB_DEPS}/lib/libSDL2.a)
target_link_options(kestran-sim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cross/web/library-funcs.json
  --pre-js ${CMAKE_SOURCE_DIR}/platform/web/NodeSilentAudio.js)
set_target_properties(kestran-sim PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/NodeSilentAudio.js)
