#!/usr/bin/env bash
# Sets everything up, builds the game and runs it. Extra arguments go to the program.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/release"
bash "$ROOT/scripts/build.sh" "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTL_BUILD_TESTS=OFF
if [[ -x "$BUILD/src/app/tienlen" ]]; then
  exec "$BUILD/src/app/tienlen" "$@"
fi
# Until the table has a window, the game's main job is a headless all-bot run.
exec "$BUILD/tools/sim/tienlen-sim" --matches 200 "$@"
