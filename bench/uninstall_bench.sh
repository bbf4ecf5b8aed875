#!/usr/bin/env bash
# Uninstall benchmark: our unInstall.exe against NSIS's uninstaller removing the same reference
# payload, in the same run under Wine on a private Xvfb display. Each run installs the payload
# afresh (not timed), then times one removal:
#   ours   start of unInstall.exe, Yes clicked as soon as the confirmation shows, OK pressed as
#          soon as the finished window shows, until the program has ended (every listed file is
#          checked gone first); also the removal alone, from the click on Yes to the finished
#          window. The clean-up script that removes the folder afterwards is not timed.
#   nsis   a silent NSIS uninstaller (of the same bitness as ours) that deletes the same files one by one and
#          removes the emptied folders, started with _?= so that it runs in place and is timed
#          to its end.
# Prints the best of RUNS runs of each and the ratio. Not part of the tests.
#
# BITS=32 times the 32-bit programs (the mingw build and NSIS's x86 target), BITS=64 the 64-bit
# ones (the mingw64 build and amd64). By default 32 where this machine runs 32-bit programs
# natively, else 64: under emulation the figures would time the emulator.
#
#   bash bench/uninstall_bench.sh [WORK_FOLDER]   (default /tmp/setupkit-uninstall-bench; RUNS=5)
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="${1:-/tmp/setupkit-uninstall-bench}"
RUNS="${RUNS:-5}"
BUILD="$HERE/build/bench-mingw64"
PREFIX="$BUILD/wineprefix-uninstall"
BITS="${BITS:-$([ "$("$HERE/scripts/wine-run.sh" --route)" = native ] && echo 32 || echo 64)}"
case "$BITS" in
  32) PRESET=mingw NSIS_TARGET=x86-unicode KIND=win32 ;;
  64) PRESET=mingw64 NSIS_TARGET=amd64-unicode KIND=win64 ;;
  *) echo "BITS is 32 or 64, not $BITS" >&2; exit 1 ;;
esac
UNINSTALLER="$HERE/build/$PRESET/uninstall/unInstall.exe"

command -v makensis >/dev/null || { echo "makensis is missing: apt-get install nsis" >&2; exit 1; }
[ -f "$UNINSTALLER" ] || { echo "no $UNINSTALLER: build the $PRESET preset first" >&2; exit 1; }
source "$HERE/tests/e2e/support/x_session.sh"
source "$HERE/tests/e2e/support/wine_app.sh"
source "$HERE/tests/e2e/support/x_windows.sh"
source "$HERE/tests/e2e/support/uninstaller_window.sh"
cd "$HERE"
mkdir -p "$WORK"
python3 "$HERE/bench/make_payload.py" "$WORK/payload" >/dev/null
# The package of the payload, carrying the real uninstaller, for the installation engine.
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target pack_payload >/dev/null
"$HERE/build/native-release/bench/pack_payload" "$WORK/payload" "$WORK" "$UNINSTALLER" >/dev/null
cmake -S "$HERE" -B "$BUILD" -G Ninja --toolchain "$HERE/cmake/mingw-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DSETUPKIT_BENCH_RESOURCES="$WORK" >/dev/null
cmake --build "$BUILD" -j 2 --target engine_install | grep -E "error|warning" || true

# NSIS: an installer that writes the payload and its uninstaller; the uninstaller deletes each
# file by name, then the folders deepest first, as ours does from its manifests.
{
  cat <<NSI
Unicode true
Target $NSIS_TARGET
Name "Bench"
OutFile "$WORK/nsis-bench-setup.exe"
InstallDir "C:\\bench\\nsis"
RequestExecutionLevel user
SilentInstall silent
SilentUnInstall silent
SetCompressor zlib
Section
  SetOutPath \$INSTDIR
  File /r "$WORK/payload/*.*"
  WriteUninstaller "\$INSTDIR\\uninst.exe"
SectionEnd
Section Uninstall
NSI
  (cd "$WORK/payload" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|^|  Delete "$INSTDIR\\|; s|$|"|')
  (cd "$WORK/payload" && find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|^|  RMDir "$INSTDIR\\|; s|$|"|')
  cat <<NSI
  Delete "\$INSTDIR\\uninst.exe"
  RMDir "\$INSTDIR"
SectionEnd
NSI
} >"$WORK/bench-uninstall.nsi"
makensis -V1 "$WORK/bench-uninstall.nsi" >/dev/null

runbits() { "$HERE/scripts/wine-run.sh" "$PREFIX" "$KIND" "$@"; }
run64() { "$HERE/scripts/wine-run.sh" "$PREFIX" win64 "$@"; }
runner=run64
clean_up_at_exit run64 --stop
start_display
start_window_manager
run64 cmd /c exit >/dev/null 2>&1  # creates the prefix and starts its server on this display
set_dpi 96
drive_c="$PREFIX/drive_c"
rm -rf "$drive_c/bench"  # what an interrupted run left
mkdir -p "$drive_c/programs"
cp "$BUILD/bench/engine_install.exe" "$WORK/nsis-bench-setup.exe" "$drive_c/programs/"
now() { date +%s.%N; }
payload_left() {  # folder: how many payload files are still there
  (cd "$WORK/payload" && find . -type f) | (cd "$1" 2>/dev/null && while read -r f; do
    [ -e "$f" ] && echo; done) | wc -l
}

ours_once() {  # prints: total removal
  local dest="$drive_c/bench/ours" start yes finished end
  wait_until 60 bash -c "[ ! -e '$dest' ]" || { echo "the last clean-up script left $dest" >&2; exit 1; }
  run64 'C:\programs\engine_install.exe' 'C:\bench\ours' >/dev/null 2>&1 \
    || { echo "ours: installation failed" >&2; exit 1; }
  sync
  start=$(now)
  runbits 'C:\bench\ours\unInstall.exe' >/dev/null 2>&1 &
  app_pid=$!
  wait_until 60 uninstaller_window confirmation '^Bench' || { echo "ours: no confirmation window" >&2; exit 1; }
  click_uninstaller yes
  yes=$(now)
  wait_until 120 uninstaller_window finished '^Bench' || { echo "ours: no finished window" >&2; exit 1; }
  finished=$(now)
  [ "$(payload_left "$dest")" = 0 ] || { echo "ours: payload files left after the run" >&2; exit 1; }
  xdotool key Return  # through the X server to the focused finished window
  wait "$app_pid"
  end=$(now)
  app_pid=""
  echo "$(echo "$end - $start" | bc -l) $(echo "$finished - $yes" | bc -l)"
}
nsis_once() {
  local dest="$drive_c/bench/nsis" start end
  rm -rf "$dest"
  runbits 'C:\programs\nsis-bench-setup.exe' /S >/dev/null 2>&1 || { echo "nsis: installation failed" >&2; exit 1; }
  sync
  start=$(now)
  runbits 'C:\bench\nsis\uninst.exe' /S '_?=C:\bench\nsis' >/dev/null 2>&1 \
    || { echo "nsis: uninstall failed" >&2; exit 1; }
  end=$(now)
  [ "$(payload_left "$dest")" = 0 ] || { echo "nsis: payload files left after the run" >&2; exit 1; }
  echo "$end - $start" | bc -l
}

min() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc -l)" = 1 ]; then echo "$2"; else echo "$1"; fi; }
best_ours="" best_removal="" best_nsis=""
for _ in $(seq "$RUNS"); do
  ours=$(ours_once)
  nsis=$(nsis_once)
  best_ours=$(min "$best_ours" "${ours% *}")
  best_removal=$(min "$best_removal" "${ours#* }")
  best_nsis=$(min "$best_nsis" "$nsis")
done

files=$(find "$WORK/payload" -type f | wc -l)
bytes=$(find "$WORK/payload" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
echo
echo "payload: $files files, $bytes bytes; best of $RUNS uninstalls under Wine ($BITS-bit programs)"
printf '%-44s %8.3f s\n' "unInstall.exe, start to end (two clicks)" "$best_ours"
printf '%-44s %8.3f s\n' "  of which Yes to the finished window" "$best_removal"
printf '%-44s %8.3f s\n' "NSIS uninstaller, silent, start to end" "$best_nsis"
printf 'unInstall.exe / NSIS: %.2f (target at most 0.8)\n' "$(echo "$best_ours / $best_nsis" | bc -l)"
