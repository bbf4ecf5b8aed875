#!/usr/bin/env bash
# Saves screenshots of the installer window's pages into docs/screenshots/ by running its window
# test (tests/e2e/setup/setup_test.sh) on the 64-bit build under Wine on a private Xvfb. Needs the
# native and mingw64 presets built.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/mingw64
out="$build/tests/e2e/setup/screenshot-run"
bash tests/e2e/setup/setup_test.sh "$build/wine-e2e" "$PWD/$build/wineprefix-e2e" \
  "${SETUPKIT:-build/native/tools/setupkit/setupkit}" "$build/setup/setup.exe" \
  "$build/tools/setupkit/stub/setupkit_test_stub.exe" "$build/tests/e2e/setup/launch_probe.exe" \
  tests/e2e/setup/product "$out"
mkdir -p docs/screenshots
cp "$out"/screenshots/*.png docs/screenshots/
bash cmake/wine-run.sh "$PWD/$build/wineprefix-e2e" win64 --stop
echo "screenshots in docs/screenshots/"
