#!/usr/bin/env bash
# screenshot.sh BUILD_DIR: runs `tienlen --scene cards` from BUILD_DIR on a virtual X display and
# on SDL's offscreen driver, saves a screenshot after one second each time, and checks that each
# picture shows the cards on the felt (check_screenshot.py). Fails loudly on a blank picture.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$(cd "${1:?usage: screenshot.sh BUILD_DIR}" && pwd)"
PROGRAM="$BUILD/src/app/tienlen"
CHECK="$ROOT/scripts/checks/check_screenshot.py"
if [[ ! -x "$PROGRAM" ]]; then
  echo "screenshot: $PROGRAM was not built" >&2
  exit 1
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# System libraries (X11, Mesa, D-Bus...) hold allocations until exit; only they are suppressed.
export LSAN_OPTIONS="suppressions=$ROOT/scripts/checks/lsan-system-libraries.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

shoot() {  # shoot NAME [runner...]: one run of the program, then the check of its picture
  local name="$1"
  shift
  local png="$WORK/$name.png"
  local start end
  start=$(date +%s%N)
  if ! "$@" "$PROGRAM" --scene cards --screenshot "$png" --after 1 --data-dir "$WORK/data" \
      --log-level warning; then
    echo "screenshot FAILED ($name): tienlen exited with an error" >&2
    return 1
  fi
  end=$(date +%s%N)
  echo "screenshot ($name): ran in $(((end - start) / 1000000)) ms"
  python3 "$CHECK" "$png" 1280 720
}

shoot x11 xvfb-run -a -s "-screen 0 1280x720x24"
shoot offscreen env SDL_VIDEODRIVER=offscreen
echo "screenshot: passed"
