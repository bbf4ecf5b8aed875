#!/usr/bin/env bash
# The code page conversion of setupkit.exe (the system's tables) against the Linux build's
# (iconv): every character of 936, 950 and 1252, both ways, must convert the same.
# Exit 77 with a SKIPPED: line when the Linux build's table program is not built.
set -euo pipefail
runner="$1" native="$2" windows="$3" work="$4"
if [ ! -x "$native" ]; then
  echo "SKIPPED: the Linux build's code_page_table ($native) is not built: cmake --build --preset native"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work" && cd "$work"
for code_page in 936 950 1252; do
  "$native" "$code_page" > "linux-$code_page.txt"
  "$runner" "$windows" "$code_page" | tr -d '\r' > "windows-$code_page.txt"
  # A table that lost its characters would compare equal to another one that did.
  [ "$(grep -c ' <- ' "linux-$code_page.txt")" -gt 200 ] || { echo "FAILED: the Linux table of $code_page is nearly empty" >&2; exit 1; }
  if ! diff "linux-$code_page.txt" "windows-$code_page.txt" > "diff-$code_page.txt"; then
    echo "FAILED: code page $code_page converts otherwise on Windows ($(grep -c '^[<>]' "diff-$code_page.txt") lines differ):" >&2
    head -20 "diff-$code_page.txt" >&2
    exit 1
  fi
  echo "code page $code_page: $(wc -l < "linux-$code_page.txt") conversions, the same on both"
done
