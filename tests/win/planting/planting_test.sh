#!/usr/bin/env bash
# planting_test.sh RUNNER APP_FOLDER PLANTED_DLL: plants the test DLL beside the probe under the
# names of DLLs that programs and the system DLLs they use load by name, then runs the probe
# twice under Wine: as a program without our process set-up, where some planted DLLs must load
# (so that this test can see a load at all), and with it, where none may.
set -euo pipefail
runner="$1" app="$2" planted="$3"
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/support/planted_dlls.sh"
work="$app/work"
cleanup() {
  for name in "${planted_dll_names[@]}"; do rm -f "$app/$name.dll" "$app/$name.dll.loaded"; done
  rm -rf "$work"
}
trap cleanup EXIT
cleanup
plant_dlls "$planted" "$app"
mkdir -p "$work" && : > "$work/target.txt"
work_windows="Z:$(echo "$work" | tr / '\\')"

echo "--- without the process set-up"
"$runner" "$app/plant_probe.exe" "$work_windows"
undefended=$(loaded_planted_dlls "$app")
echo "planted DLLs loaded: ${undefended:-none}"
for name in "${planted_dll_names[@]}"; do rm -f "$app/$name.dll.loaded"; done

echo "--- with the process set-up of our programs"
"$runner" "$app/plant_probe.exe" --baseline "$work_windows"
defended=$(loaded_planted_dlls "$app")
echo "planted DLLs loaded: ${defended:-none}"

if [ -z "$undefended" ]; then
  echo "FAILED: no planted DLL loads even without the defence: this test could not see a load" >&2
  exit 1
fi
if [ -n "$defended" ]; then
  echo "FAILED: planted DLLs loaded with the defence: $defended" >&2
  exit 1
fi
echo "planted DLLs: $(echo "$undefended" | wc -l) load without the defence, none with it"
