# The browser build (scripts/web.sh configures it with emcmake and TL_WEB_DEPS): the libraries
# come from the web prefix web.sh fills, the header-only ones through the small config files in
# cmake/web/, and the compat headers in cmake/web/include stand in for the parts of C++20's
# library that the web toolchain's libc++ lacks.
set(TL_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the web")
foreach(package spdlog fmt nlohmann_json CLI11)
  set(${package}_DIR ${PROJECT_SOURCE_DIR}/cmake/web CACHE PATH "" FORCE)
endforeach()
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
# One thread: pages served without cross-origin isolation get no shared memory.
add_compile_definitions(TL_SINGLE_THREAD=1)
# SDL2_image reads and writes PNG and JPEG with its own stb and miniz code here, but its config
# file still asks for libpng and libjpeg: empty targets answer for them.
foreach(target PNG::PNG JPEG::JPEG)
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
  endif()
endforeach()
# Only static libraries are built for the web; where a config file names just the "-static"
# target, the plain name the game links points at it.
foreach(package SDL2 SDL2_ttf SDL2_mixer SDL2_image)
  find_package(${package} REQUIRED CONFIG)
  if(NOT TARGET ${package}::${package} AND TARGET ${package}::${package}-static)
    add_library(${package}::${package} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${package}::${package} PROPERTIES
      INTERFACE_LINK_LIBRARIES ${package}::${package}-static)
  endif()
endforeach()
# The compat <coroutine> leans on std::experimental, which this clang marks deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
