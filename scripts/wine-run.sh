#!/usr/bin/env bash
# wine-run.sh PREFIX BITS PROGRAM [ARGS...]   runs a Windows program under Wine in PREFIX
# wine-run.sh PREFIX BITS --stop              stops the prefix's wineserver
# wine-run.sh --route                         prints how 32-bit programs run here (native, qemu, none)
# wine-run.sh --within-route COMMAND...       runs COMMAND (a whole test run) in one place where
#                                             32-bit programs start, so that they share one
#                                             wineserver and desktop per prefix
#
# BITS is win32 or win64: the programs' kind. Every prefix is a 64-bit one (as on most users'
# Windows, 32-bit programs run under WoW64 there), created on first use under a lock, as ctest
# starts several tests at once, and every program starts through the 64-bit loader, which hands
# 32-bit programs to the 32-bit one. Where the kernel runs no 32-bit code, that loader runs under
# qemu-user in a private binfmt_misc (scripts/host-tools.sh); the wineserver and 64-bit programs
# stay native.
#
# Every program runs under a time limit (WINE_RUN_TIMEOUT seconds, 270 by default, below ctest's
# 300), and a persistent wineserver keeps each start short. A program started on a display other
# than the one the running wineserver started with gets a new wineserver: a desktop made for one
# display (or for none) does not show windows on another, and under emulation it hangs them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/host-tools.sh"

# How 32-bit programs run in this process: native, qemu (inside a namespace already) or
# qemu-enter (a namespace is needed first), or none.
route_here() {
  if in_qemu_route; then
    echo qemu
    return
  fi
  case "$(wine32_route quick)" in
    native) echo native ;;
    qemu) echo qemu-enter ;;
    *) echo none ;;
  esac
}

case "${1:-}" in
  --route)
    route=$(wine32_route)
    if [ "$route" = qemu ]; then
      echo "qemu $(cat "$QEMU_ROOT/.version" 2>/dev/null)"
    else
      echo "$route"
    fi
    exit 0 ;;
  --within-route)
    shift
    if [ "$(route_here)" = qemu-enter ]; then
      in_qemu_namespace "$@"
    else
      exec "$@"
    fi
    exit ;;
esac

# Wine takes only an absolute prefix; a relative one names a folder below the current one.
prefix="$(realpath -m -- "$1")" bits="$2"; shift 2
case "$bits" in win32|win64) ;; *) echo "wine-run.sh: BITS must be win32 or win64, not $bits" >&2; exit 2 ;; esac
# Where qemu is the route, every Wine command runs in such a namespace, 64-bit ones too: there
# this process is root, and Wine finds a prefix's wineserver by the user id, so a command
# outside would not find (and would duplicate) the server of one inside.
case "$(route_here)" in
  qemu-enter) in_qemu_namespace bash "${BASH_SOURCE[0]}" "$prefix" "$bits" "$@"; exit ;;
  none)
    if [ "$bits" = win32 ] && [ "${1:-}" != --stop ]; then
      echo "wine-run.sh: this machine runs no 32-bit code, and qemu-user is not set up in $QEMU_ROOT (run scripts/bootstrap.sh)" >&2
      exit 1
    fi ;;
esac

export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
limit="${WINE_RUN_TIMEOUT:-270}"

# Runs a Wine command under the time limit, detached from our descriptor 9 (the prefix lock).
limited() {
  local code=0
  timeout -k 10 "$limit" "$@" 9>&- || code=$?
  if [ "$code" = 124 ] || [ "$code" = 137 ]; then
    echo "wine-run.sh: '$*' did not end within $limit s and was stopped" >&2
  fi
  return "$code"
}

# A test that cannot work under emulation (one that checks an exception code, say) looks at this
# and skips there, with its reason.
if [ "$bits" = win32 ] && in_qemu_route; then
  export WINE_RUN_ROUTE=qemu
else
  export WINE_RUN_ROUTE=native
fi
if [ "${1:-}" = "--stop" ]; then
  [ -d "$prefix" ] && "$WINESERVER" -k 2>/dev/null || true
  rm -f "$prefix/.server-display"
  exit 0
fi

# What a prefix made by this script holds; a prefix with another mark is made again.
ready_mark="win64 fonts txtfile"

# The windows' labels ask for MS Sans Serif in the running code page's character set, as on
# Windows. Two things make Wine render them as Windows does:
# - Wine's own MS Sans Serif (Debian's fonts-wine) is found only in the prefix's Fonts folder, not
#   where the package puts it; without it the English labels fall back to a wider face and no
#   longer fit their boxes.
# - For GB2312 and Big5, fontconfig's Chinese preference is WenQuanYi Zen Hei, whose embedded
#   bitmaps Wine draws with strokes missing at the labels' sizes (13 to 15 pixels); WenQuanYi
#   Micro Hei has outlines only and draws them whole.
use_window_fonts() {
  local fonts="$prefix/drive_c/windows/Fonts" charset
  if [ -f "$WINE_FONTS/sserife.fon" ] && [ -d "$fonts" ]; then
    cp "$WINE_FONTS/sserife.fon" "$fonts/"
  fi
  if [ -f "$CJK_OUTLINE_FONT" ]; then
    for charset in 134 136; do
      limited "$WINE64_LOADER" reg add \
        'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v "MS Sans Serif,$charset" /d "WenQuanYi Micro Hei,$charset" /f >/dev/null 2>&1
    done
  fi
}

# Windows opens .txt files with Notepad through the txtfile class; a fresh Wine prefix has the
# class but not the extension's mapping to it, so opening a text file (the installer's licence
# link) would start nothing.
use_text_file_type() {
  limited "$WINE64_LOADER" reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1
}

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
# A prefix from an older layout (a 32-bit one) or one whose creation failed is made again.
if [ "$(cat "$prefix/.ready" 2>/dev/null)" != "$ready_mark" ]; then
  "$WINESERVER" -k 2>/dev/null 9>&- || true
  rm -rf "$prefix"
fi
display="${DISPLAY:-none}"
if [ "$display" != none ] && [ -f "$prefix/.server-display" ] \
   && [ "$(cat "$prefix/.server-display")" != "$display" ]; then
  "$WINESERVER" -k 2>/dev/null 9>&- || true
  "$WINESERVER" -w 2>/dev/null 9>&- || true
fi
mkdir -p "$prefix"
# Start the server, and Wine's own services with it, detached from our output: a service that
# the first program started would inherit its output, and a capturing caller (ctest) would wait
# for that pipe's end as long as the service lives.
if "$WINESERVER" -p </dev/null >/dev/null 2>&1 9>&-; then
  echo "$display" > "$prefix/.server-display"
  if [ -f "$prefix/.ready" ]; then
    limited "$WINE64_LOADER" wineboot </dev/null >/dev/null 2>&1
  fi
fi
if [ ! -f "$prefix/.ready" ]; then
  limited "$WINE64_LOADER" wineboot -i </dev/null >/dev/null 2>&1
  # Wine's crash debugger would wait for a user (and under emulation hang): a crashing test
  # program ends at once with its exception instead.
  for key in 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
             'HKLM\Software\Wow6432Node\Microsoft\Windows NT\CurrentVersion\AeDebug'; do
    limited "$WINE64_LOADER" reg delete "$key" /v Debugger /f >/dev/null 2>&1
  done
  use_window_fonts
  use_text_file_type
  echo "$ready_mark" > "$prefix/.ready"
fi
# Wine links the profile's Desktop, Documents, Music and the like to the host user's home: a
# test's desktop shortcuts would land there, shared by every prefix of every build. Each prefix
# gets folders of its own instead.
for link in "$prefix"/drive_c/users/*/*; do
  if [ -L "$link" ] && [ -d "$link" ]; then
    rm -f "$link" && mkdir "$link"
  fi
done
flock -u 9
exec 9>&-
# The program writes into files that are shown when it ends: a Wine helper it starts (the desktop
# process, a service) inherits its output and may live on to the end of the wineserver, and a
# caller reading a pipe (ctest) would wait for that instead of for the program.
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
trap 'rm -f "$out" "$out.err"' EXIT
code=0
limited "$WINE64_LOADER" "$@" >"$out" 2>"$out.err" || code=$?
cat "$out"
cat "$out.err" >&2
exit "$code"
