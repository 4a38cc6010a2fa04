# Cross-building for 64-bit Windows with Debian's MinGW-w64. The posix-thread compilers are
# the ones whose C++ library has std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESTRAN_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTRAN_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTRAN_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KESTRAN_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${KESTRAN_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${KESTRAN_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries come from MinGW's own tree (zlib) and from the folder the dependency builder
# filled (KESTRAN_WIN_DEPS); host programs such as pkg-config and python stay the host's.
set(KESTRAN_WIN_DEPS "$ENV{KESTRAN_WIN_DEPS}" CACHE PATH "Prefix of the cross-built dependencies")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KESTRAN_WIN_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${KESTRAN_MINGW_TRIPLE})
if(KESTRAN_WIN_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${KESTRAN_WIN_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives first: MinGW also ships import libraries (libz.dll.a) that would tie the
# programs to DLLs nobody has on Windows.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .lib .dll.a)
