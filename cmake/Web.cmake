# The web edition, built with Emscripten (cross/web/build.sh configures it): the game for
# the browser and the headless runner for Node, from the same layers as the desktop. The
# platform's own CMakeLists.txt picks the files that differ (platform/web/); here the
# libraries built for the browser take the place of pkg-config's, and the two programs are
# linked. Not built for the web: the launcher and its process start, the data tools (the
# Linux build makes the data), the tests and the benchmarks.

set(KESTRAN_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the web (cross/web/deps.sh)")
if(NOT EXISTS "${KESTRAN_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "KESTRAN_WEB_DEPS must name the prefix that cross/web/deps.sh built")
endif()

# The names the layers link, as pkg-config would give them on the desktop.
function(kestran_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDE;LIBS")
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  list(TRANSFORM arg_INCLUDE PREPEND ${KESTRAN_WEB_DEPS}/)
  list(TRANSFORM arg_LIBS PREPEND ${KESTRAN_WEB_DEPS}/lib/lib)
  list(TRANSFORM arg_LIBS APPEND .a)
  set_target_properties(PkgConfig::${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE}" INTERFACE_LINK_LIBRARIES "${arg_LIBS}")
endfunction()
kestran_web_library(SDL2 INCLUDE include/SDL2 include LIBS SDL2)
kestran_web_library(SDL2_MIXER INCLUDE include/SDL2 include LIBS SDL2_mixer vorbisfile vorbis ogg SDL2)
kestran_web_library(VORBISFILE INCLUDE include LIBS vorbisfile vorbis ogg)
kestran_web_library(PNG INCLUDE include LIBS png16 z)
kestran_web_library(ZLIB INCLUDE include LIBS z)
kestran_web_library(FREETYPE INCLUDE include/freetype2 include LIBS freetype)

# SSE2 intrinsics compile to WebAssembly's 128-bit SIMD.
add_compile_options(-Wall -Wextra -msimd128 -msse2)

add_subdirectory(platform)
add_subdirectory(game)
add_subdirectory(tools/sim)

# The game in the browser: SDL's Emscripten video, audio and gamepads; waits hand control
# back to the page through Asyncify. SDL's web audio and its callbacks use two library
# functions no code of ours names; they come through a file because a literal "$" does not
# survive CMake.
add_executable(KESTRAN_640_480 game/main.cpp)
target_link_libraries(KESTRAN_640_480 PRIVATE
  kestran_game kestran_sdl kestran_sdl_audio kestran_virtual kestran_page)
target_link_options(KESTRAN_640_480 PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # FreeType, libpng and zlib never wait for the page: left out of Asyncify's rewriting,
  # they stay as small and as fast as they were compiled.
  -sASYNCIFY_REMOVE=@${CMAKE_SOURCE_DIR}/cross/web/asyncify-remove.json
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cross/web/library-funcs.json
  -sFORCE_FILESYSTEM=1 "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/InstanceLock.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/SaveFolder.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/SaveArchive.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/PageWait.js"  # SHELL: a repeated flag is kept
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/MusicWorkers.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/HeapRoom.js"
  -sENVIRONMENT=web -sEXIT_RUNTIME=1
  # The page starts the program on its start button; the data package (made apart by
  # Emscripten's file packager, so data can change without a new link) fills the file system.
  # The page tells its tests which keys the game holds down.
  -sEXPORTED_FUNCTIONS=_main,_SDL_GetKeyboardState
  -sEXPORTED_RUNTIME_METHODS=callMain,addRunDependency,removeRunDependency,FS_createPath,FS_createDataFile,FS_createPreloadedFile)
set_target_properties(KESTRAN_640_480 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/KESTRAN
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/platform/web/InstanceLock.js;${CMAKE_SOURCE_DIR}/platform/web/SaveFolder.js;${CMAKE_SOURCE_DIR}/platform/web/SaveArchive.js;${CMAKE_SOURCE_DIR}/platform/web/PageWait.js;${CMAKE_SOURCE_DIR}/platform/web/MusicWorkers.js;${CMAKE_SOURCE_DIR}/platform/web/HeapRoom.js;${CMAKE_SOURCE_DIR}/cross/web/library-funcs.json;${CMAKE_SOURCE_DIR}/cross/web/asyncify-remove.json")

# The page's music workers (MusicWorkers.js) each run this small module: the music decoder
# alone (with the big-page hint it gives its block), beside the game's files.
add_executable(kestran-vorbis-worker platform/web/VorbisWorker.cpp platform/music/OggVorbisDecode.cpp
  platform/posix/MadviseBigPages.cpp)
target_include_directories(kestran-vorbis-worker PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(kestran-vorbis-worker PRIVATE PkgConfig::VORBISFILE)
target_link_options(kestran-vorbis-worker PRIVATE -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0
  -sEXPORTED_FUNCTIONS=_DecodeForPage,_malloc,_free
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/VorbisWorkerGlue.js")
set_target_properties(kestran-vorbis-worker PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/KESTRAN
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/platform/web/VorbisWorkerGlue.js")
add_dependencies(KESTRAN_640_480 kestran-vorbis-worker)

# What each program the page loads took from which library, for the third-party notices
# (cross/web/build.sh): wasm-ld lists its inputs, which emcc lets through as --trace only.
foreach(program KESTRAN_640_480 kestran-vorbis-worker)
  target_link_options(${program} PRIVATE -Wl,--trace)
  set_target_properties(${program} PROPERTIES CXX_LINKER_LAUNCHER
    "${CMAKE_SOURCE_DIR}/cross/web/link-trace.sh;${CMAKE_BINARY_DIR}/${program}.link-trace")
endforeach()

# The headless runner under Node, on the real file system: the same game on the virtual
# platform, which needs no SDL.
target_link_libraries(kestran-sim PRIVATE kestran_node)
target_link_options(kestran-sim PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
set_target_properties(kestran-sim PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
