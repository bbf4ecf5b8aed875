#!/usr/bin/env bash
# Builder benchmark: setupkit build against Debian's makensis (zlib, and LZMA solid as a second
# reference) on the same reference payload, in the same run. setupkit builds from the real
# installer program and uninstaller (the 32-bit mingw build's setup.exe and unInstall.exe), at
# the default compression level and at 12, the smallest. Prints build times (best of RUNS) and
# installer sizes with their ratios to makensis with zlib, and what each setupkit installer is
# made of (setupkit inspect). LEVELS="1 6 9" adds a row per compression level given, for choosing
# a level against both peers' figures of the same run. Not part of the test command.
#
#   bash bench/run.sh [WORK_FOLDER]      (default: /tmp/setupkit-bench; RUNS=3 by default)
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="${1:-/tmp/setupkit-bench}"
RUNS="${RUNS:-3}"
LEVELS="${LEVELS:-}"

command -v makensis >/dev/null || { echo "makensis is missing: apt-get install nsis" >&2; exit 1; }
cd "$HERE"
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target setupkit >/dev/null
SETUPKIT="$HERE/build/native-release/tools/setupkit/setupkit"
# The installer program and the uninstaller every installer carries, as shipped.
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target setup unInstall >/dev/null
STUB="$HERE/build/mingw/setup/setup.exe"
UNINSTALLER="$HERE/build/mingw/uninstall/unInstall.exe"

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
for level in 12 $LEVELS; do
  sed "s/^payload = /compression = $level\npayload = /" "$WORK/product.toml" >"$WORK/product-$level.toml"
done
sed 's/^payload = /compression = "lzma"\npayload = /' "$WORK/product.toml" >"$WORK/product-lzma.toml"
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

build() {  # DESCRIPTION OUTPUT
  "$SETUPKIT" build "$1" -o "$2" --stub "$STUB" --uninstaller "$UNINSTALLER"
}
t_setupkit=$(best_time build "$WORK/product.toml" "$WORK/setup.exe")
t_setupkit12=$(best_time build "$WORK/product-12.toml" "$WORK/setup-12.exe")
t_setupkit_lzma=$(best_time build "$WORK/product-lzma.toml" "$WORK/setup-lzma.exe")
t_zlib=$(best_time makensis -V1 "$WORK/zlib.nsi")
t_lzma=$(best_time makensis -V1 "$WORK/solidlzma.nsi")
for installer in setup.exe setup-12.exe setup-lzma.exe; do
  "$SETUPKIT" verify "$WORK/$installer" >/dev/null || { echo "$installer is not sound" >&2; exit 1; }
done

s_setupkit=$(stat -c %s "$WORK/setup.exe")
s_setupkit12=$(stat -c %s "$WORK/setup-12.exe")
s_setupkit_lzma=$(stat -c %s "$WORK/setup-lzma.exe")
s_zlib=$(stat -c %s "$WORK/nsis-zlib.exe")
s_lzma=$(stat -c %s "$WORK/nsis-solidlzma.exe")
payload_bytes=$(find "$WORK/payload" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
files=$(find "$WORK/payload" -type f | wc -l)

echo
echo "payload: $files files, $payload_bytes bytes; best of $RUNS runs"
printf '%-34s %9s %12s %12s %12s\n' "builder" "time (s)" "size (bytes)" "time ratio" "size ratio"
row() {
  awk -v n="$1" -v t="$2" -v s="$3" -v tz="$t_zlib" -v sz="$s_zlib" \
    'BEGIN {printf "%-34s %9s %12s %12.2f %12.3f\n", n, t, s, t / tz, s / sz}'
}
row "setupkit build (default level)" "$t_setupkit" "$s_setupkit"
row "setupkit build (compression 12)" "$t_setupkit12" "$s_setupkit12"
for level in $LEVELS; do
  build "$WORK/product-$level.toml" "$WORK/setup-$level.exe"
  "$SETUPKIT" verify "$WORK/setup-$level.exe" >/dev/null || { echo "setup-$level.exe is not sound" >&2; exit 1; }
  row "setupkit build (compression $level)" "$(best_time build "$WORK/product-$level.toml" \
    "$WORK/setup-$level.exe")" "$(stat -c %s "$WORK/setup-$level.exe")"
done
row "setupkit build (compression lzma)" "$t_setupkit_lzma" "$s_setupkit_lzma"
row "makensis zlib" "$t_zlib" "$s_zlib"
row "makensis LZMA solid" "$t_lzma" "$s_lzma"
echo "(ratios to makensis with zlib)"
awk -v a="$s_setupkit_lzma" -v l="$s_lzma" -v t="$t_setupkit_lzma" -v tl="$t_lzma" 'BEGIN {
  printf "setup.exe (lzma) / makensis LZMA solid: %.3f (target at most 0.98: %s); build time %.2f of makensis LZMA'"'"'s (build under 30 s: %s)\n",
    a / l, (a / l <= 0.98) ? "met" : "MISSED", t / tl, (t < 30) ? "met" : "MISSED" }'
awk -v a="$s_setupkit" -v b="$s_setupkit12" -v z="$s_zlib" 'BEGIN {
  printf "setup.exe / makensis zlib: %.3f at the default level, %.3f at 12 (target at most 0.92: %s, %s)\n",
    a / z, b / z, (a / z <= 0.92) ? "met" : "MISSED", (b / z <= 0.92) ? "met" : "MISSED" }'
printf 'time: setupkit / makensis zlib %.2f at the default level (target at most 1)\n' \
  "$(awk -v a="$t_setupkit" -v z="$t_zlib" 'BEGIN {print a / z}')"

# What counts: each setupkit installer's parts, as setupkit inspect reports them, and the room that
# the size target leaves for the installer program and the uninstaller beside everything else.
for installer in setup.exe setup-12.exe setup-lzma.exe; do
  echo
  echo "$installer: its parts (setupkit inspect)"
  "$SETUPKIT" inspect "$WORK/$installer" --json >"$WORK/inspect.json"
  peer=("$s_zlib" "makensis zlib" 0.92)
  [ "$installer" = setup-lzma.exe ] && peer=("$s_lzma" "makensis LZMA solid" 0.98)
  python3 - "$WORK/inspect.json" "${peer[@]}" <<'PY'
import json, sys
size = json.load(open(sys.argv[1]))["size"]
nsis, peer, target = int(sys.argv[2]), sys.argv[3], float(sys.argv[4])
for share in size["shares"]:
    print(f"  {share['part']:<16} {share['bytes']:>12} bytes  {share['percent']:5.1f}%")
print(f"  {'whole file':<16} {size['bytes']:>12} bytes")
# What the target leaves for the two programs once everything else is counted.
parts = {share["part"]: share["bytes"] for share in size["shares"]}
programs = parts["stub"] + parts["uninstaller"]
room = int(target * nsis) - (size["bytes"] - programs)
print(f"  the package alone is {parts['package'] / nsis:.3f} of {peer}; under {target} the"
      f" installer program and the uninstaller would have {room} bytes (they take {programs})")
PY
done
stub_bytes=$(stat -c %s "$STUB") uninstaller_bytes=$(stat -c %s "$UNINSTALLER")
echo "(the stub file $STUB is $stub_bytes bytes; the uninstaller unpacked $uninstaller_bytes)"
nsis_stub=/usr/share/nsis/Stubs/zlib-x86-unicode
if [ -f "$nsis_stub" ]; then echo "(NSIS's zlib stub $nsis_stub is $(stat -c %s "$nsis_stub") bytes)"; fi
