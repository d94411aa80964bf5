#!/usr/bin/env bash
# The layer check on tiny trees of one file each: every forbidden include fails the check and
# is named by file and line; every allowed one passes. Usage: layers_test.sh [LAYERS_SCRIPT]
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
CHECK="${1:-$HERE/../../scripts/checks/layers.sh}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# file | its one include line | expected: "ok" or a fragment of the failure line
CASES=(
  'src/rules/deal.cpp|#include "base/log.h"|ok'
  'src/rules/deal.cpp|#include "bot/bot_choice.h"|src/rules/deal.cpp:2: rules/ may not include bot/'
  'src/rules/deal.cpp|  #  include "bot/bot_choice.h"|src/rules/deal.cpp:2: rules/ may not include bot/'
  'src/rules/deal.cpp|// #include "bot/bot_choice.h"|ok'
  'src/rules/deal.cpp|#include "card_id.h"|ok'
  'src/rules/deal.cpp|#include "nowhere.h"|includes "nowhere.h", which is in no folder'
  'src/base/log.cpp|#include "rules/card_id.h"|src/base/log.cpp:2: base/ may not include rules/'
  'src/base/log.cpp|#include <spdlog/spdlog.h>|ok'
  'src/bot/choice.cpp|#include "rules/tl_game.h"|ok'
  'src/bot/choice.cpp|#include "engine/node.h"|bot/ may not include engine/'
  'src/engine/node.cpp|#include <SDL.h>|src/engine/node.cpp:2: includes SDL (SDL.h)'
  'src/engine/node.cpp|#include "engine/headless/headless_backend.h"|engine/ may not include engine/headless/'
  'src/engine/node.cpp|#include "shell/mono_singleton.h"|engine/ may not include shell/'
  'src/engine/sdl/window.cpp|#include <SDL.h>|ok'
  'src/engine/sdl/window.cpp|#include <SDL2/SDL_mixer.h>|ok'
  'src/engine/sdl/window.cpp|#include "engine/node.h"|ok'
  'src/engine/headless/backend.cpp|#include "engine/sdl/sdl_backend.h"|engine/headless/ may not include engine/sdl/'
  'src/shell/sound.cpp|#include <SDL_mixer.h>|includes SDL (SDL_mixer.h)'
  'src/shell/sound.cpp|#include "engine/engine.h"|ok'
  'src/table/hub.cpp|#include "bot/bot_choice.h"|ok'
  'src/table/hub.cpp|#include "app/cards_scene.h"|table/ may not include app/'
  'src/table/hub.cpp|#include "home/start.h"|table/ may not include home/'
  'src/app/main.cpp|#include "engine/sdl/sdl_backend.h"|ok'
  'src/app/main.cpp|#include "table/card_pictures.h"|ok'
  'src/ai/brain.cpp|#include "base/log.h"|src/ai/ is not in the layer table'
  'tests/engine/node_test.cpp|#include "app/cards_scene.h"|ok'
  'tests/engine/node_test.cpp|#include <SDL.h>|tests/engine/node_test.cpp:2: includes SDL'
  'tests/sdl/text_test.cpp|#include <SDL_ttf.h>|ok'
  'tools/sim/main.cpp|#include "SDL.h"|tools/sim/main.cpp:2: includes SDL'
  'bench/core/bench.cpp|#include "engine/sdl/sdl_backend.h"|ok'
  'bench/start/start_floor.cpp|#include <SDL.h>|ok'
  'bench/core/bench.cpp|#include <SDL.h>|bench/core/bench.cpp:2: includes SDL'
)

failed=0
for entry in "${CASES[@]}"; do
  IFS='|' read -r file include expected <<<"$entry"
  tree="$WORK/tree"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '// fixture\n%s\n' "$include" >"$tree/$file"
  [[ -d "$tree/src/rules" ]] && touch "$tree/src/rules/card_id.h"  # a header beside the file
  if output="$(bash "$CHECK" --root "$tree" 2>&1)"; then status=ok; else status=failed; fi
  if [[ "$expected" == ok ]]; then
    [[ "$status" == ok ]] && continue
    echo "FAIL: $file with '$include' should pass; the check said: $output" >&2
  else
    [[ "$status" == failed && "$output" == *"$expected"* ]] && continue
    echo "FAIL: $file with '$include' should fail with '$expected'; the check said ($status): $output" >&2
  fi
  failed=$((failed + 1))
done

if ((failed)); then
  echo "layers_test: $failed of ${#CASES[@]} cases wrong" >&2
  exit 1
fi
echo "layers_test: all ${#CASES[@]} cases right"
