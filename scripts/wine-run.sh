#!/usr/bin/env bash
# Emulator for cross-built test programs: runs a Windows program under Wine in
# the prefix named by WINEPREFIX (set per test by CTest).
set -euo pipefail
. "$(dirname "$0")/wine-tools.sh"
kx_find_wine
kx_check_prefix
exec "$WINE" "$@"
