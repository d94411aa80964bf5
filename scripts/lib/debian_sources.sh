# Sourced by the scripts that build C libraries for another platform (Windows, the web) from
# Debian's own source packages, so every library comes from the same archive as the desktop's.
#
#   source scripts/lib/debian_sources.sh
#   tl_enable_deb_src                         # once: apt learns where the sources are
#   dir="$(tl_fetch_source libsdl2 "$CACHE")"   # unpacked, Debian's patches applied
#
# Both are cheap when their work is already done: the deb-src entry is added and apt's lists
# updated only when missing, and a source already unpacked under the cache is reused.

TL_DEB_SRC_LIST=/etc/apt/sources.list.d/tienlen-deb-src.sources

tl_as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# Adds a deb-src twin of every deb entry apt reads (same archives, suites and components) and
# updates apt's lists, unless apt already knows a source package.
tl_enable_deb_src() {
  # grep reads the whole answer (no -q): under pipefail an early exit could fail apt-cache with
  # a broken pipe and read as "no sources".
  if apt-cache showsrc libsdl2 2>/dev/null | grep '^Package:' >/dev/null; then
    return 0
  fi
  local tmp
  tmp="$(mktemp)"
  if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
    sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$tmp"
  fi
  if [[ -f /etc/apt/sources.list ]]; then
    # One-line entries become a deb822 stanza each: "deb [opts] URI SUITE COMPONENT...".
    awk '$1 == "deb" && $2 !~ /^\[/ {
           printf "\nTypes: deb-src\nURIs: %s\nSuites: %s\nComponents:", $2, $3
           for (i = 4; i <= NF; i++) printf " %s", $i
           printf "\n"
         }' /etc/apt/sources.list >>"$tmp"
  fi
  if [[ ! -s "$tmp" ]]; then
    rm -f "$tmp"
    echo "debian_sources: no deb entry found to add a deb-src twin of" >&2
    return 1
  fi
  tl_as_root install -m 0644 "$tmp" "$TL_DEB_SRC_LIST"
  rm -f "$tmp"
  tl_as_root apt-get -o DPkg::Lock::Timeout=900 update >&2
}

# tl_fetch_source PACKAGE CACHE: downloads Debian's source package PACKAGE into CACHE/PACKAGE
# (once) and unpacks it there with Debian's patches; prints the unpacked folder.
tl_fetch_source() {
  local package="$1" cache="$2"
  local dir="$cache/$package"
  mkdir -p "$dir"
  local unpacked
  unpacked="$(find "$dir" -mindepth 1 -maxdepth 1 -type d -name '*-*' -print -quit)"
  if [[ -n "$unpacked" && -f "$dir/.unpacked" ]]; then
    echo "$unpacked"
    return 0
  fi
  rm -rf "${dir:?}"/*/
  (cd "$dir" && apt-get source --download-only "$package" >&2 2>&1 </dev/null) || return 1
  local dsc
  dsc="$(find "$dir" -maxdepth 1 -name '*.dsc' -print -quit)"
  [[ -n "$dsc" ]] || { echo "debian_sources: no source package for $package" >&2; return 1; }
  (cd "$dir" && dpkg-source --no-check -x "$(basename "$dsc")" >&2) || return 1
  unpacked="$(find "$dir" -mindepth 1 -maxdepth 1 -type d -print -quit)"
  touch "$dir/.unpacked"
  echo "$unpacked"
}
