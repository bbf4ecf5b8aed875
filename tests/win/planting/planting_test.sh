#!/usr/bin/env bash
# planting_test.sh RUNNER APP_FOLDER PLANTED_DLL: plants the test DLL beside the probe under the
# names of DLLs that programs and the system DLLs they use load by name, then runs the probe
# twice under Wine: as a program without our process set-up, where some planted DLLs must load
# (so that this test can see a load at all), and with it, where none may.
set -euo pipefail
runner="$1" app="$2" planted="$3"
names=(version dwmapi uxtheme cryptbase propsys profapi userenv winmm)
work="$app/work"
cleanup() {
  for name in "${names[@]}"; do rm -f "$app/$name.dll" "$app/$name.dll.loaded"; done
  rm -rf "$work"
}
trap cleanup EXIT
cleanup
for name in "${names[@]}"; do cp "$planted" "$app/$name.dll"; done
mkdir -p "$work" && : > "$work/target.txt"
work_windows="Z:$(echo "$work" | tr / '\\')"

loaded() { for name in "${names[@]}"; do [ -e "$app/$name.dll.loaded" ] && echo "$name.dll"; done; true; }

echo "--- without the process set-up"
"$runner" "$app/plant_probe.exe" "$work_windows"
undefended=$(loaded)
echo "planted DLLs loaded: ${undefended:-none}"
for name in "${names[@]}"; do rm -f "$app/$name.dll.loaded"; done

echo "--- with the process set-up of our programs"
"$runner" "$app/plant_probe.exe" --baseline "$work_windows"
defended=$(loaded)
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
