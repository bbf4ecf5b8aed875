#!/usr/bin/env bash
# Runs every test from nothing: installs what is missing, builds the native and the Windows
# configurations, then runs the native tests and the Windows tests under Wine.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/bootstrap.sh

say() { printf '[test] %s\n' "$*"; }
build() {
  say "building preset $1"
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

build native
build mingw      # the shipped 32-bit programs
build mingw64    # the same sources for 64-bit Wine

say "native tests"
ctest --preset native
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  say "Windows tests, 32-bit, under Wine"
  ctest --preset mingw
else
  say "this kernel runs no 32-bit code (no IA-32 emulation): the Windows tests run as 64-bit under Wine"
fi
say "Windows tests, 64-bit, under Wine"
ctest --preset mingw64
