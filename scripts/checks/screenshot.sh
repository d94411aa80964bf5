#!/usr/bin/env bash
# screenshot.sh BUILD_DIR: runs `tienlen --scene cards` from BUILD_DIR on a virtual X display and
# on SDL's offscreen driver, and the table in autoplay on the X display; saves a screenshot each
# time and checks that each picture shows the cards on the felt (check_screenshot.py). Fails
# loudly on a blank picture.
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
# System libraries (X11, D-Bus...) hold allocations until exit; only they are suppressed.
export LSAN_OPTIONS="suppressions=$ROOT/scripts/checks/lsan-system-libraries.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# A sanitized build: Mesa unloads its GL driver when the window closes, before the leak check
# runs, which turns what the driver still holds into leaks from an unknown module that no
# suppression can name. Keeping the driver loaded for the whole run (it must come after the
# sanitizer runtime, which has to be first) lets the check see those blocks as still in use.
# The same holds for Mesa's EGL library, which the offscreen driver's GL renderer unloads.
PRELOAD=""
ASAN_RUNTIME="$(ldd "$PROGRAM" | awk '/libasan/ {print $3; exit}')"
if [[ -n "$ASAN_RUNTIME" ]]; then
  PRELOAD="$ASAN_RUNTIME"
  # Mesa's GL driver and, for the offscreen driver's EGL, Mesa's EGL vendor library.
  for library in /usr/lib/*/dri/swrast_dri.so /usr/lib/*/libEGL_mesa.so.0; do
    [[ -e "$library" ]] && PRELOAD+=" $library"
  done
fi

SCENE=(--scene cards --after 1)
shoot() {  # shoot NAME [runner...]: one run of the program (as SCENE says), then the check of its picture
  local name="$1"
  shift
  local png="$WORK/$name.png"
  local start end
  start=$(date +%s%N)
  if ! "$@" env ${PRELOAD:+LD_PRELOAD="$PRELOAD"} "$PROGRAM" "${SCENE[@]}" --screenshot "$png" --data-dir "$WORK/data" \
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
# The table in the middle of a match, the hand dealt and the bots at play.
SCENE=(--autoplay --seed 1 --after 5)
shoot table xvfb-run -a -s "-screen 0 1280x720x24"
echo "screenshot: passed"
