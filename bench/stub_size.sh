#!/usr/bin/env bash
# Sizes of the installer stub (build/mingw/setup/setup.exe, stripped as it ships): whole, its
# artwork (the pictures and icon it carries as resources) and its code alone, beside the NSIS
# stubs from Debian's nsis package measured in the same run. Build the mingw preset first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
stub=${1:-build/mingw/setup/setup.exe}
[ -f "$stub" ] || { echo "no stub at $stub: build the mingw preset first" >&2; exit 1; }
bytes() { stat -c %s "$1"; }
total=$(bytes "$stub")
artwork=0
for f in resources/setup/artwork/*; do artwork=$((artwork + $(bytes "$f"))); done
code=$((total - artwork))
printf '%-44s %9s bytes\n' "setup.exe stub (stripped)" "$total"
printf '%-44s %9s bytes\n' "  artwork resources (pictures, icon)" "$artwork"
printf '%-44s %9s bytes  (target: at most 460,800)\n' "  code and everything else" "$code"
for nsis in /usr/share/nsis/Stubs/zlib-x86-ansi /usr/share/nsis/Stubs/lzma-x86-ansi; do
  [ -f "$nsis" ] && printf '%-44s %9s bytes  (ratio %s)\n' "NSIS stub $(basename "$nsis")" \
    "$(bytes "$nsis")" "$(awk -v a="$code" -v b="$(bytes "$nsis")" 'BEGIN { printf "%.1f", a / b }')"
done
