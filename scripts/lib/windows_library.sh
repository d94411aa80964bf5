#!/usr/bin/env bash
# windows_library.sh NAME: builds one library of the Windows build (scripts/windows.sh) from its
# unpacked Debian source package and installs it, static, into the libraries' prefix.
#
# windows.sh runs one of these per library under make, which orders them by what each needs and
# runs the others side by side; every build is a make of its own joining that make's job server,
# so all of them together run no more jobs than TL_JOBS. Its folders come from windows.sh as
# TL_WIN_LIBS, TL_WIN_SOURCES and TL_WIN_PREFIX (names of their own: a configure script reads
# LIBS and PREFIX). A library is built again only when its source folder or its recipe changes:
# its stamp in the prefix names both.
set -euo pipefail
name="$1"
LIBS="${TL_WIN_LIBS:?}"
SOURCES="${TL_WIN_SOURCES:?}"
PREFIX="${TL_WIN_PREFIX:?}"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
TOOLCHAIN="$ROOT/cmake/MinGW-w64.cmake"
TRIPLE=x86_64-w64-mingw32

# The unpacked source folder of a Debian source package (fetched by windows.sh beforehand).
source_of() {
  local found
  found="$(find "$SOURCES/$1" -mindepth 1 -maxdepth 1 -type d -print -quit)"
  [[ -n "$found" ]] || { echo "windows: no unpacked source of $1" >&2; exit 1; }
  echo "$found"
}

built() { [[ -f "$PREFIX/.built-$1" && "$(cat "$PREFIX/.built-$1")" == "$2" ]]; }
mark_built() { echo "$2" >"$PREFIX/.built-$1"; }

dir="$LIBS/build/$name"
log="$dir.log"
mkdir -p "$LIBS/build"

# failed: the end of this library's log, and a failed build.
failed() {
  tail -30 "$log" >&2
  echo "windows: building $name failed; its log: $log" >&2
  exit 1
}

# cmake_library SOURCE_DIR [CMAKE OPTIONS...]: a static build installed into the prefix. Its
# make takes its jobs from the make that runs this script (no -j of its own).
cmake_library() {
  local src="$1"
  shift
  local recipe="$src $*"
  built "$name" "$recipe" && return 0
  echo "windows: building $name from $(basename "$src")" >&2
  rm -rf "$dir"
  # The job server is for the build's make only: CMake's own checks run without it.
  env -u MAKEFLAGS -u MFLAGS cmake -S "$src" -B "$dir" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DTL_WINDOWS_PREFIX="$PREFIX" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$log" 2>&1 || failed
  make -C "$dir" install >>"$log" 2>&1 || failed
  after_install
  mark_built "$name" "$recipe"
}
after_install() { :; }

case "$name" in
  SDL2)
    # What the game uses: video, render, events, audio, threads, timers, files. No joystick,
    # haptic, sensor, power, locale or URL parts: the game opens none of them.
    cmake_library "$(source_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
      -DSDL_TESTS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
      -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
    ;;
  freetype)
    cmake_library "$(source_of freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
    ;;
  SDL2_ttf)
    cmake_library "$(source_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
      -DSDL2TTF_SAMPLES=OFF
    ;;
  ogg)
    cmake_library "$(source_of libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
    ;;
  vorbis)
    cmake_library "$(source_of libvorbis)" -DBUILD_TESTING=OFF
    ;;
  SDL2_mixer)
    # Ogg Vorbis through libvorbisfile, as the desktop's SDL2_mixer plays it; the other formats
    # are not used by the game.
    cmake_library "$(source_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=VORBISFILE \
      -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
      -Dvorbisfile_LINK_LIBRARIES="$PREFIX/lib/libvorbis.a;$PREFIX/lib/libogg.a" \
      -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
      -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
    ;;
  SDL2_image)
    # PNG, the one format the game reads, through stb_image, and saved through the bundled
    # writer: no libpng or zlib to build.
    no_other_format=()
    for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
      no_other_format+=("-DSDL2IMAGE_$format=OFF")
    done
    # Its CMake file asks for libpng even when stb_image reads PNG.
    after_install() {
      sed -i -e 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED AND NOT TARGET/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_VENDORED AND NOT SDL2IMAGE_BACKEND_STB AND NOT TARGET/' \
        "$PREFIX/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
    }
    cmake_library "$(source_of libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF \
      -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
      -DSDL2IMAGE_PNG=ON "${no_other_format[@]}"
    ;;
  fmt)
    cmake_library "$(source_of fmtlib)" -DFMT_DOC=OFF -DFMT_TEST=OFF
    ;;
  spdlog)
    cmake_library "$(source_of spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
      -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_BUILD_BENCH=OFF
    ;;
  googletest)
    # For the test programs, from the source the googletest package installs.
    cmake_library /usr/src/googletest -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF
    ;;
  sqlite3)
    # Its source tree makes the one-file amalgamation with host tools, which MinGW then compiles
    # into a static library.
    src="$(source_of sqlite3)"
    flags=(-O2 -DSQLITE_THREADSAFE=1 -DSQLITE_DQS=0 -DSQLITE_DEFAULT_FOREIGN_KEYS=1)
    recipe="$src ${flags[*]}"
    built sqlite3 "$recipe" && exit 0
    echo "windows: building sqlite3 from $(basename "$src")" >&2
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && env -u MAKEFLAGS -u MFLAGS "$src/configure" --disable-tcl >"$log" 2>&1 &&
      make sqlite3.c >>"$log" 2>&1) || failed
    "$TRIPLE-gcc-posix" "${flags[@]}" -c "$dir/sqlite3.c" -o "$dir/sqlite3.o" >>"$log" 2>&1 ||
      failed
    mkdir -p "$PREFIX/lib" "$PREFIX/include"
    rm -f "$PREFIX/lib/libsqlite3.a"
    "$TRIPLE-ar" rcs "$PREFIX/lib/libsqlite3.a" "$dir/sqlite3.o"
    cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$PREFIX/include/"
    mark_built sqlite3 "$recipe"
    ;;
  *)
    echo "windows: no library named $name" >&2
    exit 1
    ;;
esac
