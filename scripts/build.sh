#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures and builds the project into DIR.
set -euo pipefail
# TL_JOBS caps the parallel jobs (default: every core), for machines shared by several builds.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$ROOT/scripts/setup.sh"
DIR="$1"
shift
cmake -S "$ROOT" -B "$DIR" "$@" >/dev/null
cmake --build "$DIR" -j "${TL_JOBS:-$(nproc)}"
