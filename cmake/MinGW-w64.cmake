# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, the POSIX-threads flavour (its
# libstdc++ has std::thread, std::jthread and std::stop_token; the win32 flavour does not).
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64.cmake -DTL_WINDOWS_PREFIX=<libraries> ...
#
# TL_WINDOWS_PREFIX is where scripts/windows.sh installs the libraries it built for Windows;
# they are the only ones found, so no Linux library or header can slip into the build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TL_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${TL_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TL_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Passed on to try_compile projects, which read the toolchain file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TL_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${TL_MINGW_TRIPLE})
if(TL_WINDOWS_PREFIX)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${TL_WINDOWS_PREFIX})
  list(PREPEND CMAKE_PREFIX_PATH ${TL_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Libraries are found as static archives first: the game ships as one program with no DLLs.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a .lib .dll.a)
set(PKG_CONFIG_EXECUTABLE "" CACHE FILEPATH "")

# The C and C++ runtimes and the thread library linked into each program, so a program runs
# with no MinGW DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
