#!/usr/bin/env bash
# Builds static ICU for x86_64-w64-mingw32 from Debian's icu source package.
# The result is cached outside the clone, keyed by the source version, so later
# builds on the same machine reuse it and a new machine builds it once.
#
#   scripts/build-icu.sh            prints the install prefix (building it if needed)
#
# It also points the link <cache>/icu-x86_64-w64-mingw32 at that prefix, a name
# that stays the same across ICU versions: CMakeLists.txt takes ICU from there
# unless KX_ICU_ROOT is given.
#
# KX_CACHE overrides the cache folder (default /var/cache/kxutility).
set -euo pipefail

cache=${KX_CACHE:-/var/cache/kxutility}
host=x86_64-w64-mingw32
log() { echo "build-icu: $*" >&2; }
# Points the stable link at the prefix and prints the prefix.
publish() {
  ln -sfn "$(basename "$prefix")" "$cache/icu-$host"
  echo "$prefix"
}

# A deb-src entry for the suite the machine already uses, written from its own
# apt sources (deb822 .sources files or one-line .list files), so no mirror is
# named here.
ensure_deb_src() {
  if apt-get source --print-uris icu >/dev/null 2>&1; then return 0; fi
  local out=/etc/apt/sources.list.d/kxutility-src.sources
  local f uri="" suite="" signed=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$out" ] || continue
    uri=$(awk '/^URIs:/{print $2; exit}' "$f")
    suite=$(awk '/^Suites:/{print $2; exit}' "$f")
    signed=$(awk '/^Signed-By:/{print $2; exit}' "$f")
    [ -n "$uri" ] && [ -n "$suite" ] && break
  done
  if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
    # deb [signed-by=...] uri suite components
    local line
    line=$(grep -m1 -E '^deb[[:space:]]' /etc/apt/sources.list || true)
    signed=$(sed -nE 's/.*signed-by=([^] ]+).*/\1/p' <<<"$line")
    read -r uri suite < <(sed -E 's/^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?//' <<<"$line" | awk '{print $1, $2}')
  fi
  [ -n "$uri" ] && [ -n "$suite" ] || { log "no apt source found to derive a deb-src entry from"; exit 1; }
  log "adding a deb-src entry for $suite main"
  {
    echo "Types: deb-src"
    echo "URIs: $uri"
    echo "Suites: $suite"
    echo "Components: main"
    [ -z "$signed" ] || echo "Signed-By: $signed"
  } > "$out"
  apt-get update -qq >&2
}
ensure_deb_src
version=$(apt-get source --print-uris icu 2>/dev/null | awk -F"'" '/\.dsc/{print $2}' | sed -E 's#.*/icu_(.*)\.dsc#\1#; s#%2[bB]#+#g')
[ -n "$version" ] || { log "cannot find the icu source package"; exit 1; }
prefix="$cache/icu-$version-$host"
if [ -f "$prefix/.complete" ]; then publish; exit 0; fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kx-icu.XXXXXX")
trap 'rm -rf "$work"' EXIT
buildlog="$work/build.log"
log "building ICU $version for $host (a few minutes, once per machine)"
# The build's own output goes to a log, shown only when a step fails.
step() {
  if ! "$@" >>"$buildlog" 2>&1; then
    tail -n 60 "$buildlog" >&2
    log "failed: $*"
    exit 1
  fi
}
jobs=$(nproc)
flags=(--disable-tests --disable-samples --disable-extras --disable-icuio --disable-layoutex)

cd "$work"
step apt-get source --download-only icu
step dpkg-source -x icu_*.dsc src

mkdir -p "$work/native"
cd "$work/native"
step "$work/src/source/configure" "${flags[@]}"
step make -j"$jobs"

mkdir -p "$work/cross"
cd "$work/cross"
step env CC=$host-gcc-posix CXX=$host-g++-posix CFLAGS="-O2" CXXFLAGS="-O2 -std=c++17" \
  "$work/src/source/configure" --host=$host --with-cross-build="$work/native" \
  "${flags[@]}" --disable-tools --enable-static --disable-shared --prefix="$prefix.tmp"
step make -j"$jobs"
rm -rf "$prefix.tmp"
mkdir -p "$prefix.tmp/lib" "$prefix.tmp/bin"
step make install
cd /
# The MinGW install puts the real data archive into bin/ as sicudt.a and leaves
# a stub libsicudt.a in lib/; the stub makes every ucnv_open fail at run time.
mv -f "$prefix.tmp/bin/sicudt.a" "$prefix.tmp/lib/libsicudt.a"
rm -rf "$prefix"
mv "$prefix.tmp" "$prefix"
touch "$prefix/.complete"
publish
