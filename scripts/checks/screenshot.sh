#!/usr/bin/env bash
# screenshot.sh BUILD_DIR: runs `tienlen` from BUILD_DIR and saves a screenshot of: the cards
# scene on a virtual X display and on SDL's offscreen driver, the start screen as the game opens,
# the table in the middle of a match, and that table full screen on a 1920x1080 display; checks
# each picture (check_screenshot.py: the felt, the whole frame drawn, the cards where there are
# cards). Fails loudly on a blank or cut picture, and on any error line a run logs.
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
# awk reads to the end: leaving early could kill ldd with SIGPIPE, which pipefail turns into a
# silent exit of this script.
ASAN_RUNTIME="$(ldd "$PROGRAM" | awk '/libasan/ && !found {print $3; found = 1}')"
if [[ -n "$ASAN_RUNTIME" ]]; then
  PRELOAD="$ASAN_RUNTIME"
  # Mesa's GL driver and, for the offscreen driver's EGL, Mesa's EGL vendor library.
  for library in /usr/lib/*/dri/swrast_dri.so /usr/lib/*/libEGL_mesa.so.0; do
    [[ -e "$library" ]] && PRELOAD+=" $library"
  done
fi

SCENE=(--scene cards --after 1)
SIZE=(1280 720)
KIND=cards
shoot() {  # shoot NAME [runner...]: one run of the program (as SCENE says), then the check of its picture
  local name="$1"
  shift
  local png="$WORK/$name.png" log="$WORK/$name.log"
  local start end
  start=$(date +%s%N)
  # Each run on a fresh data folder, as a first launch.
  if ! "$@" env ${PRELOAD:+LD_PRELOAD="$PRELOAD"} "$PROGRAM" "${SCENE[@]}" --screenshot "$png" \
      --data-dir "$WORK/data-$name" --log-level warning >"$log" 2>&1; then
    cat "$log" >&2
    echo "screenshot FAILED ($name): tienlen exited with an error" >&2
    return 1
  fi
  end=$(date +%s%N)
  if grep -q '\[error\]' "$log"; then
    grep '\[error\]' "$log" >&2
    echo "screenshot FAILED ($name): tienlen logged an error" >&2
    return 1
  fi
  echo "screenshot ($name): ran in $(((end - start) / 1000000)) ms"
  python3 "$CHECK" "$png" "${SIZE[@]}" "$KIND"
}

shoot x11 xvfb-run -a -s "-screen 0 1280x720x24"
shoot offscreen env SDL_VIDEODRIVER=offscreen
# The game as it opens, the daily reward put off: the start screen.
SCENE=(--demo later --after 1)
KIND=screen
shoot start xvfb-run -a -s "-screen 0 1280x720x24"
# The table in the middle of a match, the hand dealt and the bots at play.
SCENE=(--autoplay --seed 1 --after 5)
KIND=cards
shoot table xvfb-run -a -s "-screen 0 1280x720x24"
# The same full screen on a larger display, with its default (OpenGL) renderer.
SCENE=(--autoplay --seed 1 --after 5 --fullscreen)
SIZE=(1920 1080)
shoot fullscreen xvfb-run -a -s "-screen 0 1920x1080x24"
echo "screenshot: passed"
