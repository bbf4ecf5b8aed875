#!/usr/bin/env bash
# Saves screenshots of the installer window's pages into docs/screenshots/ and of the
# uninstaller's windows into docs/screenshots/uninstall/ by running their window tests
# (tests/e2e/setup/setup_test.sh, tests/e2e/uninstall/uninstall_test.sh), and those of the
# rebranded demo (tests/e2e/setup/branded_test.sh) as docs/screenshots/branded_*.png, on the
# 32-bit build, the programs users run, under Wine on a private Xvfb (through qemu-user where the
# kernel runs no 32-bit code). Needs the native and mingw presets built.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=build/mingw
out="$build/tests/e2e/setup/screenshot-run"
planted="$build/tests/win/planting/app/planted.dll"  # the DLL the window tests plant beside the programs
bash scripts/wine-run.sh --within-route bash tests/e2e/setup/setup_test.sh \
  "$build/wine-e2e" "$PWD/$build/wineprefix-e2e" "${SETUPKIT:-build/native/tools/setupkit/setupkit}" "$build/setup/setup.exe" \
  "$build/tools/setupkit/stub/setupkit_test_stub.exe" "$build/tests/e2e/setup/launch_probe.exe" \
  tests/e2e/setup/product "$out" "$planted" "$build/uninstall/unInstall.exe" \
  "$build/tests/e2e/setup/registry_component.dll" examples/demo
mkdir -p docs/screenshots
cp "$out"/screenshots/*.png docs/screenshots/
# The rebranded demo's pages and uninstaller windows, as docs/screenshots/branded_*.png.
branded_out="$build/tests/e2e/setup/branded-screenshot-run"
bash scripts/wine-run.sh --within-route bash tests/e2e/setup/branded_test.sh \
  "$build/wine-e2e" "$PWD/$build/wineprefix-e2e" "${SETUPKIT:-build/native/tools/setupkit/setupkit}" \
  "$build/setup/setup.exe" "$build/uninstall/unInstall.exe" examples/branded "$branded_out"
cp "$branded_out"/screenshots/branded_*.png docs/screenshots/
uninstall_out="$build/tests/e2e/uninstall/screenshot-run"
rm -rf "$uninstall_out"
bash scripts/wine-run.sh --within-route bash tests/e2e/uninstall/uninstall_test.sh \
  "$build/wine-e2e" "$build/tests/e2e/uninstall/install_product.exe" "$build/uninstall/unInstall.exe" \
  "$uninstall_out" "$planted"
mkdir -p docs/screenshots/uninstall
cp "$uninstall_out"/*.png docs/screenshots/uninstall/
bash scripts/wine-run.sh "$PWD/$build/wineprefix-e2e" win32 --stop
echo "screenshots in docs/screenshots/"
