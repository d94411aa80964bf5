#!/usr/bin/env bash
# windows.sh: cross-builds the game for 64-bit Windows with Debian's MinGW-w64 and writes
#   build/windows/tienlen.exe, build/windows/assets/   the game as a player unzips it
#   build/windows/tienlen-windows.zip                  the same in one folder, tienlen\, zipped
#   build/windows-build/                               the CMake build (the test programs too)
#
# SDL2, SDL2_ttf (FreeType), SDL2_mixer (Ogg Vorbis), SDL2_image, SQLite, fmt and spdlog are
# built for Windows from Debian's source packages into build/windows-libs/prefix, once, side by
# side within TL_JOBS: a library is built again only when its source package or its recipe
# changes. Everything is linked statically, so the program needs no DLL beside it.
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
# The sources first, one download at a time; then the builds, side by side where they can be
# (scripts/lib/windows_libraries.mk orders them, scripts/lib/windows_library.sh builds one).
for package in libsdl2 freetype libsdl2-ttf libogg libvorbis libsdl2-mixer libsdl2-image fmtlib \
  spdlog sqlite3; do
  tl_fetch_source "$package" "$SOURCES" >/dev/null
done
TL_WIN_LIBS="$LIBS" TL_WIN_SOURCES="$SOURCES" TL_WIN_PREFIX="$PREFIX" \
  TL_WIN_LIBRARY="$ROOT/scripts/lib/windows_library.sh" \
  make --no-print-directory -j "$JOBS" -f "$ROOT/scripts/lib/windows_libraries.mk"

# Header-only libraries: Debian's own headers and CMake files, copied so that no other header
# of /usr/include reaches the Windows build; copied again when the package's version changes.
built() { [[ -f "$PREFIX/.built-$1" && "$(cat "$PREFIX/.built-$1")" == "$2" ]]; }
mark_built() { echo "$2" >"$PREFIX/.built-$1"; }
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
