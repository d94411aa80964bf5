# tl_layer(NAME [FOLDERS subfolder...] [EXCLUDE file...] [LINKS target...] [PRIVATE_LINKS target...])
#
# One source folder's target: every .cpp of the folder that calls it (and of FOLDERS below it),
# linked to the layers it may include (LINKS, public, so users of the layer get them too).
# A folder of headers only gives an interface target, which becomes a library of its own as soon
# as a .cpp appears. scripts/checks/layers.sh checks the includes against the same table.
function(tl_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;EXCLUDE;LINKS;PRIVATE_LINKS")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder ${arg_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(excluded ${arg_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS} tl_warnings)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_LINKS})
  endif()
endfunction()
