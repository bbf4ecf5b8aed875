#!/usr/bin/env bash
# The main job, on a machine that scripts/bootstrap.sh has provisioned: builds setupkit and the
# Windows programs, then turns the demo product (examples/demo) into an installer with setupkit,
# verifies it, shows what it holds and runs it under Wine (scripts/demo_install.sh): visibly where
# a display answers, else clicked through on a private display, with screenshots of its pages and
# the installed files and manifests printed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset native-release >/dev/null
cmake --build --preset native-release -j 2
# Only the shipped programs: the Windows tests need the native preset, which the demo does not
# build (scripts/test.sh turns them on again).
cmake --preset mingw -DSETUPKIT_WINDOWS_TESTS=OFF >/dev/null
cmake --build --preset mingw -j 2

setupkit=build/native-release/tools/setupkit/setupkit
out=build/demo
mkdir -p "$out"
# The installer and uninstaller programs of the 32-bit build.
stub=build/mingw/setup/setup.exe
uninstaller=build/mingw/uninstall/unInstall.exe
"$setupkit" build examples/demo/product.toml -o "$out/setup.exe" --stub "$stub" \
  --uninstaller "$uninstaller"
"$setupkit" verify "$out/setup.exe"
"$setupkit" inspect "$out/setup.exe"
echo
echo "Built:"
echo "  setupkit (Linux):   $(pwd)/$setupkit"
echo "  Windows (32-bit):   $(pwd)/build/mingw"
echo "  demo installer:     $(pwd)/$out/setup.exe"
echo
bash scripts/wine-run.sh --within-route bash scripts/demo_install.sh "$out/setup.exe" \
  "$(pwd)/$out/wineprefix" "$out/run"
echo "  screenshots:        $(pwd)/$out/run/screenshots"
