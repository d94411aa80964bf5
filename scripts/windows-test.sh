#!/usr/bin/env bash
# windows-test.sh: builds the Windows game (scripts/windows.sh) and tests it under Wine, on a
# virtual X display, in a Wine prefix of its own made fresh under build/:
#   - tienlen.exe carries its icon and the project's version;
#   - the base, rules, bot and profile test programs built for Windows pass;
#   - `tienlen.exe --headless --autoplay --matches 20 --seed 1` ends its 20 matches, no error;
#   - the window in the middle of a match: a screenshot, checked as the desktop's are;
#   - a second run on the same data folder finds the stored user, and adds to the statistics;
#   - a data folder whose path holds "Người chơi" works (the store, the lock, the log file);
#   - killed during a save (the store ends the process at the save it is told), a restart on the
#     same folder resumes the match it saved last and plays on as the uninterrupted run played;
#   - a second copy on a held data folder says so and ends with exit code 4;
#   - with no --data-dir the windowed game keeps its data in %APPDATA%\tienlen, under a Windows
#     user named "Người chơi", and finds it there the next time.
# Every run's output is kept in build/wine-tests/ (the screenshot too); each run's last line is
# printed. Fails on the first check that does not hold.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="$ROOT/build/wine-tests"
GAME="$ROOT/build/windows/tienlen.exe"
TESTS="$ROOT/build/windows-build/tests"
CHECK="$ROOT/scripts/checks/check_screenshot.py"

# One virtual display for every run: the script runs itself again under xvfb-run.
if [[ -z "${TL_WINE_DISPLAY:-}" ]]; then
  TL_JOBS="${TL_JOBS:-}" bash "$ROOT/scripts/windows.sh"
  export TL_WINE_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "${BASH_SOURCE[0]}" "$@"
fi

export WINEPREFIX="$WORK/prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer prompts while the prefix is made; neither is needed.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine reads the command line and the environment in the locale's character set.
export LC_ALL=C.UTF-8
# The Windows user, whose profile holds %APPDATA%: a name with Vietnamese letters.
export USER="Người chơi"
# The game's sound on Windows' own audio path, which Wine plays into nothing here.
export SDL_AUDIODRIVER=dummy

stop_wine() { wineserver -k 2>/dev/null || true; }
# A Wine server left by an earlier run of this prefix goes before the prefix does.
[[ -d "$WINEPREFIX" ]] && stop_wine
rm -rf "$WORK"
mkdir -p "$WORK"
trap stop_wine EXIT

fail() {
  echo "windows-test FAILED: $*" >&2
  exit 1
}

# run NAME SECONDS PROGRAM ARGS...: one Windows program under Wine, its output in NAME.log; its
# exit code in $status. A run whose Wine server went away under it ("wine client error": the
# program never ran, or was cut off by Wine, not by itself; seen once in a cold run on a loaded
# machine) is run once more on a fresh server; any other failure stands.
status=0
run() {
  local name="$1" seconds="$2"
  shift 2
  local attempt
  for attempt in 1 2; do
    status=0
    timeout --kill-after=10 "$seconds" wine "$@" >"$WORK/$name.log" 2>&1 || status=$?
    grep -q '^wine client error' "$WORK/$name.log" || break
    ((attempt == 2)) && break
    echo "windows-test ($name): the Wine server went away ($(head -n 1 "$WORK/$name.log")); once more"
    mv "$WORK/$name.log" "$WORK/$name.lost-server.log"
    wineserver -p 2>/dev/null || true
  done
  # The line that sums the run up: a test program's verdict, else the run's last line.
  local last
  last="$(grep -F '[  PASSED  ]' "$WORK/$name.log" | tail -n 1 || true)"
  [[ -n "$last" ]] || last="$(grep -v '^X connection' "$WORK/$name.log" | tail -n 1)"
  echo "windows-test ($name): exit code $status: $last"
}

# A run of the game must end well and log no error line.
expect_clean() {
  local name="$1"
  ((status == 0)) || { tail -n 20 "$WORK/$name.log" >&2; fail "$name: exit code $status"; }
  if grep -q '\[error\]' "$WORK/$name.log"; then
    grep '\[error\]' "$WORK/$name.log" >&2
    fail "$name: an error line"
  fi
}

# The line of NAME's output holding TEXT, printed; no such line fails.
expect_line() {
  local name="$1" text="$2" found
  found="$(grep -F -m 1 -- "$text" "$WORK/$name.log")" || fail "$name: no line with \"$text\""
  echo "windows-test ($name):   ${found#\[*\] }"
}

# The program Explorer shows: its icon and its version, the project's.
version="$(sed -n 's/^project(tienlen VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"
python3 "$ROOT/scripts/checks/check_windows_resources.py" "$GAME" "$version" ||
  fail "tienlen.exe: its resources"

# The first start makes the prefix (about 20 s) and says so; nothing of it is a test.
start=$(date +%s)
wineboot --init >"$WORK/prefix.log" 2>&1 || true
wineserver -w
echo "windows-test: Wine prefix made in $(($(date +%s) - start)) s"
# One Wine server for every run, kept until the end (stop_wine), instead of one started and let
# go around each run.
wineserver -p || true

for program in base rules bot profile; do
  run "${program}_tests" 600 "$TESTS/${program}_tests.exe"
  ((status == 0)) || { tail -n 40 "$WORK/${program}_tests.log" >&2; fail "${program}_tests"; }
  grep -qF "[  PASSED  ]" "$WORK/${program}_tests.log" || fail "${program}_tests: no verdict"
done

run autoplay 600 "$GAME" --headless --autoplay --matches 20 --seed 1 --data-dir "$WORK/data"
expect_clean autoplay
expect_line autoplay "Autoplay: 20 matches played"
expect_line autoplay "Statistics: 20 matches"
# The same folder again: the kept statistics are read and the matches add up.
run autoplay-again 300 "$GAME" --headless --autoplay --matches 2 --seed 2 --data-dir "$WORK/data"
expect_clean autoplay-again
expect_line autoplay-again "Statistics: 22 matches"

# A data folder named with Vietnamese letters: the game as it opens makes the user there, the
# window shows a match (and, windowed, keeps its log in the folder), and the next start finds the
# stored user instead of making a new one.
vietnamese="$WORK/Người chơi"
run first-start 300 "$GAME" --headless --run-for 2 --data-dir "$vietnamese"
expect_clean first-start
expect_line first-start "A new user with a balance of 5000000"
run window 300 "$GAME" --autoplay --seed 1 --after 8 --screenshot "$WORK/table.png" \
  --data-dir "$vietnamese"
expect_clean window
expect_line window "screenshot saved"
python3 "$CHECK" "$WORK/table.png" 1280 720 cards || fail "window: the screenshot"
for file in prefs.sqlite3 tienlen.lock tienlen.log; do
  [[ -f "$vietnamese/$file" ]] || fail "window: no $file in \"$vietnamese\""
done
grep -qF "screenshot saved" "$vietnamese/tienlen.log" || fail "window: the log file is not written"
run second-start 300 "$GAME" --headless --run-for 2 --data-dir "$vietnamese"
expect_clean second-start
expect_line second-start "DAY: 0"
if grep -q "A new user" "$WORK/second-start.log"; then
  fail "second-start: the user stored in \"$vietnamese\" was not found"
fi

# Killed during a save, at three instants of the first half of five matches: the restart on the
# same folder finds the match it saved last and plays on exactly as the run never killed played.
kill_args=(--headless --autoplay --matches 5 --seed 11)
run uninterrupted 300 "$GAME" "${kill_args[@]}" --data-dir "$WORK/whole"
expect_clean uninterrupted
saves="$(sed -n 's/.* \([0-9]*\) saves to the preference store.*/\1/p' "$WORK/uninterrupted.log" | tail -n 1)"
((saves > 50)) || fail "uninterrupted: $saves saves, not the five matches' many"
for share in 10 25 45; do
  save=$((saves * share / 100))
  name="killed-at-$save"
  TIENLEN_KILL_DURING_SAVE=$save run "$name" 300 "$GAME" "${kill_args[@]}" --data-dir "$WORK/$name"
  ((status == 137)) || { tail -n 5 "$WORK/$name.log" >&2; fail "$name: exit code $status, not the kill's 137"; }
  run "$name-restart" 300 "$GAME" --headless --autoplay --matches 2 --seed 11 --data-dir "$WORK/$name"
  expect_clean "$name-restart"
  grep -qE "Resumed the saved match|waits to be resumed between two matches" "$WORK/$name-restart.log" ||
    fail "$name-restart: the saved match was not resumed"
  python3 "$ROOT/scripts/checks/check_resumed_moves.py" "$WORK/uninterrupted.log" \
    "$WORK/$name.log" "$WORK/$name-restart.log" || fail "$name-restart: the moves"
done

# One copy per data folder: a second copy is told so and ends with exit code 4.
# The holder: a headless run with no end of its own, stopped once the check is done. It holds
# the lock once it has written its process id into the lock file.
timeout --kill-after=10 300 wine "$GAME" --headless --data-dir "$WORK/held" >"$WORK/holder.log" 2>&1 &
holder=$!
for _ in $(seq 1 240); do
  [[ -s "$WORK/held/tienlen.lock" ]] && break
  sleep 0.5
done
[[ -s "$WORK/held/tienlen.lock" ]] || fail "holder: the lock file names no process"
run second-copy 120 "$GAME" --headless --data-dir "$WORK/held"
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
((status == 4)) || { cat "$WORK/second-copy.log" >&2; fail "second-copy: exit code $status, not 4"; }
expect_line second-copy "Another copy of the game (process "

# No --data-dir: the windowed game keeps its data in %APPDATA%\tienlen, here under the profile
# of a Windows user named with Vietnamese letters (Wine names the profile after $USER).
roaming="$WINEPREFIX/drive_c/users/$USER/AppData/Roaming/tienlen"
run appdata 300 "$GAME" --run-for 3
expect_clean appdata
expect_line appdata "data folder \"C:\\users\\$USER\\AppData\\Roaming\\tienlen\""
expect_line appdata "A new user with a balance of 5000000"
for file in prefs.sqlite3 tienlen.lock tienlen.log; do
  [[ -f "$roaming/$file" ]] || fail "appdata: no $file in \"$roaming\""
done
run appdata-again 300 "$GAME" --run-for 3
expect_clean appdata-again
expect_line appdata-again "DAY: 0"
if grep -q "A new user" "$WORK/appdata-again.log"; then
  fail "appdata-again: the user stored in %APPDATA%\\tienlen was not found"
fi

echo "windows-test: passed"
