# tl_warnings: the warning set every project target links against.
add_library(tl_warnings INTERFACE)
target_compile_options(tl_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(TL_WERROR)
  target_compile_options(tl_warnings INTERFACE -Werror)
endif()
# GCC 12 reports -Wrestrict on `"+" + std::to_string(n)` when optimising (a known false
# positive in libstdc++'s string concatenation); later versions are fixed.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tl_warnings INTERFACE -Wno-restrict)
endif()
