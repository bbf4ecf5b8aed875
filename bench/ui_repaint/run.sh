#!/usr/bin/env bash
# run.sh [BUILD_DIR]: runs the repaint benchmark of a mingw64 build under Wine on a private Xvfb
# display and prints its figures. BUILD_DIR defaults to build/mingw64.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$here/build/mingw64}"
display=""
for n in $(seq 91 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
sleep 0.5
DISPLAY=":$display" "$build/wine-test" "$build/bench/ui_repaint/ui_repaint_bench.exe" | cat
