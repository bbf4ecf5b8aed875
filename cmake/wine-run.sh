#!/usr/bin/env bash
# wine-run.sh PREFIX ARCH PROGRAM [ARGS...]  runs a Windows program under Wine in PREFIX.
# wine-run.sh PREFIX ARCH --stop             stops the prefix's wineserver.
# ARCH is win32 or win64. The prefix is created on first use (under a lock, as ctest may start
# several tests at once) and a persistent wineserver keeps program start-up near 100 ms.
set -euo pipefail
prefix="$1" arch="$2"; shift 2
export WINEPREFIX="$prefix" WINEARCH="$arch" WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
if [ "$arch" = win64 ]; then
  # Debian's wine64 package installs the loader without a command on PATH.
  wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
  wineserver=$(command -v wineserver64 || echo /usr/lib/wine/wineserver64)
else
  wine=wine
  wineserver=wineserver
fi

if [ "${1:-}" = "--stop" ]; then
  [ -d "$prefix" ] && "$wineserver" -k 2>/dev/null || true
  exit 0
fi

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
[ -f "$prefix/.ready" ] || rm -rf "$prefix"
mkdir -p "$prefix"
# Start the server, and Wine's own services with it, detached from our output: a daemon that
# inherited the caller's pipe would keep a capturing caller (ctest) waiting for its end.
if "$wineserver" -p >/dev/null 2>&1 9>&-; then
  "$wine" wineboot -i >/dev/null 2>&1 9>&-
  touch "$prefix/.ready"
fi
flock -u 9
exec 9>&-
exec "$wine" "$@"
