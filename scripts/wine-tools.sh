# Sourced by the Wine scripts: finds Wine's loader and server. Debian's wine64
# package keeps its loader in Wine's library folder, not on PATH.
kx_find_wine() {
  WINE=$(command -v wine64 || true)
  [ -n "$WINE" ] || WINE=$(dpkg -L wine64 2>/dev/null | grep -m1 '/wine64$' || true)
  WINESERVER=$(command -v wineserver || true)
  [ -n "$WINESERVER" ] || WINESERVER=$(dpkg -L wine64 2>/dev/null | grep -m1 '/wineserver64$' || true)
  if [ -z "$WINE" ] || [ -z "$WINESERVER" ]; then
    echo "wine64 not found" >&2
    return 1
  fi
}

# Refuses any prefix but a project one: tests never touch ~/.wine.
kx_check_prefix() {
  if [ -z "${WINEPREFIX:-}" ]; then
    echo "WINEPREFIX is not set: tests run only in the build tree's prefix" >&2
    return 1
  fi
  case "$(realpath -m "$WINEPREFIX")" in
    "$(realpath -m "$HOME/.wine")"*) echo "refusing to use $WINEPREFIX" >&2; return 1 ;;
  esac
}

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
