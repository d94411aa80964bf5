include(${CMAKE_CURRENT_LIST_DIR}/HeaderOnly.cmake)
tl_web_header_target(fmt::fmt FMT_HEADER_ONLY)
