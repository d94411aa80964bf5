#!/usr/bin/env bash
# windows.sh: cross-builds the game for 64-bit Windows with Debian's MinGW-w64 and writes
#   build/windows/tienlen.exe, build/windows/assets/   the game as a player unzips it
#   build/windows/tienlen-windows.zip                  the same in one folder, tienlen\, zipped
#   build/windows-build/                               the CMake build (the test programs too)
#
# SDL2, SDL2_ttf (FreeType), SDL2_mixer (Ogg Vorbis), SDL2_image, SQLite, fmt and spdlog are
# built for Windows from Debian's source packages into build/windows-libs/prefix, once: a
# library is built again only when its source package changes. Everything is linked statically,
# so the program needs no DLL beside it.
#
# scripts/windows-test.sh runs the result under Wine.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=lib/debian_sources.sh
source "$ROOT/scripts/lib/debian_sources.sh"

JOBS="${TL_JOBS:-$(nproc)}"
LIBS="$ROOT/build/windows-libs"
SOURCES="$LIBS/src"
PREFIX="$LIBS/prefix"
GAME_BUILD="$ROOT/build/windows-build"
OUT="$ROOT/build/windows"
TOOLCHAIN="$ROOT/cmake/MinGW-w64.cmake"
TRIPLE=x86_64-w64-mingw32

# --- Tools -------------------------------------------------------------------------------------
bash "$ROOT/scripts/setup.sh"
TOOLS=(g++-mingw-w64-x86-64-posix dpkg-dev tcl zip wine wine64 xvfb xauth)
missing=()
for pkg in "${TOOLS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if ((${#missing[@]} > 0)); then
  echo "windows: installing ${missing[*]}" >&2
  tl_as_root apt-get -o DPkg::Lock::Timeout=900 update
  DEBIAN_FRONTEND=noninteractive tl_as_root apt-get -o DPkg::Lock::Timeout=900 install -y \
    --no-install-recommends "${missing[@]}"
fi
tl_enable_deb_src

# --- Libraries ---------------------------------------------------------------------------------
mkdir -p "$SOURCES" "$PREFIX"

# built NAME SOURCE_DIR: whether NAME was installed from this very source folder already.
built() { [[ -f "$PREFIX/.built-$1" && "$(cat "$PREFIX/.built-$1")" == "$2" ]]; }
mark_built() { echo "$2" >"$PREFIX/.built-$1"; }

# cmake_library NAME SOURCE_DIR [CMAKE OPTIONS...]: a static build installed into the prefix.
cmake_library() {
  local name="$1" src="$2"
  shift 2
  built "$name" "$src" && return 0
  echo "windows: building $name from $(basename "$src")" >&2
  local dir="$LIBS/build/$name"
  mkdir -p "$LIBS/build"
  rm -rf "$dir"
  cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DTL_WINDOWS_PREFIX="$PREFIX" -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$dir.log" 2>&1 ||
    { tail -30 "$dir.log" >&2; return 1; }
  cmake --build "$dir" -j "$JOBS" --target install >>"$dir.log" 2>&1 ||
    { tail -30 "$dir.log" >&2; return 1; }
  mark_built "$name" "$src"
}

source_of() { tl_fetch_source "$1" "$SOURCES"; }

cmake_library SDL2 "$(source_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_TESTS=OFF
cmake_library freetype "$(source_of freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
cmake_library SDL2_ttf "$(source_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
cmake_library ogg "$(source_of libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cmake_library vorbis "$(source_of libvorbis)" -DBUILD_TESTING=OFF
# Ogg Vorbis through libvorbisfile, as the desktop's SDL2_mixer plays it; the other formats are
# not used by the game.
cmake_library SDL2_mixer "$(source_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=VORBISFILE \
  -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
  -Dvorbisfile_LINK_LIBRARIES="$PREFIX/lib/libvorbis.a;$PREFIX/lib/libogg.a" \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
# PNG through stb_image and saved through the bundled writer: no libpng or zlib to build.
cmake_library SDL2_image "$(source_of libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON
# Its CMake file asks for libjpeg and libpng even when stb_image reads those formats.
sed -i -e 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED AND NOT TARGET/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_VENDORED AND NOT SDL2IMAGE_BACKEND_STB AND NOT TARGET/' \
  "$PREFIX/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
cmake_library fmt "$(source_of fmtlib)" -DFMT_DOC=OFF -DFMT_TEST=OFF
cmake_library spdlog "$(source_of spdlog)" -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
  -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_BUILD_BENCH=OFF
# GoogleTest for the test programs, from the source the googletest package installs.
cmake_library googletest /usr/src/googletest -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF

# SQLite: its source tree makes the one-file amalgamation with host tools, which MinGW then
# compiles into a static library.
sqlite_src="$(source_of sqlite3)"
if ! built sqlite3 "$sqlite_src"; then
  echo "windows: building sqlite3 from $(basename "$sqlite_src")" >&2
  dir="$LIBS/build/sqlite3"
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && "$sqlite_src/configure" --disable-tcl >"$dir.log" 2>&1 &&
    make sqlite3.c >>"$dir.log" 2>&1) || { tail -30 "$dir.log" >&2; exit 1; }
  "$TRIPLE-gcc-posix" -O2 -c "$dir/sqlite3.c" -o "$dir/sqlite3.o" -DSQLITE_THREADSAFE=1 \
    -DSQLITE_DQS=0 -DSQLITE_DEFAULT_FOREIGN_KEYS=1
  mkdir -p "$PREFIX/lib" "$PREFIX/include"
  rm -f "$PREFIX/lib/libsqlite3.a"
  "$TRIPLE-ar" rcs "$PREFIX/lib/libsqlite3.a" "$dir/sqlite3.o"
  cp "$dir/sqlite3.h" "$dir/sqlite3ext.h" "$PREFIX/include/"
  mark_built sqlite3 "$sqlite_src"
fi

# Header-only libraries: Debian's own headers and CMake files, copied so that no other header
# of /usr/include reaches the Windows build.
for pair in "nlohmann-json3-dev nlohmann nlohmann_json" "libcli11-dev CLI CLI11"; do
  read -r package headers config <<<"$pair"
  version="$(dpkg-query -W -f='${Version}' "$package")"
  if ! built "$package" "$version"; then
    rm -rf "${PREFIX:?}/include/$headers" "${PREFIX:?}/share/cmake/$config"
    mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
    cp -r "/usr/include/$headers" "$PREFIX/include/"
    cp -r "/usr/share/cmake/$config" "$PREFIX/share/cmake/"
    mark_built "$package" "$version"
  fi
done

# --- The game ----------------------------------------------------------------------------------
echo "windows: building the game" >&2
cmake -S "$ROOT" -B "$GAME_BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
  -DTL_WINDOWS_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release -DTL_BUILD_BENCH=OFF \
  -DTL_WERROR=ON -Dvorbisfile_LINK_LIBRARIES="$PREFIX/lib/libvorbis.a;$PREFIX/lib/libogg.a" \
  >/dev/null
cmake --build "$GAME_BUILD" -j "$JOBS"

rm -rf "$OUT"
mkdir -p "$OUT"
cp "$GAME_BUILD/src/app/tienlen.exe" "$OUT/"
"$TRIPLE-strip" "$OUT/tienlen.exe"
cp -r "$ROOT/assets" "$OUT/assets"
# The zip holds one folder, tienlen\, with the program and its assets beside it.
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/tienlen"
cp -r "$OUT/tienlen.exe" "$OUT/assets" "$stage/tienlen/"
(cd "$stage" && zip -qr -9 "$OUT/tienlen-windows.zip" tienlen)
echo "windows: $OUT/tienlen-windows.zip ($(du -h "$OUT/tienlen-windows.zip" | cut -f1))"
