#!/usr/bin/env bash
# run_with_display.sh RUNNER PROGRAM [ARGS...]: runs a Windows test program that makes (hidden) windows
# under Wine with a private Xvfb display: Wine makes no window without one.
set -euo pipefail
runner="$1" program="$2"
shift 2
display=""
for n in $(seq 400 499); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY=":$display"
for _ in $(seq 1 250); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.02; done
"$runner" "$program" "$@"
