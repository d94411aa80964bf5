#!/usr/bin/env bash
# test-package.sh: makes the .deb (scripts/package.sh) and checks it as a player's machine meets
# it: the desktop entry and the metainfo validate, the icons are there at every size, every
# screenshot the metainfo names is in packaging/screenshots/, the package depends on runtime
# libraries only, and the game unpacked from it plays three matches with the assets it carries.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fail() {
  echo "test-package: $*" >&2
  exit 1
}

DEB=$(bash "$ROOT/scripts/package.sh" | tail -1)
[[ -f "$DEB" ]] || fail "package.sh made no .deb"
echo "== $(basename "$DEB"): $(stat -c %s "$DEB") bytes"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
dpkg-deb -x "$DEB" "$WORK/root"
SHARE="$WORK/root/usr/share"

echo "== desktop-file-validate"
desktop-file-validate "$SHARE/applications/tienlen.desktop"
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$SHARE/metainfo/io.github.tienlen.metainfo.xml"

echo "== icons"
for size in 16 32 48 128 256 512; do
  icon="$SHARE/icons/hicolor/${size}x${size}/apps/tienlen.png"
  [[ -f "$icon" ]] || fail "no $icon"
  python3 - "$icon" "$size" <<'PY' || fail "$icon is not a ${size} px PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
size = int(sys.argv[2])
sys.exit(not (data[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", data[16:24]) == (size, size)))
PY
done
grep -o '<image>[^<]*</image>' "$SHARE/metainfo/io.github.tienlen.metainfo.xml" |
  sed 's|<image>\(.*\)</image>|\1|' | while read -r url; do
  [[ -f "$ROOT/packaging/screenshots/$(basename "$url")" ]] || fail "no screenshot file for $url"
done

echo "== dependencies"
depends=$(dpkg-deb -f "$DEB" Depends)
dpkg-deb -I "$DEB" | grep -E '^ (Package|Version|Architecture|Installed-Size|Depends):'
for runtime in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0; do
  grep -q "\b$runtime\b" <<<"$depends" || fail "the package does not depend on $runtime"
done
if grep -q -- '-dev\b' <<<"$depends"; then fail "a -dev package among the dependencies"; fi

echo "== the unpacked game plays three matches"
# Its own home and data folders, so nothing of this machine's user is read or written; no
# TIENLEN_ASSETS, so the assets it uses are the ones found beside the program.
mkdir -p "$WORK/home"
status=0
output=$(cd "$WORK" && env -u TIENLEN_ASSETS HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/data" \
  SDL_AUDIODRIVER=dummy timeout 300 "$WORK/root/usr/bin/tienlen" --headless --autoplay \
  --matches 3 --seed 1 2>&1) || status=$?
((status == 0)) || fail "the unpacked game exited with $status: $(tail -20 <<<"$output")"
grep -q "Autoplay: 3 matches played" <<<"$output" || fail "three matches were not played"
if grep -q '\[error\]' <<<"$output"; then fail "error lines: $(grep '\[error\]' <<<"$output")"; fi
grep -qF "Assets from $SHARE/tienlen/assets" <<<"$output" ||
  fail "the assets were not found beside the unpacked program"
if grep -qF "$ROOT/assets" "$WORK/root/usr/bin/tienlen"; then
  fail "the packaged program still looks in the source tree for its assets"
fi
grep -F "Assets from" <<<"$output" | head -1
grep "Autoplay: 3 matches played" <<<"$output"
echo "test-package: passed"
