#!/usr/bin/env bash
# Install benchmark, in one run under 64-bit Wine on a private Xvfb display, all of the same
# reference payload (bench/make_payload.py):
#   setup     the real installer: setup.exe built by `setupkit build` from the installer program
#             and the uninstaller of the mingw64 build, licence included, started from drive C:;
#             the licence box is ticked if it is clear, the express-installation button clicked,
#             and the time runs from the click to the success page as read from the screen
#   engine    the installation engine alone, with a window stand-in (engine_install)
#   floor     a program that only inflates the same package and writes the same files
#   setup-silent  the same setup.exe run silently (/S /D=...): no window, like the NSIS ones
#   setup-lzma-silent  the same product built with compression = "lzma", run silently
#   nsis-*    NSIS installers of the same files run silently: zlib (the same stream format) and
#             solid LZMA
# The programs without a window are timed from their start to their end. Prints the best
# wall-clock time of RUNS installs of each and the ratios; checks that every one wrote the whole
# payload. Not part of the tests.
#
# The window's clock (bench/screen_clock.py) clicks through the XTest extension and then reads
# one pixel of the success page's launch button every POLL seconds (0.02 by default) in the same
# process, so the figure is late by at most POLL plus one read (the longest read is printed).
#
# Peak memory: the peak resident set (VmHWM, the kernel's high-water mark) of the Wine process
# that runs setup.exe, read from /proc on the Linux side once the success page shows. Under Wine,
# GetProcessMemoryInfo's PeakWorkingSetSize is filled from the same counter, so a Windows probe
# would read the same number; /proc needs no extra program and no timing of a probe against the
# installer's exit. The figure includes Wine's own memory (its DLLs, the X11 driver), so the same
# counter is printed for floor_install started without arguments (a Wine program that does
# nothing: Wine's own floor), for window_floor (a program whose window paints once: what Wine's
# window system adds for any program with a window) and for setup.exe on its first page before
# the click, and the differences are printed beside the raw figures. The floor program's counter comes from
# getrusage of its finished process (GNU time's %M, the same high-water mark), and so do those of
# the silent installers, zlib and LZMA, each run once more for it.
#
#   bash bench/install_bench.sh [WORK_FOLDER]   (default /tmp/setupkit-install-bench; RUNS=5,
#                                                POLL=0.02)
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="${1:-/tmp/setupkit-install-bench}"
RUNS="${RUNS:-5}"
POLL="${POLL:-0.02}"
BUILD="$HERE/build/bench-mingw64"
PREFIX="$BUILD/wineprefix"
STUB="$HERE/build/mingw64/setup/setup.exe"
UNINSTALLER="$HERE/build/mingw64/uninstall/unInstall.exe"

command -v makensis >/dev/null || { echo "makensis is missing: apt-get install nsis" >&2; exit 1; }
source "$HERE/scripts/host-tools.sh"
source "$HERE/tests/e2e/support/x_session.sh"
source "$HERE/tests/e2e/support/wine_app.sh"
source "$HERE/tests/e2e/support/x_windows.sh"
source "$HERE/tests/e2e/support/installer_window.sh"
cd "$HERE"
mkdir -p "$WORK"
python3 "$HERE/bench/make_payload.py" "$WORK/payload"
# The installer program and the uninstaller, 64-bit: this machine's Wine runs them natively.
cmake --preset mingw64 >/dev/null
cmake --build --preset mingw64 --target setup unInstall | grep -E "error|warning" || true
# The packer writes the package and the compressed resources the Windows programs carry.
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target pack_payload setupkit >/dev/null
"$HERE/build/native-release/bench/pack_payload" "$WORK/payload" "$WORK" "$UNINSTALLER"

# The Windows programs carry the payload as resources, as the installer does.
cmake -S "$HERE" -B "$BUILD" -G Ninja --toolchain "$HERE/cmake/mingw-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DSETUPKIT_BENCH_RESOURCES="$WORK" >/dev/null
cmake --build "$BUILD" -j 2 --target engine_install floor_install window_floor | grep -E "error|warning" || true

for compressor in zlib "/SOLID lzma"; do
  name="$(echo "$compressor" | tr -d '/ ' | tr 'A-Z' 'a-z')"
  cat > "$WORK/$name.nsi" <<NSI
Unicode true
Target amd64-unicode
Name "Bench"
OutFile "$WORK/nsis-$name.exe"
InstallDir "C:\\bench\\nsis-$name"
RequestExecutionLevel user
SilentInstall silent
SetCompressor $compressor
Section
  SetOutPath \$INSTDIR
  File /r "$WORK/payload/*.*"
SectionEnd
NSI
  makensis -V1 "$WORK/$name.nsi" >/dev/null
done

# The real installer: no shortcuts, so that it writes what the engine writes.
printf 'Bench licence\n\nThe licence text of the install benchmark.\n' >"$WORK/licence.txt"
cat >"$WORK/setup-product.toml" <<TOML
title = "Bench"
launch = "$(cd "$WORK/payload" && ls bin/*.exe | head -n 1)"
language = "en"
default_dir = 'C:\\bench\\setup'
group = "Bench"
start_menu_shortcuts = false
desktop_shortcuts = false
licence = "licence.txt"
payload = "payload"
TOML
"$HERE/build/native-release/tools/setupkit/setupkit" build "$WORK/setup-product.toml" \
  -o "$WORK/setup-bench.exe" --stub "$STUB" --uninstaller "$UNINSTALLER" >/dev/null
sed 's/^payload = /compression = "lzma"\npayload = /' "$WORK/setup-product.toml" >"$WORK/setup-lzma-product.toml"
"$HERE/build/native-release/tools/setupkit/setupkit" build "$WORK/setup-lzma-product.toml" \
  -o "$WORK/setup-lzma.exe" --stub "$STUB" --uninstaller "$UNINSTALLER" >/dev/null

run_wine() { "$HERE/scripts/wine-run.sh" "$PREFIX" win64 "$@"; }
runner=run_wine
clean_up_at_exit run_wine --stop
start_display
start_window_manager
run_wine cmd /c exit >/dev/null 2>&1  # creates the prefix and starts its server on this display
set_dpi 96

# Installs with one program into C:\bench\NAME, after removing what the last run left. Sets
# elapsed to the wall-clock seconds.
install_once() {
  local name="$1" start end
  shift
  rm -rf "$PREFIX/drive_c/bench/$name"
  mkdir -p "$PREFIX/drive_c/bench"
  sync
  start=$(date +%s.%N)
  run_wine "$@" >/dev/null 2>&1 || { echo "$name: install failed" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$start $end" >"$WORK/$name.clock"
  elapsed=$(echo "$end - $start" | bc -l)
}

# Colours and points of the window (design coordinates at 96 dpi), as the window test reads them.
button=2E8B57
quick_x=418 quick_y=366 licence_x=29 licence_y=353 start_x=182 start_y=240 close_x=513 close_y=12
fail() { echo "setup: $*" >&2; exit 1; }
clock() { python3 "$HERE/bench/screen_clock.py" "$@"; }
resident_peak() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }

# One express installation by setup.exe through its window. Sets elapsed to the seconds from the
# click to the success page, reads and longest_read to the number of screen reads and the longest
# one, and first_kb and peak_kb to the peak resident kilobytes of the installer's process on its
# first page and at the success page.
setup_once() {
  local dest="$PREFIX/drive_c/bench/setup" pid result clicked
  rm -rf "$dest"
  sync
  run_wine 'C:\programs\setup-bench.exe' >/dev/null 2>&1 &
  app_pid=$!
  wait_until 60 find_setup_window || fail "no installer window"
  geometry
  if ! clock wait $((X + quick_x)) $((Y + quick_y)) $button 5; then
    clock click-until $((X + licence_x)) $((Y + licence_y)) $((X + quick_x)) $((Y + quick_y)) \
      $button 5 "$POLL" >/dev/null || fail "no express-installation button after ticking the licence box"
  fi
  # Wine names the Linux process of a window in its _NET_WM_PID.
  pid=$(xdotool getwindowpid "$win") || fail "the window names no process"
  first_kb=$(resident_peak "$pid")
  result=$(clock click-until $((X + quick_x)) $((Y + quick_y)) $((X + start_x)) $((Y + start_y)) \
    $button 300 "$POLL") || fail "no success page"
  peak_kb=$(resident_peak "$pid")
  read -r elapsed reads longest_read clicked <<<"$result"
  echo "$clicked $(echo "$clicked + $elapsed" | bc -l)" >"$WORK/setup.clock"
  click_window $close_x $close_y
  wait_app_end 30 "the installer did not end" "the installer ended with a failure"
}

# All programs start from drive C: an NSIS installer reads its own file as it goes, which is ten
# times slower from Wine's drive Z: (the Unix root) than from C:.
mkdir -p "$PREFIX/drive_c/programs"
cp "$BUILD/bench/engine_install.exe" "$BUILD/bench/floor_install.exe" \
  "$BUILD/bench/window_floor.exe" "$WORK/nsis-zlib.exe" \
  "$WORK/nsis-solidlzma.exe" "$WORK/setup-bench.exe" "$WORK/setup-lzma.exe" \
  "$PREFIX/drive_c/programs/"
programs=(engine floor setup-silent setup-lzma-silent nsis-zlib nsis-solidlzma)
declare -A command=(
  [setup-silent]="C:\\programs\\setup-bench.exe /S /D=C:\\bench\\setup-silent"
  [setup-lzma-silent]="C:\\programs\\setup-lzma.exe /S /D=C:\\bench\\setup-lzma-silent"
  [engine]="C:\\programs\\engine_install.exe C:\\bench\\engine"
  [floor]="C:\\programs\\floor_install.exe C:\\bench\\floor"
  [nsis-zlib]="C:\\programs\\nsis-zlib.exe /S"
  [nsis-solidlzma]="C:\\programs\\nsis-solidlzma.exe /S"
)
min() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc -l)" = 1 ]; then echo "$2"; else echo "$1"; fi; }
max() { if [ -z "$1" ] || [ "$2" -gt "$1" ]; then echo "$2"; else echo "$1"; fi; }
declare -A best
setup_reads="" setup_longest_read="" setup_first="" setup_peak=""
for _ in $(seq "$RUNS"); do
  for name in "${programs[@]}"; do
    # shellcheck disable=SC2086  # the command's words are meant to split
    install_once "$name" ${command[$name]}
    best[$name]=$(min "${best[$name]:-}" "$elapsed")
  done
  setup_once
  best[setup]=$(min "${best[setup]:-}" "$elapsed")
  setup_reads=$(max "$setup_reads" "$reads")
  setup_longest_read=$(awk -v a="$longest_read" -v b="${setup_longest_read:-0}" 'BEGIN {print (a > b) ? a : b}')
  setup_first=$(max "$setup_first" "$first_kb")
  setup_peak=$(max "$setup_peak" "$peak_kb")
done
# Wine's own floor: the start of a program that does nothing, and its memory.
best[start]=""
for _ in $(seq "$RUNS"); do
  start=$(date +%s.%N)
  run_wine 'C:\programs\floor_install.exe' >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  best[start]=$(min "${best[start]}" "$(echo "$end - $start" | bc -l)")
done
maxrss() {  # the largest peak resident kilobytes of a process of the command (GNU time)
  /usr/bin/time -f %M -o "$WORK/maxrss" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$WORK/maxrss"  # after a line on a failing exit status
}
wine_floor_kb=$(maxrss "$HERE/scripts/wine-run.sh" "$PREFIX" win64 'C:\programs\floor_install.exe')
window_floor_kb=$(maxrss "$HERE/scripts/wine-run.sh" "$PREFIX" win64 'C:\programs\window_floor.exe')
rm -rf "$PREFIX/drive_c/bench/floor-memory"
floor_kb=$(maxrss "$HERE/scripts/wine-run.sh" "$PREFIX" win64 'C:\programs\floor_install.exe' 'C:\bench\floor-memory')
rm -rf "$PREFIX/drive_c/bench/floor-memory"
# The silent installers, zlib and LZMA: what the xz decoder's dictionary and its deeper queue add.
silent_kb=$(maxrss "$HERE/scripts/wine-run.sh" "$PREFIX" win64 'C:\programs\setup-bench.exe' /S '/D=C:\bench\silent-memory')
lzma_kb=$(maxrss "$HERE/scripts/wine-run.sh" "$PREFIX" win64 'C:\programs\setup-lzma.exe' /S '/D=C:\bench\lzma-memory')
rm -rf "$PREFIX/drive_c/bench/silent-memory" "$PREFIX/drive_c/bench/lzma-memory"

# Each program installed the whole payload: same files, same bytes.
for name in "${programs[@]}" setup; do
  diff -rq "$WORK/payload" "$PREFIX/drive_c/bench/$name" \
    | grep -v -E "^Only in $PREFIX/drive_c/bench/$name: (unInstall\.exe|dll\.txt|UninstFile\.txt|UninstDir\.txt|unInstall\.ini)$" \
    && { echo "$name: the installed files differ from the payload" >&2; exit 1; }
done

files=$(find "$WORK/payload" -type f | wc -l)
bytes=$(find "$WORK/payload" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
ratio() { echo "$1 / $2" | bc -l; }
echo
echo "payload: $files files, $bytes bytes; best of $RUNS installs under 64-bit Wine (64-bit programs)"
printf '%-34s %9s %12s %12s\n' "installer" "time (s)" "this / floor" "this / NSIS zlib"
row() {
  printf '%-34s %9.3f %12.2f %12.2f\n' "$1" "${best[$2]}" "$(ratio "${best[$2]}" "${best[floor]}")" \
    "$(ratio "${best[$2]}" "${best[nsis-zlib]}")"
}
row "setup.exe, click to success page" setup
row "setup.exe /S, start to end" setup-silent
row "engine_install, start to end" engine
row "floor_install, start to end" floor
row "NSIS zlib, silent, start to end" nsis-zlib
row "setup.exe LZMA /S, start to end" setup-lzma-silent
row "NSIS LZMA solid, silent" nsis-solidlzma
row "a Wine program doing nothing" start
printf '(setup.exe: the screen read every %s s, at most %d reads a run, the longest read %.4f s)\n' \
  "$POLL" "$setup_reads" "$setup_longest_read"
echo
printf 'setup.exe / floor: %.2f (target at most 1.15)\n' "$(ratio "${best[setup]}" "${best[floor]}")"
printf 'setup.exe / NSIS zlib: %.2f (target at most 0.65)\n' "$(ratio "${best[setup]}" "${best[nsis-zlib]}")"
# setup.exe's figure starts at the click, the others' at the program's start: the same ratios with
# the start of a program doing nothing taken off those.
printf 'the same less the start of a Wine program doing nothing (%.3f s): %.2f and %.2f\n' \
  "${best[start]}" "$(ratio "${best[setup]}" "$(echo "${best[floor]} - ${best[start]}" | bc -l)")" \
  "$(ratio "${best[setup]}" "$(echo "${best[nsis-zlib]} - ${best[start]}" | bc -l)")"
printf 'setup.exe /S / NSIS zlib /S: %.2f (target at most 0.65; no window in either)\n' \
  "$(ratio "${best[setup-silent]}" "${best[nsis-zlib]}")"
printf 'setup.exe LZMA /S / NSIS LZMA solid /S: %.2f (target at most 0.65)\n' \
  "$(ratio "${best[setup-lzma-silent]}" "${best[nsis-solidlzma]}")"
printf 'setup.exe LZMA /S / setup.exe zlib /S: %.2f (target at most 1.1)\n' \
  "$(ratio "${best[setup-lzma-silent]}" "${best[setup-silent]}")"
printf 'engine / floor: %.2f (target at most 1.5)\n' "$(ratio "${best[engine]}" "${best[floor]}")"
printf 'engine / NSIS zlib: %.2f (target below 1)\n' "$(ratio "${best[engine]}" "${best[nsis-zlib]}")"

mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
echo
echo "peak resident memory of the Wine process (VmHWM; the largest of $RUNS runs), MB"
printf '%-52s %8s\n' "package, unwrapped (sum of the payload's bytes)" "$(awk -v b="$bytes" 'BEGIN {printf "%.1f", b / 1048576}')"
printf '%-52s %8s\n' "setup.exe, at the success page" "$(mb "$setup_peak")"
printf '%-52s %8s\n' "setup.exe, on its first page before the click" "$(mb "$setup_first")"
printf '%-52s %8s\n' "floor_install, installing" "$(mb "$floor_kb")"
printf '%-52s %8s\n' "setup.exe /S, installing" "$(mb "$silent_kb")"
printf '%-52s %8s\n' "setup.exe LZMA /S, installing" "$(mb "$lzma_kb")"
printf '%-52s %8s\n' "a Wine program doing nothing (Wine's own floor)" "$(mb "$wine_floor_kb")"
printf '%-52s %8s\n' "a Wine program with a window doing nothing" "$(mb "$window_floor_kb")"
printf '%-52s %8s\n' "setup.exe less Wine's own floor" "$(mb $((setup_peak - wine_floor_kb)))"
printf '%-52s %8s\n' "setup.exe less the window program's" "$(mb $((setup_peak - window_floor_kb)))"
printf '%-52s %8s\n' "setup.exe, added by the installation (peak - first)" "$(mb $((setup_peak - setup_first)))"
limit_kb=$(( bytes / 1024 + 16 * 1024 ))
for floor in wine window; do
  floor_kb_var="${floor}_floor_kb"
  above=$((setup_peak - ${!floor_kb_var}))
  printf 'setup.exe less the %s floor: %s MB against package + 16 MB = %s MB: %s\n' "$floor" \
    "$(mb "$above")" "$(mb "$limit_kb")" "$([ "$above" -le "$limit_kb" ] && echo met || echo MISSED)"
done

# Where the time of the last run went, from the files' status-change times (nanoseconds on the
# Linux side; NSIS gives its files their original modification times, which leaves the change
# time the moment it wrote them) against the clock: from the start (for setup.exe: the click) to the first payload
# file written, the payload's files, the files after the last payload file (the uninstaller and
# the manifests), and from the last file to the end (for setup.exe: the success page read).
echo
echo "where the time of the last run went (s), from the times the files were written"
printf '%-16s %14s %14s %14s %14s\n' "installer" "to 1st file" "payload files" "files after" "last file to end"
for name in setup engine floor setup-lzma-silent nsis-zlib nsis-solidlzma; do
  read -r start end <"$WORK/$name.clock"
  dest="$PREFIX/drive_c/bench/$name"
  # The payload's files are all but the uninstaller and the manifests at the top.
  read -r first last all_last < <(find "$dest" -type f -printf '%C@ %P\n' | awk '
    {all = (NR == 1 || $1 > all) ? $1 : all}
    $2 !~ /^(unInstall\.exe|dll\.txt|UninstFile\.txt|UninstDir\.txt|unInstall\.ini)$/ {
      if (first == "" || $1 < first) first = $1
      if ($1 > last) last = $1
    }
    END {printf "%s %s %s\n", first, last, all}')
  awk -v n="$name" -v s="$start" -v e="$end" -v f="$first" -v l="$last" -v a="$all_last" \
    'BEGIN {printf "%-16s %14.3f %14.3f %14.3f %14.3f\n", n, f - s, l - f, a - l, e - a}'
done
