#!/usr/bin/env bash
# The main job: installs what is missing, builds everything and tells where the products are.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/bootstrap.sh
for preset in native-release mingw; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
echo
echo "Built:"
echo "  native (Linux):     $(pwd)/build/native-release"
echo "  Windows (32-bit):   $(pwd)/build/mingw"
