# Sourced by the scripts that build a dependency for x86_64-w64-mingw32 from
# one of Debian's source packages and cache the result outside the clone,
# keyed by the source version, so that later builds on the same machine reuse
# it and a new machine builds it once. KX_CACHE overrides the cache folder
# (default /var/cache/kxutility).
#
# kx_source_version <package>     sets version to the version apt-get source
#                                 fetches (adding a deb-src entry if needed)
# kx_reuse <prefix> [<link>]      ends the script, printing the prefix, when
#                                 a complete build is cached there
# kx_unpack <package>             fetches and unpacks the source into $work/src
# step <command...>               runs a build step, its output in a log that
#                                 is shown only when the step fails
# kx_finish <prefix> [<link>]     moves $prefix.tmp to the prefix, marks it
#                                 complete and prints it
#
# The optional <link> names a link in the cache that both point at the prefix,
# a name that stays the same across versions.

cache=${KX_CACHE:-/var/cache/kxutility}
host=x86_64-w64-mingw32
kx_script=${0##*/}
log() { echo "${kx_script%.sh}: $*" >&2; }

# A deb-src entry for the suite the machine already uses, written from its own
# apt sources (deb822 .sources files or one-line .list files), so no mirror is
# named here.
kx_ensure_deb_src() {
  if apt-get source --print-uris "$1" >/dev/null 2>&1; then return 0; fi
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

kx_source_version() {
  kx_ensure_deb_src "$1"
  version=$(apt-get source --print-uris "$1" 2>/dev/null | awk -F"'" '/\.dsc/{print $2}' |
            sed -E "s#.*/$1_(.*)\\.dsc#\\1#; s#%2[bB]#+#g")
  [ -n "$version" ] || { log "cannot find the $1 source package"; exit 1; }
}

kx_publish() {
  [ -z "${2:-}" ] || ln -sfn "$(basename "$1")" "$cache/$2"
  echo "$1"
}

kx_reuse() {
  if [ -f "$1/.complete" ]; then kx_publish "$@"; exit 0; fi
}

kx_unpack() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/kx-$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  buildlog="$work/build.log"
  cd "$work"
  step apt-get source --download-only "$1"
  step dpkg-source -x "$1"_*.dsc src
}

step() {
  if ! "$@" >>"$buildlog" 2>&1; then
    tail -n 60 "$buildlog" >&2
    log "failed: $*"
    exit 1
  fi
}

kx_finish() {
  cd /
  rm -rf "$1"
  mv "$1.tmp" "$1"
  touch "$1/.complete"
  kx_publish "$@"
}
