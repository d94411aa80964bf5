#!/usr/bin/env bash
# Sets everything up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as
# errors, and runs the whole test suite. Any sanitizer report fails the run.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build/asan"
bash "$ROOT/scripts/build.sh" "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DTL_SANITIZE=ON -DTL_WERROR=ON \
  -DTL_BUILD_BENCH=OFF
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD" --output-on-failure -j "${TL_JOBS:-$(nproc)}"
# The strong bot's worker under ThreadSanitizer: a data race between the search thread and the
# frame loop fails the run. Only the bot tests, in a build directory of their own, so the
# sanitizers' flags never meet.
TSAN_BUILD="$ROOT/build/tsan"
cmake -S "$ROOT" -B "$TSAN_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_SANITIZE=OFF \
  -DTL_WERROR=ON -DTL_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=thread" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$TSAN_BUILD" -j "${TL_JOBS:-$(nproc)}" --target bot_tests engine_tests
echo "== ThreadSanitizer: the strong bot's worker, the picture cache's writer"
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
  "$TSAN_BUILD/tests/bot_tests" --gtest_filter='Worker.*'
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
  "$TSAN_BUILD/tests/engine_tests" --gtest_filter='PictureCache.*'
for extra in "$ROOT"/scripts/checks/*.sh; do
  [[ -e "$extra" ]] || continue
  echo "== $(basename "$extra")"
  bash "$extra" "$BUILD"
done
