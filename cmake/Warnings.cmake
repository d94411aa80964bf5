# tl_warnings: the warning set every project target links against.
add_library(tl_warnings INTERFACE)
target_compile_options(tl_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(TL_WERROR)
  target_compile_options(tl_warnings INTERFACE -Werror)
endif()
