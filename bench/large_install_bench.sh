#!/usr/bin/env bash
# Large-product benchmark: a product of 1.9 GB (19 files of 100 MB that do not compress and one
# small file) built by setupkit at compression 0 into one setup.exe and installed with /S by the
# 32-bit installer of the mingw build under Wine. Prints the installation's wall-clock time and
# the peak resident size of the Wine process that ran it (VmHWM, sampled from /proc while it runs),
# the image's size taken off, beside a floor measured in the same run: the same files copied from
# the product folder into a fresh folder of the same drive with cp (neither waits for the disk:
# both end with the bytes in the page cache), and the ratio of the two. Checks that every file arrived. Not a test.
#
#   bash bench/large_install_bench.sh [WORK_FOLDER]   (default /tmp/setupkit-large-bench;
#                                                      build the native (or native-release) and
#                                                      mingw presets first;
#                                                      needs about 6 GB of memory for the build
#                                                      and 6 GB of disk)
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="${1:-/tmp/setupkit-large-bench}"
# The release builder (bench/install_bench.sh builds it) where there is one: the debug one checks
# every byte it copies.
SETUPKIT="$HERE/build/native-release/tools/setupkit/setupkit"
[ -x "$SETUPKIT" ] || SETUPKIT="$HERE/build/native/tools/setupkit/setupkit"
STUB="$HERE/build/mingw/setup/setup.exe"
UNINSTALLER="$HERE/build/mingw/uninstall/unInstall.exe"
PREFIX="$HERE/build/mingw/wineprefix-large-bench"
for f in "$SETUPKIT" "$STUB" "$UNINSTALLER"; do
  [ -f "$f" ] || { echo "no $f: build the native and mingw presets first" >&2; exit 1; }
done
source "$HERE/scripts/host-tools.sh"
source "$HERE/tests/e2e/support/peak_resident.sh"
run_wine() { bash "$HERE/scripts/wine-run.sh" "$PREFIX" win32 "$@"; }

rm -rf "$WORK"
mkdir -p "$WORK/product/files/data"
trap 'rm -rf "$WORK" "$PREFIX/drive_c/large-bench"; run_wine --stop >/dev/null 2>&1 || true' EXIT
python3 - "$WORK/product/files" <<'PY'
import random, sys
random.seed(19)
root = sys.argv[1]
for i in range(1, 20):
    with open(f"{root}/data/part{i:02}.bin", "wb") as f:
        f.write(random.randbytes(100 * 1024 * 1024))
with open(f"{root}/readme.txt", "w") as f:
    f.write("Nineteen parts of one hundred megabytes each.\r\n")
PY
cat >"$WORK/product/product.toml" <<'TOML'
title = "Kestro Large Bench"
launch = "readme.txt"
language = "en"
code_page = 1252
default_dir = 'C:\Program Files\Kestro Large Bench'
payload = "files"
compression = 0
start_menu_shortcuts = false
desktop_shortcuts = false
TOML
build_start=$(date +%s.%N)
"$SETUPKIT" build "$WORK/product/product.toml" -o "$WORK/setup-large.exe" --stub "$STUB" \
  --uninstaller "$UNINSTALLER" >"$WORK/build.log" 2>&1 || { cat "$WORK/build.log" >&2; exit 1; }
build_s=$(echo "$(date +%s.%N) - $build_start" | bc -l)
image_bytes=$(stat -c %s "$WORK/setup-large.exe")
payload_bytes=$(find "$WORK/product/files" -type f -printf '%s\n' | awk '{s += $1} END {print s}')


installer="Z:$(echo "$WORK/setup-large.exe" | tr / '\\')"
# The prefix is made on its first use: the switch list, silently, makes it.
run_wine "$installer" /S /? >/dev/null 2>&1
rm -rf "$PREFIX/drive_c/large-bench"
mkdir -p "$PREFIX/drive_c/large-bench"
# Both timed parts start with no dirty pages behind them: the build's 4 GB written would
# otherwise hold the first writer to the disk's pace.
sync
start=$(date +%s.%N)
run_sampling_peak setup-large.exe run_wine "$installer" /S '/LOG=C:\large-bench\install.log' \
  '/D=C:\large-bench\App' >"$WORK/install.out" 2>&1
code=$run_code
install_s=$(echo "$(date +%s.%N) - $start" | bc -l)
[ "$code" = 0 ] || { echo "the installation ended with code $code" >&2; cat "$WORK/install.out" >&2
  tail -5 "$PREFIX/drive_c/large-bench/install.log" >&2 || true; exit 1; }
# Where the installation's time went, from its log's clock (milliseconds).
log_ms() { grep -F -- "$1" "$PREFIX/drive_c/large-bench/install.log" | sed -n "${2:-1}p" \
  | awk '{split($1, t, ":"); printf "%.3f", t[1] * 3600 + t[2] * 60 + t[3]}'; }
started_at=$(log_ms 'started; command line')
first_file_at=$(log_ms 'part01.bin')
last_file_at=$(log_ms 'part19.bin')
(cd "$WORK/product/files" && find . -type f | sort | xargs sha256sum) >"$WORK/expected.sha256"
(cd "$PREFIX/drive_c/large-bench/App" && sha256sum -c --quiet "$WORK/expected.sha256") \
  || { echo "the installed files differ from the product" >&2; exit 1; }
rm -rf "$PREFIX/drive_c/large-bench/App"

# The floor: the same bytes copied into a fresh folder of the same drive.
mkdir -p "$PREFIX/drive_c/large-bench/copy"
sync
copy_start=$(date +%s.%N)
cp -r "$WORK/product/files/." "$PREFIX/drive_c/large-bench/copy/"
copy_s=$(echo "$(date +%s.%N) - $copy_start" | bc -l)

mb() { awk -v b="$1" 'BEGIN {printf "%.1f", b / 1048576}'; }
echo
echo "payload: 20 files, $payload_bytes bytes ($(mb "$payload_bytes") MB), compression 0"
printf 'setup.exe: %s bytes (%s MB), built in %.1f s\n' "$image_bytes" "$(mb "$image_bytes")" "$build_s"
printf '%-46s %9s %10s\n' "" "time (s)" "/ floor"
printf '%-46s %9.2f %10.2f\n' "setup.exe /S, 32-bit, start to end" "$install_s" \
  "$(echo "$install_s / $copy_s" | bc -l)"
printf '%-46s %9.2f %10.2f\n' "floor: cp of the same files, same drive" "$copy_s" 1
printf '  from its log: %.2f s from its start to its first part (the checksums compared, the\n' \
  "$(echo "$first_file_at - $started_at" | bc -l)"
printf '  uninstaller written), %.2f s to its last; the rest is Wine loading and leaving the image\n' \
  "$(echo "$last_file_at - $first_file_at" | bc -l)"
printf 'installation rate: %s MB/s\n' "$(awk -v b="$payload_bytes" -v s="$install_s" 'BEGIN {printf "%.0f", b / 1048576 / s}')"
echo
printf 'peak resident size of the Wine process (VmHWM): %s MB\n' "$(mb $((peak_kb * 1024)))"
printf 'less the image (%s MB): %s MB\n' "$(mb "$image_bytes")" "$(mb $(((peak_kb - image_bytes / 1024) * 1024)))"
