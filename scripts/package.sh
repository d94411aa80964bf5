#!/usr/bin/env bash
# package.sh [DIR]: builds the game for installing (a release without tests, which finds its
# assets only beside itself) and makes its Debian package with CPack. Prints the .deb's path last.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DIR="${1:-$ROOT/build/package}"
bash "$ROOT/scripts/setup.sh"
# Only the program is built: installing does not wait for the tools and the benchmarks.
cmake -S "$ROOT" -B "$DIR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTL_BUILD_TESTS=OFF -DTL_BUILD_BENCH=OFF -DTL_FIND_SOURCE_ASSETS=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$DIR" -j "${TL_JOBS:-$(nproc)}" --target tienlen >/dev/null
rm -f "$DIR"/tienlen_*.deb
(cd "$DIR" && cpack -G DEB >/dev/null)
ls "$DIR"/tienlen_*.deb
