# x_session.sh: sourced by the window tests and scripts that drive Wine programs on a private X
# display. Defines functions, runs nothing.
#
#   wait_until SECONDS COMMAND...   retries COMMAND every 20 ms until it succeeds; fails at the end
#   start_display [WxHxD]           starts a private Xvfb and exports DISPLAY; stop_display ends it
#   start_window_manager            starts openbox on it (Wine hands window moves to a manager:
#                                   without one, its own move loop unmaps a borderless window)
#   stop_display                    ends the window manager and the display

wait_until() {
  local seconds="$1"; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.02
  done
}

x_session_xvfb_pid=""
x_session_wm_pid=""

# Xvfb picks a free display number itself and writes it to the descriptor it is given: two runs
# started at once (tests of two build folders) never race for the same number.
start_display() {
  local geometry="${1:-1280x1024x24}" number_file
  number_file=$(mktemp "${TMPDIR:-/tmp}/x_session.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  x_session_xvfb_pid=$!
  if ! wait_until 20 grep -q '[0-9]' "$number_file"; then
    rm -f "$number_file"
    echo "Xvfb did not start (is it installed?)" >&2
    return 1
  fi
  export DISPLAY=":$(tr -dc 0-9 <"$number_file")"
  rm -f "$number_file"
  wait_until 10 xdotool getmouselocation >/dev/null 2>&1 \
    || { echo "the display $DISPLAY does not answer" >&2; return 1; }
}

start_window_manager() {
  local attempt log
  log=$(mktemp "${TMPDIR:-/tmp}/x_session_openbox.XXXXXX")
  # A loaded machine can take long to start it; one that ended at once gets a second start.
  for attempt in 1 2; do
    openbox --sm-disable >"$log" 2>&1 &
    x_session_wm_pid=$!
    if wait_until 30 window_manager_runs; then
      rm -f "$log"
      return 0
    fi
    kill "$x_session_wm_pid" 2>/dev/null || true
    wait "$x_session_wm_pid" 2>/dev/null || true
  done
  echo "openbox did not take over $DISPLAY; it printed: $(tail -5 "$log")" >&2
  rm -f "$log"
  return 1
}

# openbox has taken over the screen once the root window names it as the manager.
window_manager_runs() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

stop_display() {
  if [ -n "$x_session_wm_pid" ]; then
    kill "$x_session_wm_pid" 2>/dev/null || true
    wait "$x_session_wm_pid" 2>/dev/null || true
  fi
  if [ -n "$x_session_xvfb_pid" ]; then
    kill "$x_session_xvfb_pid" 2>/dev/null || true
    wait "$x_session_xvfb_pid" 2>/dev/null || true
  fi
  x_session_wm_pid="" x_session_xvfb_pid=""
}
