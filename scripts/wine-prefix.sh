#!/usr/bin/env bash
# Makes the Wine prefix WINEPREFIX ready for headless tests: created once,
# with Wine's null graphics driver, so windows and dialogs run without a display.
set -euo pipefail
. "$(dirname "$0")/wine-tools.sh"
kx_find_wine
kx_check_prefix
mkdir -p "$WINEPREFIX"
if [ ! -f "$WINEPREFIX/.kx-ready" ]; then
  "$WINE" wineboot --init >/dev/null 2>&1 || true
  "$WINESERVER" -w
fi
# A running wineserver keeps the driver it started with: set it, then restart.
driver=${KX_WINE_GRAPHICS:-null}
"$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$driver" /f >/dev/null 2>&1
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w
touch "$WINEPREFIX/.kx-ready"
