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
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
for extra in "$ROOT"/scripts/checks/*.sh; do
  [[ -e "$extra" ]] || continue
  echo "== $(basename "$extra")"
  bash "$extra" "$BUILD"
done
