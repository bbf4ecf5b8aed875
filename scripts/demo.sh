#!/usr/bin/env bash
# The main job: installs what is missing, builds everything, then turns the demo product
# (examples/demo) into an installer with setupkit, verifies it and shows what it holds.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/bootstrap.sh
for preset in native-release mingw; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

setupkit=build/native-release/tools/setupkit/setupkit
out=build/demo
mkdir -p "$out"
# Until the installer and uninstaller programs exist, the test stub stands in for them; setupkit
# takes it only when it is named.
stub=build/mingw/setup/setup.exe
if [ ! -f "$stub" ]; then
  stub=build/mingw/tools/setupkit/stub/setupkit_test_stub.exe
  echo "demo: no installer program yet: the demo installer is built from the test stub $stub"
fi
uninstaller=build/mingw/uninstall/unInstall.exe
[ -f "$uninstaller" ] || uninstaller=$stub
"$setupkit" build examples/demo/product.toml -o "$out/setup.exe" --stub "$stub" \
  --uninstaller "$uninstaller"
"$setupkit" verify "$out/setup.exe"
"$setupkit" inspect "$out/setup.exe"
echo
echo "Built:"
echo "  setupkit (Linux):   $(pwd)/$setupkit"
echo "  Windows (32-bit):   $(pwd)/build/mingw"
echo "  demo installer:     $(pwd)/$out/setup.exe"
