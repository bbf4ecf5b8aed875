#!/usr/bin/env bash
# Large-payload builder benchmark: setupkit build against Debian's makensis (zlib, its default) on
# incompressible payloads of 668 MiB (seven files of 100 MB and a small one) and 1.9 GiB (twenty
# and a small one), made in a temporary folder and deleted after. Prints, for each payload, the
# wall-clock time and the peak memory (maximum resident set size, /usr/bin/time -v) of both
# builders with their ratios, and the peak memory of setupkit inspect, verify and extract on the
# built installer; then the sizes and times of the package compressed whole and in segments, on
# the reference payload of make_payload.py. Targets: setupkit's time at most 0.5 of makensis's,
# and its peak memory at most 256 MB whatever the payload's size. Not part of the test command.
#
#   bash bench/build_bench.sh [WORK_FOLDER]     (default: a new folder below /tmp; RUNS=1)
#   SIZES="7 20" sets the payloads, in files of 100 MB.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${RUNS:-1}"
SIZES="${SIZES:-7 20}"

command -v makensis >/dev/null || { echo "makensis is missing: apt-get install nsis" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing: apt-get install time" >&2; exit 1; }
if [ -n "${1:-}" ]; then WORK="$1"; mkdir -p "$WORK"; else WORK="$(mktemp -d /tmp/setupkit-build-bench.XXXXXX)"; fi
trap 'rm -rf "$WORK"' EXIT

cd "$HERE"
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target setupkit >/dev/null
SETUPKIT="$HERE/build/native-release/tools/setupkit/setupkit"
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target setup unInstall >/dev/null
STUB="$HERE/build/mingw/setup/setup.exe"
UNINSTALLER="$HERE/build/mingw/uninstall/unInstall.exe"

# Runs a command RUNS times; prints the best wall-clock seconds and the largest peak memory in KB.
measure() {
  local best="" peak=0 out="$WORK/time.txt"
  for _ in $(seq "$RUNS"); do
    /usr/bin/time -v -o "$out" "$@" >/dev/null 2>"$WORK/stderr.txt" ||
      { cat "$WORK/stderr.txt" >&2; echo "failed: $*" >&2; exit 1; }
    local wall rss
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0;
      for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s}' "$out")
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$out")
    if [ -z "$best" ] || awk -v e="$wall" -v b="$best" 'BEGIN {exit !(e < b)}'; then best=$wall; fi
    [ "$rss" -gt "$peak" ] && peak=$rss
  done
  echo "$best $peak"
}

printf '%-10s %-31s %10s %12s %11s %11s\n' payload builder "time (s)" "peak (MB)" "time ratio" "peak ratio"
for files in $SIZES; do
  rm -rf "$WORK/payload" "$WORK"/*.exe "$WORK/extracted"
  mkdir -p "$WORK/payload"
  for i in $(seq "$files"); do head -c 100000000 /dev/urandom >"$WORK/payload/part$i.bin"; done
  printf 'readme\r\n' >"$WORK/payload/readme.txt"
  bytes=$(find "$WORK/payload" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
  label="$(awk -v b="$bytes" 'BEGIN {if (b >= 2^30) printf "%.1f GiB", b / 2^30; else printf "%.0f MiB", b / 2^20}')"
  cat >"$WORK/product.toml" <<TOML
title = "Bench"
launch = "readme.txt"
language = "en"
default_dir = 'C:\\Bench'
group = "Bench"
payload = "payload"
TOML
  sed 's/^payload = /compression = 1\npayload = /' "$WORK/product.toml" >"$WORK/product-1.toml"
  cat >"$WORK/zlib.nsi" <<NSI
Unicode true
Name "Bench"
OutFile "$WORK/nsis.exe"
InstallDir "C:\\Bench"
RequestExecutionLevel admin
SetCompressor zlib
Section
  SetOutPath \$INSTDIR
  File /r "$WORK/payload/*.*"
SectionEnd
NSI
  read -r t_nsis m_nsis < <(measure makensis -V1 "$WORK/zlib.nsi")
  read -r t_kit m_kit < <(measure "$SETUPKIT" build "$WORK/product.toml" -o "$WORK/setup.exe" \
    --stub "$STUB" --uninstaller "$UNINSTALLER")
  row() {  # BUILDER SECONDS KB
    awk -v p="$label" -v n="$1" -v t="$2" -v m="$3" -v tz="$t_nsis" -v mz="$m_nsis" \
      'BEGIN {printf "%-10s %-31s %10.2f %12.1f %11.2f %11.2f\n", p, n, t, m / 1024, t / tz, m / mz}'
  }
  read -r t_kit1 m_kit1 < <(measure "$SETUPKIT" build "$WORK/product-1.toml" -o "$WORK/setup-1.exe" \
    --stub "$STUB" --uninstaller "$UNINSTALLER")
  row "makensis zlib" "$t_nsis" "$m_nsis"
  row "setupkit build" "$t_kit" "$m_kit"
  row "setupkit build (compression 1)" "$t_kit1" "$m_kit1"
  read -r t_inspect m_inspect < <(measure "$SETUPKIT" inspect "$WORK/setup.exe")
  row "setupkit inspect" "$t_inspect" "$m_inspect"
  read -r t_verify m_verify < <(measure "$SETUPKIT" verify "$WORK/setup.exe")
  row "setupkit verify" "$t_verify" "$m_verify"
  read -r t_extract m_extract < <(measure "$SETUPKIT" extract "$WORK/setup.exe" --output "$WORK/extracted")
  row "setupkit extract" "$t_extract" "$m_extract"
  diff -r -q "$WORK/payload" "$WORK/extracted" >/dev/null || { echo "extract differs from the payload" >&2; exit 1; }
  awk -v p="$label" -v t="$t_kit" -v tz="$t_nsis" -v m="$m_kit" -v s="$(stat -c %s "$WORK/setup.exe")" \
    -v sz="$(stat -c %s "$WORK/nsis.exe")" 'BEGIN {
    printf "%s: setupkit/makensis time %.2f (target at most 0.5: %s), setupkit peak %.1f MB (target at most 256: %s), installer size ratio %.4f\n",
      p, t / tz, (t / tz <= 0.5) ? "met" : "MISSED", m / 1024, (m / 1024 <= 256) ? "met" : "MISSED", s / sz }'
  rm -rf "$WORK/extracted" "$WORK"/*.exe
done
echo "(best of $RUNS runs; time ratios to makensis with zlib, peak ratios to its peak; inspect, verify and extract read setupkit's installer)"

# What the segments cost against one whole compression, on the reference payload (a tar of it):
# packages up to the whole-compression limit are compressed whole, longer ones in segments.
cmake --build --preset native-release --target pack_segments >/dev/null
python3 "$HERE/bench/make_payload.py" "$WORK/reference" >/dev/null
tar -C "$WORK" -cf "$WORK/reference.tar" reference
echo
echo "the reference payload compressed whole and in segments:"
"$HERE/build/native-release/bench/pack_segments" "$WORK/reference.tar"
