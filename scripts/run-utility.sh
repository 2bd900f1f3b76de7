#!/usr/bin/env bash
# Runs the staged KxUtility.exe (<build>/stage, beside the stand-in kxures.dll
# and kxcore.exe) under Wine with Wine's X11 graphics driver, in a Wine prefix
# of its own inside the build tree: <build>/run-wineprefix.
#
#   scripts/run-utility.sh <build tree>
#
# With a reachable display ($DISPLAY) the main dialog appears there and the
# script returns when it is closed. Without one, the utility runs on a virtual
# display (Xvfb): the script waits for its window, saves a screenshot of it as
# <build>/kxutility.png and one of its file tab as <build>/kxutility-files.png,
# closes it with Escape and ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m -- "${1:?usage: run-utility.sh <build tree>}")
stage=$build/stage
shot=$build/kxutility.png
files_shot=$build/kxutility-files.png
log() { echo "run-utility: $*" >&2; }

for f in KxUtility.exe kxures.dll kxcore.exe; do
  [ -f "$stage/$f" ] || { log "$stage/$f is missing: build first"; exit 1; }
done

export WINEPREFIX=$build/run-wineprefix
. "$root/scripts/wine-tools.sh"
kx_find_wine
kx_check_prefix

xvfb_pid=
utility_pid=
work=$(mktemp -d "${TMPDIR:-/tmp}/kx-run.XXXXXX")
cleanup() {
  if [ -n "$utility_pid" ] && kill -0 "$utility_pid" 2>/dev/null; then kill "$utility_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then
    "$WINESERVER" -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Polls a command until it succeeds; at most $1 tenths of a second.
wait_for() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  headless=0
else
  headless=1
  # Xvfb picks a free display number and writes it to the given descriptor.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for 100 grep -qs '[0-9]' "$work/display" || { log "Xvfb did not start"; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=:$(tr -dc '0-9' <"$work/display")
  log "no display: running on the virtual display $DISPLAY"
fi

KX_WINE_GRAPHICS=x11 "$root/scripts/wine-prefix.sh"
# Without a window manager nothing draws the caption: Wine's own frame does.
if ((headless)); then
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
else
  "$WINE" reg delete 'HKCU\Software\Wine\X11 Driver' /v Decorated /f >/dev/null 2>&1 || true
fi

cd "$stage"
if ((!headless)); then
  log "starting $stage/KxUtility.exe on $DISPLAY"
  "$WINE" KxUtility.exe
  "$WINESERVER" -w
  exit 0
fi

"$WINE" KxUtility.exe >"$work/wine.log" 2>&1 &
utility_pid=$!
# Wine names each X window of a process with its Unix process id.
find_window() {
  window=$(xdotool search --onlyvisible --pid "$utility_pid" 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
window=
if ! wait_for 600 find_window; then
  log "no window of KxUtility.exe within 60 s"
  cat "$work/wine.log" >&2
  exit 1
fi
sleep 1  # let the dialog paint
title=$(xdotool getwindowname "$window" 2>/dev/null || true)
import -window "$window" "$shot"
log "window \"$title\""
log "screenshot: $shot"
# Where the dialog stands on the screen (it centres itself).
eval "$(xdotool getwindowgeometry --shell "$window")"
log "at $X,$Y, ${WIDTH}x$HEIGHT, on a $(xdpyinfo | awk '/dimensions:/{print $2}') screen"
# The file tab: a click on the first tab gives the tab control the focus,
# the right arrow selects the next one.
xdotool mousemove --window "$window" 30 44 click 1
xdotool windowfocus --sync "$window" key Right
sleep 0.5
import -window "$window" "$files_shot"
log "screenshot of the file tab: $files_shot"
case "$title" in
  *"(x64)") ;;
  *) log "that is not the main dialog" ;;
esac

xdotool windowfocus --sync "$window" key Escape
if ! wait_for 200 bash -c "! kill -0 $utility_pid 2>/dev/null"; then
  log "KxUtility.exe did not close on Escape"
  exit 1
fi
wait "$utility_pid" || true
utility_pid=
"$WINESERVER" -w
case "$title" in
  *"(x64)") ;;
  *) exit 1 ;;
esac
