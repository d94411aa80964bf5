#!/usr/bin/env bash
# Sets everything up, builds the game and runs it. Extra arguments go to the program
# (`scripts/run.sh --headless --run-for 60`, `scripts/run.sh --help`).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/release"
bash "$ROOT/scripts/build.sh" "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTL_BUILD_TESTS=OFF
exec "$BUILD/src/app/tienlen" "$@"
