# The Linux programs are built hardened as Debian builds its own: the stack protector, the C
# library's checked string and memory functions (_FORTIFY_SOURCE), format checks, and the
# relocations made read-only and bound at start (RELRO, BIND_NOW). The flags are Debian's,
# asked of dpkg-buildflags with every hardening feature on, so they follow Debian's choice;
# its optimisation, debugging and path flags are left to the build type.
# Sanitizer and fuzzing builds go without: fortified functions hide calls from the address
# sanitizer.
option(KESTRAN_HARDEN "Build the Linux programs with Debian's hardening flags (dpkg-buildflags)" ON)
if(NOT KESTRAN_HARDEN OR WIN32 OR EMSCRIPTEN OR KESTRAN_FUZZ OR KESTRAN_SANITIZE)
  return()
endif()

find_program(KESTRAN_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT KESTRAN_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "KESTRAN_HARDEN needs dpkg-buildflags (package dpkg-dev), or configure with -DKESTRAN_HARDEN=OFF")
endif()

function(kestran_hardening_flags kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${KESTRAN_DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g.*|O.*|f(file|debug|macro)-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

kestran_hardening_flags(CPPFLAGS cppflags)
kestran_hardening_flags(CFLAGS cflags)
kestran_hardening_flags(CXXFLAGS cxxflags)
kestran_hardening_flags(LDFLAGS ldflags)
add_compile_options(${cppflags})
foreach(flag ${cflags})
  add_compile_options($<$<COMPILE_LANGUAGE:C>:${flag}>)
endforeach()
foreach(flag ${cxxflags})
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:${flag}>)
endforeach()
add_link_options(${ldflags})
message(STATUS "Hardened with Debian's flags: ${cppflags} ${cxxflags} ${ldflags}")
