#!/usr/bin/env bash
# Builds pugixml for x86_64-w64-mingw32 from Debian's pugixml source package,
# cached outside the clone (see source-build.sh): a static library in
# wide-character mode (PUGIXML_WCHAR_MODE, so its char_t is wchar_t, set in
# the installed pugiconfig.hpp too). Only the XML benchmark uses it, as the
# peer it is measured against.
#
#   scripts/build-pugixml.sh        prints the install prefix (building it if needed)
#
# KX_CACHE overrides the cache folder (default /var/cache/kxutility).
set -euo pipefail
. "$(dirname "$0")/source-build.sh"

kx_source_version pugixml
prefix="$cache/pugixml-$version-$host"
kx_reuse "$prefix"

log "building pugixml $version for $host"
kx_unpack pugixml
# The library and every program that includes it agree on the mode.
config=src/src/pugiconfig.hpp
sed -i 's|^// *#define PUGIXML_WCHAR_MODE|#define PUGIXML_WCHAR_MODE|' "$config"
grep -q '^#define PUGIXML_WCHAR_MODE' "$config" ||
  { log "$config has no PUGIXML_WCHAR_MODE line to enable"; exit 1; }
rm -rf "$prefix.tmp"
mkdir -p "$prefix.tmp/include" "$prefix.tmp/lib"
cp src/src/pugixml.hpp "$config" "$prefix.tmp/include/"
# The flags of the project's release build.
step $host-g++-posix -O3 -DNDEBUG -std=c++17 -c src/src/pugixml.cpp -o pugixml.o
step $host-ar rcs "$prefix.tmp/lib/libpugixml.a" pugixml.o
kx_finish "$prefix"
