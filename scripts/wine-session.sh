#!/usr/bin/env bash
# Test fixture: holds one Wine session open in WINEPREFIX for a test run.
#
#   wine-session.sh start <kxwinesession.exe>   prepare the prefix, start the holder
#   wine-session.sh stop <kxwinesession.exe>    end the holder, wait for Wine to end
#
# The holder's output goes nowhere: Wine's service and desktop processes,
# started with it, hold no test's output open (see KxWineSession.cpp).
set -euo pipefail
. "$(dirname "$0")/wine-tools.sh"
kx_find_wine
kx_check_prefix
holder=${2:?usage: wine-session.sh start|stop <kxwinesession.exe>}

case "$1" in
  start)
    "$(dirname "$0")/wine-prefix.sh"
    if [ ! -f "$holder" ]; then
      echo "wine-session: $holder not built" >&2
      exit 1
    fi
    setsid "$WINE" "$holder" </dev/null >/dev/null 2>&1 &
    for _ in $(seq 1 300); do
      "$WINE" "$holder" --ready </dev/null >/dev/null 2>&1 && exit 0
      sleep 0.2
    done
    echo "wine-session: the holder did not start" >&2
    exit 1
    ;;
  stop)
    [ -f "$holder" ] && "$WINE" "$holder" --stop </dev/null >/dev/null 2>&1 || true
    timeout 60 "$WINESERVER" -w || true
    ;;
  *)
    echo "usage: wine-session.sh start|stop <kxwinesession.exe>" >&2
    exit 2
    ;;
esac
