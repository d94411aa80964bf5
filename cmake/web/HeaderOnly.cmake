# The header-only libraries for the web build: Debian's headers copied aside by scripts/web.sh
# into ${TL_WEB_DEPS}/header-only, since /usr/include's glibc headers must not mix with
# Emscripten's. Each <name>Config.cmake beside this file includes it and names its target.
if(NOT TL_WEB_DEPS)
  message(FATAL_ERROR "TL_WEB_DEPS names the web libraries' prefix (scripts/web.sh sets it)")
endif()

function(tl_web_header_target target)
  if(TARGET ${target})
    return()
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TL_WEB_DEPS}/header-only"
    INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
endfunction()
