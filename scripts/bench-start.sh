#!/usr/bin/env bash
# bench-start.sh [STARTS]: builds the game (release) and the bare SDL window it is measured
# against (bench/start/start_floor.cpp), then starts both cold STARTS times (default 5) under
# Xvfb, the game each time on a fresh data folder in three ways: without the picture cache, on
# an empty one, and on the cache a previous run left. Prints each start's first frame (ms after
# exec) and peak memory, the medians, the ratios, the longest frame of the first 5 s, the peak
# memory of a start that plays by itself for 20 s, and the median starts' log lines as timelines.
# Other programs running meanwhile slow both alike: compare the ratio, not the milliseconds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
STARTS="${1:-5}"
if ! [[ "$STARTS" =~ ^[0-9]+$ ]] || ((STARTS < 1)); then
  echo "usage: scripts/bench-start.sh [STARTS]  (a whole number, at least 1)" >&2
  exit 2
fi
BUILD="$ROOT/build/release"
bash "$ROOT/scripts/build.sh" "$BUILD" -DCMAKE_BUILD_TYPE=Release -DTL_BUILD_TESTS=OFF
exec xvfb-run -a -s "-screen 0 1280x720x24" python3 "$ROOT/bench/start/bench_start.py" \
  --floor "$BUILD/bench/start_floor" --game "$BUILD/src/app/tienlen" --starts "$STARTS"
