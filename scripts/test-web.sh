#!/usr/bin/env bash
# test-web.sh [--figures]: builds the browser version (scripts/web.sh) and drives it in Debian's
# headless Chromium through puppeteer-core (web/test/web_test.mjs): the first frame, a tap on
# "Ván mới", a reload that keeps the user, a refused second tab, three autoplay matches without
# an error line. Screenshots land in build/web-test/shots/. With --figures it also prints the
# download sizes.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TEST_DIR="$ROOT/build/web-test"

bash "$ROOT/scripts/web.sh"

SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
missing=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" ||
  missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
command -v node >/dev/null || missing+=(nodejs)
if ((${#missing[@]})); then
  echo "test-web: installing ${missing[*]}" >&2
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The driver, from npm, pinned by the lock file; the browser is Debian's, never a download.
mkdir -p "$TEST_DIR"
cp "$ROOT/web/test/package.json" "$ROOT/web/test/package-lock.json" "$TEST_DIR/"
if ! cmp -s "$TEST_DIR/package-lock.json" "$TEST_DIR/node_modules/.installed-lock" 2>/dev/null; then
  (cd "$TEST_DIR" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp "$TEST_DIR/package-lock.json" "$TEST_DIR/node_modules/.installed-lock"
fi
cp "$ROOT/web/test/web_test.mjs" "$TEST_DIR/"
rm -rf "$TEST_DIR/shots"
node "$TEST_DIR/web_test.mjs" "$ROOT/build/web" "$TEST_DIR/shots" "$@"
# The browser's code decides as this machine's: the same seeded matches on both builds.
bash "$ROOT/web/test/same-decisions.sh" "$ROOT" "$TEST_DIR"
