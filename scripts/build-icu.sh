#!/usr/bin/env bash
# Builds static ICU for x86_64-w64-mingw32 from Debian's icu source package,
# with data for code-page conversion only, cached outside the clone (see
# source-build.sh).
#
#   scripts/build-icu.sh            prints the install prefix (building it if needed)
#
# It also points the link <cache>/icu-x86_64-w64-mingw32 at that prefix, a name
# that stays the same across ICU versions: CMakeLists.txt takes ICU from there
# unless KX_ICU_ROOT is given.
#
# KX_CACHE overrides the cache folder (default /var/cache/kxutility).
set -euo pipefail
. "$(dirname "$0")/source-build.sh"

kx_source_version icu
# "converters": the data holds the conversion tables only (see below).
prefix="$cache/icu-$version-$host-converters"
kx_reuse "$prefix" "icu-$host"

log "building ICU $version for $host (a few minutes, once per machine)"
kx_unpack icu
jobs=$(nproc)
flags=(--disable-tests --disable-samples --disable-extras --disable-icuio --disable-layoutex)

mkdir -p "$work/native"
cd "$work/native"
step "$work/src/source/configure" "${flags[@]}"
step make -j"$jobs"

# The programs use ICU for code-page conversion only, so the target's data
# keeps the conversion tables (*.cnv) and their alias table (cnvalias.icu) and
# leaves out locales, collation, break rules and the rest: about 5 of 31 MB.
# The native build has packed the whole archive already; the cross build
# packs the trimmed one into its data library.
icupkg() { LD_LIBRARY_PATH="$work/native/lib" "$work/native/bin/icupkg" "$@"; }
dat=$(echo "$work"/src/source/data/in/icudt*l.dat)
step icupkg -l -o "$work/items.txt" "$dat"
grep -vE '\.cnv$|^cnvalias\.icu$' "$work/items.txt" > "$work/dropped.txt"
mkdir -p "$work/trimmed"
step icupkg -r "$work/dropped.txt" "$dat" "$work/trimmed/${dat##*/}"
mv -f "$work/trimmed/${dat##*/}" "$dat"

mkdir -p "$work/cross"
cd "$work/cross"
step env CC=$host-gcc-posix CXX=$host-g++-posix CFLAGS="-O2" CXXFLAGS="-O2 -std=c++17" \
  "$work/src/source/configure" --host=$host --with-cross-build="$work/native" \
  "${flags[@]}" --disable-tools --enable-static --disable-shared --prefix="$prefix.tmp"
step make -j"$jobs"
rm -rf "$prefix.tmp"
mkdir -p "$prefix.tmp/lib" "$prefix.tmp/bin"
step make install
# The MinGW install puts the real data archive into bin/ as sicudt.a and leaves
# a stub libsicudt.a in lib/; the stub makes every ucnv_open fail at run time.
mv -f "$prefix.tmp/bin/sicudt.a" "$prefix.tmp/lib/libsicudt.a"
kx_finish "$prefix" "icu-$host"
