#!/usr/bin/env bash
# Sizes of the installer stub (build/mingw/setup/setup.exe) and of the uninstaller
# (build/mingw/uninstall/unInstall.exe), both stripped as they ship: whole, their artwork (the
# pictures and icon they carry as resources) and their code alone, beside the NSIS stubs from
# Debian's nsis package measured in the same run. Build the mingw preset first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
stub=${1:-build/mingw/setup/setup.exe}
uninstaller=${2:-build/mingw/uninstall/unInstall.exe}
for f in "$stub" "$uninstaller"; do
  [ -f "$f" ] || { echo "no $f: build the mingw preset first" >&2; exit 1; }
done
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
total=$(bytes "$uninstaller")
artwork=0
for f in resources/uninstall/artwork/*; do artwork=$((artwork + $(bytes "$f"))); done
printf '%-44s %9s bytes  (target: at most 460,800; reference build 563,200)\n' \
  "unInstall.exe (stripped)" "$total"
printf '%-44s %9s bytes\n' "  artwork resources (pictures, icon)" "$artwork"
printf '%-44s %9s bytes\n' "  code and everything else" "$((total - artwork))"
