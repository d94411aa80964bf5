#!/usr/bin/env bash
# layers.sh [--root DIR] [BUILD_DIR]: checks every #include of the source tree against the layer
# table (each folder of src/ includes only itself and the folders its row names; only
# src/engine/sdl/ includes SDL; tests, tools, bench and fuzz include anything but SDL, which only
# tests/sdl/ and bench/start/, the bare window start-up is measured against, may). Prints each offending file and line and fails when there is one. BUILD_DIR,
# given by scripts/test.sh, is not needed; --root checks another tree (the check's own test).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if [[ "${1:-}" == "--root" ]]; then
  ROOT="$(cd "${2:?usage: layers.sh [--root DIR] [BUILD_DIR]}" && pwd)"
  shift 2
fi
cd "$ROOT"

# The folders of src/ and what each may include besides itself ("*": every folder). A new
# folder gets a row here and a place in src/CMakeLists.txt.
declare -A MAY_INCLUDE=(
  [app]="*"
  [home]="table profile ads shell engine rules base"
  [table]="profile ads shell engine bot rules base"
  [profile]="ads shell engine base"
  [ads]="shell engine base"
  [shell]="engine base"
  [engine]="base"
  [engine/sdl]="engine base"
  [engine/headless]="engine base"
  [bot]="rules base"
  [rules]="base"
  [base]=""
)

# The layer of a path inside src/ ("engine/sdl/x.h" -> engine/sdl, "rules/x.h" -> rules).
layer_of() {
  local path="$1"
  case "$path" in
    engine/sdl/*) echo "engine/sdl" ;;
    engine/headless/*) echo "engine/headless" ;;
    */*) echo "${path%%/*}" ;;
    *) echo "" ;;
  esac
}

sdl_header='^(SDL2/)?SDL[A-Za-z0-9_]*\.h$'
failures=0
fail() {
  echo "$1" >&2
  failures=$((failures + 1))
}

folders=()
for folder in src tests tools bench fuzz; do
  [[ -d "$folder" ]] && folders+=("$folder")
done
((${#folders[@]})) || { echo "layers: no source folders under $ROOT" >&2; exit 1; }

while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest%%:*}"
  text="${rest#*:}"
  [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
  quote="${BASH_REMATCH[1]}"
  included="${BASH_REMATCH[2]}"
  where="$file:$line"

  if [[ "$included" =~ $sdl_header ]]; then
    case "$file" in
      src/engine/sdl/* | tests/sdl/* | bench/start/*) ;;
      *) fail "$where: includes SDL ($included); only src/engine/sdl/ (and tests/sdl/, bench/start/) may" ;;
    esac
    continue
  fi
  [[ "$file" == src/* ]] || continue  # tests, tools, bench and fuzz may include any folder
  [[ "$quote" == '"' ]] || continue   # the standard library and other libraries

  from="$(layer_of "${file#src/}")"
  if [[ -z "$from" || ! -v "MAY_INCLUDE[$from]" ]]; then
    fail "$where: src/${from:-.}/ is not in the layer table of scripts/checks/layers.sh"
    continue
  fi
  if [[ "$included" != */* && -e "$(dirname "$file")/$included" ]]; then
    continue  # a header beside the file
  fi
  to="$(layer_of "$included")"
  if [[ -z "$to" || ! -v "MAY_INCLUDE[$to]" ]]; then
    fail "$where: includes \"$included\", which is in no folder of the layer table"
    continue
  fi
  [[ "$to" == "$from" ]] && continue
  allowed=" ${MAY_INCLUDE[$from]} "
  if [[ "$allowed" != " * " && "$allowed" != *" $to "* ]]; then
    fail "$where: $from/ may not include $to/ (\"$included\"); $from/ may include: ${MAY_INCLUDE[$from]:-nothing but itself}"
  fi
done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
  '^[[:space:]]*#[[:space:]]*include' "${folders[@]}" | sort)

if ((failures)); then
  echo "layers: $failures forbidden include(s)" >&2
  exit 1
fi
echo "layers: every include keeps to the layer table"
