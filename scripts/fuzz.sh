#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds the move fuzzer with clang (libFuzzer, ASan, UBSan) and runs it for
# SECONDS (default 60) on the corpus in build/fuzz/corpus (seeded with generated sequences on
# the first run). Inputs that break a check are saved in build/fuzz/crashes; replay one with:
# build/fuzz/fuzz/move_fuzzer FILE
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_TO_RUN="${1:-60}"
if ! [[ "$SECONDS_TO_RUN" =~ ^[0-9]+$ ]] || ((SECONDS_TO_RUN < 1)); then
  echo "usage: scripts/fuzz.sh [SECONDS]  (a whole number of seconds, at least 1)" >&2
  exit 2
fi
BUILD="$ROOT/build/fuzz"
bash "$ROOT/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTL_BUILD_FUZZ=ON -DTL_BUILD_TESTS=OFF -DTL_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target move_fuzzer move_fuzz_smoke -j "${TL_JOBS:-$(nproc)}"
mkdir -p "$BUILD/corpus" "$BUILD/crashes"
# A first run starts from generated sequences that already play matches to their end.
if [[ -z "$(ls -A "$BUILD/corpus")" ]]; then
  "$BUILD/fuzz/move_fuzz_smoke" --write-corpus "$BUILD/corpus" 200
fi
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Every allocation's stack would be recorded for a report that names where a freed block came
# from; the fuzzer makes millions of them. A saved input replays with the full stacks:
# ASAN_OPTIONS=malloc_context_size=30 build/fuzz/fuzz/move_fuzzer FILE
# Freed blocks are held back 16 MB deep, not 256: a move's blocks are small and short-lived, so
# a use after free is still caught, and the run stays under 100 MB.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=0:quarantine_size_mb=16}"
exec "$BUILD/fuzz/move_fuzzer" "$BUILD/corpus" -max_total_time="$SECONDS_TO_RUN" \
  -max_len=4096 -artifact_prefix="$BUILD/crashes/" -print_final_stats=1
