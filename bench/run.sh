#!/usr/bin/env bash
# Builder benchmark: setupkit build against Debian's makensis (zlib, and LZMA solid as a second
# reference) on the same reference payload, in the same run. Prints build times (best of RUNS)
# and installer sizes, and their ratios to makensis with zlib. Not part of the test command.
#
#   bash bench/run.sh [WORK_FOLDER]      (default: /tmp/setupkit-bench; RUNS=3 by default)
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="${1:-/tmp/setupkit-bench}"
RUNS="${RUNS:-3}"

command -v makensis >/dev/null || { echo "makensis is missing: apt-get install nsis" >&2; exit 1; }
cd "$HERE"
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target setupkit >/dev/null
SETUPKIT="$HERE/build/native-release/tools/setupkit/setupkit"
# The stub and the uninstaller stand-in: the project's 32-bit test stub.
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target setupkit_test_stub >/dev/null
STUB="$HERE/build/mingw/tools/setupkit/stub/setupkit_test_stub.exe"

mkdir -p "$WORK"
python3 "$HERE/bench/make_payload.py" "$WORK/payload"
launch="$(cd "$WORK/payload" && ls bin/*.exe | head -n 1)"

cat > "$WORK/product.toml" <<TOML
title = "Bench"
launch = "$launch"
language = "en"
default_dir = 'C:\\Bench'
group = "Bench"
payload = "payload"
TOML
for compressor in zlib "/SOLID lzma"; do
  name="$(echo "$compressor" | tr -d '/ ' | tr 'A-Z' 'a-z')"
  cat > "$WORK/$name.nsi" <<NSI
Unicode true
Name "Bench"
OutFile "$WORK/nsis-$name.exe"
InstallDir "C:\\Bench"
RequestExecutionLevel admin
SetCompressor $compressor
Section
  SetOutPath \$INSTDIR
  File /r "$WORK/payload/*.*"
SectionEnd
NSI
done

# Best wall-clock time of RUNS runs of a command, in seconds.
best_time() {
  local best="" start end elapsed
  for _ in $(seq "$RUNS"); do
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}')
    if [ -z "$best" ] || awk -v e="$elapsed" -v b="$best" 'BEGIN {exit !(e < b)}'; then
      best=$elapsed
    fi
  done
  printf '%.3f' "$best"
}

t_setupkit=$(best_time "$SETUPKIT" build "$WORK/product.toml" -o "$WORK/setup.exe" \
  --stub "$STUB" --uninstaller "$STUB")
t_zlib=$(best_time makensis -V1 "$WORK/zlib.nsi")
t_lzma=$(best_time makensis -V1 "$WORK/solidlzma.nsi")
"$SETUPKIT" verify "$WORK/setup.exe" >/dev/null || { echo "the built installer is not sound" >&2; exit 1; }

s_setupkit=$(stat -c %s "$WORK/setup.exe")
s_zlib=$(stat -c %s "$WORK/nsis-zlib.exe")
s_lzma=$(stat -c %s "$WORK/nsis-solidlzma.exe")
payload_bytes=$(find "$WORK/payload" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
files=$(find "$WORK/payload" -type f | wc -l)

echo
echo "payload: $files files, $payload_bytes bytes; best of $RUNS runs"
printf '%-26s %9s %12s %12s %12s\n' "builder" "time (s)" "size (bytes)" "time ratio" "size ratio"
row() {
  awk -v n="$1" -v t="$2" -v s="$3" -v tz="$t_zlib" -v sz="$s_zlib" \
    'BEGIN {printf "%-26s %9s %12s %12.2f %12.3f\n", n, t, s, t / tz, s / sz}'
}
row "setupkit build" "$t_setupkit" "$s_setupkit"
row "makensis zlib" "$t_zlib" "$s_zlib"
row "makensis LZMA solid" "$t_lzma" "$s_lzma"
echo "(ratios to makensis with zlib; the targets: setupkit time ratio <= 1 and size ratio <= 1)"
