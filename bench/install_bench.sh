#!/usr/bin/env bash
# Install benchmark: the installation engine against a floor program that only inflates the
# same package and writes the same files, and against NSIS installers of the same files run
# silently (zlib, the same stream format, and solid LZMA), in the same run under 64-bit Wine.
# Prints the best wall-clock time of RUNS installs of each and the ratios. Not part of the tests.
#
#   bash bench/install_bench.sh [WORK_FOLDER]   (default /tmp/setupkit-install-bench; RUNS=5)
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="${1:-/tmp/setupkit-install-bench}"
RUNS="${RUNS:-5}"
BUILD="$HERE/build/bench-mingw64"
PREFIX="$BUILD/wineprefix"

command -v makensis >/dev/null || { echo "makensis is missing: apt-get install nsis" >&2; exit 1; }
cd "$HERE"
mkdir -p "$WORK"
python3 "$HERE/bench/make_payload.py" "$WORK/payload"
# The packer writes the package and the compressed resources the Windows programs carry.
cmake --preset native-release >/dev/null
cmake --build --preset native-release --target pack_payload >/dev/null
"$HERE/build/native-release/bench/pack_payload" "$WORK/payload" "$WORK"

# The Windows programs carry the payload as resources, as the installer does.
cmake -S "$HERE" -B "$BUILD" -G Ninja --toolchain "$HERE/cmake/mingw-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DSETUPKIT_BENCH_RESOURCES="$WORK" >/dev/null
cmake --build "$BUILD" -j 2 --target engine_install floor_install | grep -E "error|warning" || true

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

run_wine() { "$HERE/cmake/wine-run.sh" "$PREFIX" win64 "$@"; }
trap 'run_wine --stop' EXIT
run_wine cmd /c exit >/dev/null 2>&1  # creates the prefix and starts its server

# Installs with one program into C:\bench\NAME, after removing what the last run left.
# Prints the wall-clock seconds.
install_once() {
  local name="$1" start end
  shift
  rm -rf "$PREFIX/drive_c/bench/$name"
  mkdir -p "$PREFIX/drive_c/bench"
  sync
  start=$(date +%s.%N)
  run_wine "$@" >/dev/null 2>&1 || { echo "$name: install failed" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

# All programs start from drive C: an NSIS installer reads its own file as it goes, which is ten
# times slower from Wine's drive Z: (the Unix root) than from C:.
mkdir -p "$PREFIX/drive_c/programs"
cp "$BUILD/bench/engine_install.exe" "$BUILD/bench/floor_install.exe" "$WORK/nsis-zlib.exe" \
  "$WORK/nsis-solidlzma.exe" "$PREFIX/drive_c/programs/"
programs=(engine floor nsis-zlib nsis-solidlzma)
declare -A command=(
  [engine]="C:\\programs\\engine_install.exe C:\\bench\\engine"
  [floor]="C:\\programs\\floor_install.exe C:\\bench\\floor"
  [nsis-zlib]="C:\\programs\\nsis-zlib.exe /S"
  [nsis-solidlzma]="C:\\programs\\nsis-solidlzma.exe /S"
)
declare -A best
for _ in $(seq "$RUNS"); do
  for name in "${programs[@]}"; do
    # shellcheck disable=SC2086  # the command's words are meant to split
    t=$(install_once "$name" ${command[$name]})
    if [ -z "${best[$name]:-}" ] || [ "$(echo "$t < ${best[$name]}" | bc -l)" = 1 ]; then
      best[$name]=$t
    fi
  done
done

# Each program installed the whole payload: same files, same bytes.
for name in "${programs[@]}"; do
  diff -rq "$WORK/payload" "$PREFIX/drive_c/bench/$name" \
    | grep -v -E "^Only in $PREFIX/drive_c/bench/engine: (unInstall\.exe|dll\.txt|UninstFile\.txt|UninstDir\.txt|unInstall\.ini)$" \
    && { echo "$name: the installed files differ from the payload" >&2; exit 1; }
done

files=$(find "$WORK/payload" -type f | wc -l)
bytes=$(find "$WORK/payload" -type f -printf '%s\n' | awk '{s += $1} END {print s}')
echo
echo "payload: $files files, $bytes bytes; best of $RUNS installs under 64-bit Wine"
printf '%-16s %9s %16s %16s\n' "installer" "time (s)" "engine / this" "this / floor"
for name in "${programs[@]}"; do
  printf '%-16s %9.3f %16.2f %16.2f\n' "$name" "${best[$name]}" \
    "$(echo "${best[engine]} / ${best[$name]}" | bc -l)" \
    "$(echo "${best[$name]} / ${best[floor]}" | bc -l)"
done
echo
printf 'engine / floor: %.2f (target at most 1.5)\n' "$(echo "${best[engine]} / ${best[floor]}" | bc -l)"
printf 'engine / NSIS zlib: %.2f (target below 1)\n' "$(echo "${best[engine]} / ${best[nsis-zlib]}" | bc -l)"
