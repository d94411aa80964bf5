#!/usr/bin/env bash
# same-decisions.sh ROOT TEST_DIR: the same seeded matches, strong bots among them, played by the
# web toolchain's build of the simulator (under node) and by this machine's: every total but the
# timings must agree, so the browser's code decides exactly as the desktop's.
set -euo pipefail
ROOT="$1"
TEST_DIR="$2"
NATIVE="$TEST_DIR/native"
# emcc's JS step needs acorn, which Debian keeps where the installed node does not look.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cmake -S "$ROOT" -B "$NATIVE" -DCMAKE_BUILD_TYPE=Release -DTL_BUILD_TESTS=OFF \
  -DTL_BUILD_BENCH=OFF >/dev/null
cmake --build "$NATIVE" -j "${TL_JOBS:-$(nproc)}" --target tienlen-sim >/dev/null
cmake --build "$ROOT/build/web-cmake" -j "${TL_JOBS:-$(nproc)}" --target tienlen-sim >/dev/null
SIM_ARGS=(--bots strong,default,strong,default --seed 11 --matches 3 --playouts 150 --json)
"$NATIVE/tools/sim/tienlen-sim" "${SIM_ARGS[@]}" >"$TEST_DIR/sim-native.json"
# This emscripten reads its .wasm with fetch() wherever fetch exists; node's takes no file paths.
node --no-experimental-fetch "$ROOT/build/web-cmake/tools/sim/tienlen-sim.js" "${SIM_ARGS[@]}" \
  >"$TEST_DIR/sim-web.json"
python3 - "$TEST_DIR/sim-native.json" "$TEST_DIR/sim-web.json" <<'PY'
import json, sys
timing = {"seconds", "matches_per_second", "strong_playouts_per_second"}
native, web = (json.load(open(path)) for path in sys.argv[1:3])
for run in (native, web):
    for key in timing:
        run.pop(key, None)
if native != web:
    print("FAIL the web build's seeded matches differ from this machine's")
    print("  native:", json.dumps(native, sort_keys=True))
    print("  web:   ", json.dumps(web, sort_keys=True))
    sys.exit(1)
print(f"ok   the web build plays seed 11's matches, strong bots included, as this machine does "
      f"({native['moves']} moves, {native['strong_playouts']} strong playouts)")
PY
