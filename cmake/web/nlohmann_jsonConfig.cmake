include(${CMAKE_CURRENT_LIST_DIR}/HeaderOnly.cmake)
tl_web_header_target(nlohmann_json::nlohmann_json)
