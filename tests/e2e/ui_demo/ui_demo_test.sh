#!/usr/bin/env bash
# ui_demo_test.sh RUNNER DEMO OUTDIR
# Drives the demo form under Wine on a private Xvfb display with xdotool: hover, press, drag out,
# clicks on normal and disabled image buttons, the check box that gates a button, a label's enter
# and leave, typing into the edit box, progress steps, an error escaping a click handler, and the
# window drag. Checks the effects in the demo's event log and in screen pixels, and saves
# screenshots at 96 and 144 pixels per inch into OUTDIR.
set -euo pipefail
runner="$1" demo="$2" out="$3"
mkdir -p "$out"
log=""
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/host-tools.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_app.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_windows.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh" ui-demo
convert=$(imagemagick_convert)
pixel_tolerance=6 expect_pixel_seconds=3

clean_up_at_exit set_dpi 96
export LC_ALL=zh_CN.UTF-8
start_display
start_window_manager

# Polls `condition` (a command) every 20 ms for up to `seconds`.
logged() { grep -qxF "$1" "$log" 2>/dev/null; }
expect_logged() { wait_until 5 logged "$1" || fail "the demo did not log '$1'"; }
demo_window() { find_named '^setupkit ui demo$'; }
# Wine may make a new X window for the form (when the window manager takes it over), so every
# step looks the window up again.
find_window() {
  wait_until 5 demo_window || { say "the demo window is gone" >&2; exit 1; }
}
geometry() { find_window; eval "$(xdotool getwindowgeometry --shell "$win")"; }

# `source` at alpha 85 over `target`, as the disabled picture is drawn.
faded() {
  local s="$1" t="$2" i out=""
  for i in 0 2 4; do
    out+=$(printf '%02X' $(( (16#${s:$i:2} * 85 + 16#${t:$i:2} * 170 + 127) / 255 )))
  done
  echo "$out"
}
move() { find_window; xdotool mousemove --window "$win" "$1" "$2"; sleep 0.05; }
click() { find_window; click_window "$1" "$2"; }

start_demo() {
  set_dpi "$1"
  log="$out/ui_demo_events_$1dpi.log"
  export UI_DEMO_LOG="Z:${log//\//\\}"
  rm -f "$log"
  "$runner" "$demo" >"$out/ui_demo_$1dpi.out" 2>&1 &
  app_pid=$!
  wait_until 60 demo_window || { echo "the demo window did not appear at $1 dpi" >&2; exit 1; }
  wait_until 10 grep -q '^ready' "$log" || { echo "the demo did not get ready" >&2; exit 1; }
  sleep 0.3
}
close_demo() {  # x y of the close button's centre
  click "$1" "$2"
  expect_logged "close"
  wait_app_end 10 "the demo did not end" "the demo ended with an error"
  logged "end" || fail "the demo's message loop did not end"
}
screenshot() {
  save_window_picture "$out/$1"
  say "saved $out/$1"
}

normal=2E8B57 over=FF8C00 down=1E5AA0

say "96 dpi on display $DISPLAY"
start_demo 96
expect_logged "ready dpi 96 acp 936 client 526x380"
geometry
[ "$WIDTH" = 526 ] && [ "$HEIGHT" = 380 ] || fail "window is ${WIDTH}x$HEIGHT at 96 dpi"
screenshot ui_demo_96dpi.png

# The quick button at (413, 337), 107 x 34; (421, 354) lies on its face, clear of its words.
quick_x=421 quick_y=354
expect_pixel $quick_x $quick_y $normal "quick button at rest"
move $quick_x $quick_y
expect_pixel $quick_x $quick_y $over "quick button under the pointer"
xdotool mousedown 1
expect_pixel $quick_x $quick_y $down "quick button held down"
# Pressed: the picture moved 2 pixels right, so its left edge column shows the page behind.
pixel_is 413 354 $down 40 && fail "pressed picture did not move right"
move 300 200
expect_pixel $quick_x $quick_y $normal "press dragged out of the button"
xdotool mouseup 1
sleep 0.2
logged "click quick" && fail "a release outside the button clicked it"
click $quick_x $quick_y
expect_logged "click quick"
quick_clicks() { grep -c '^click quick$' "$log" || true; }
# A double click makes one click, not two.
move 300 200
xdotool mousemove --window "$win" $quick_x $quick_y click --repeat 2 --delay 60 1
sleep 0.3
[ "$(quick_clicks)" = 2 ] || fail "a double click gave $(($(quick_clicks) - 1)) clicks"

# The disabled button at (413, 290) shows its normal picture at a third of its alpha, also under
# the pointer, and cannot be clicked.
behind=$(pixel 405 307)
faded_colour=$(faded $normal "$behind")
expect_pixel 421 307 "$faded_colour" "disabled button"
move 421 307
expect_pixel 421 307 "$faded_colour" "disabled button under the pointer"
click 421 307
sleep 0.2

# The check box gates the quick button: cleared, the button is drawn faded and does not click.
click 29 353
expect_logged "agree 0"
expect_pixel $quick_x $quick_y "$(faded $normal "$(pixel 405 $quick_y)")" "gated quick button"
click $quick_x $quick_y
sleep 0.2
[ "$(quick_clicks)" = 2 ] || fail "the disabled quick button clicked"
click 29 353
expect_logged "agree 1"
move 300 200
expect_pixel $quick_x $quick_y $normal "quick button enabled again"

# A label's pointer enter and leave, and its click.
move 60 355
expect_logged "enter link"
move 300 200
expect_logged "leave link"
click 60 355
expect_logged "click link"

# Typing into the edit box.
click 390 104
xdotool key End
xdotool type --delay 20 'X'
expect_logged 'edit C:\Program Files\KestroX'

# Progress: one click makes three steps, which widen the bar to 116 of 387 pixels and write 30%.
click 298 354
expect_logged "progress 30%"
bar=$(pixel $((72 + 100)) 271)
[ "$((16#${bar:2:2}))" -ge 200 ] && [ "$((16#${bar:4:2}))" -le 80 ] \
  || fail "the bar's picture is not drawn at x=100 after three steps (got $bar)"
pixel_is $((72 + 130)) 271 "$(pixel $((72 + 200)) 271)" 12 \
  || fail "the bar is drawn beyond its width after three steps"

# An error escaping a click handler is reported in a message box, and the demo goes on.
click 178 354
expect_logged "fail"
box=""
wait_until 10 find_named '^ui demo$' && box=$win || fail "no error box appeared"
if [ -n "$box" ]; then
  xdotool key Return
  wait_until 5 no_window_named '^ui demo$' || fail "the error box did not close"
fi
wait_until 5 demo_window || fail "the demo window is gone after the error"
say "error box checked"

# A modal window: the demo does not react while it is up; its button ends it with OK (1).
click 100 24
dialog=""
wait_until 10 find_named '^setupkit ui dialog$' && dialog=$win || fail "the modal window did not appear"
click $quick_x $quick_y
sleep 0.3
[ "$(quick_clicks)" = 2 ] || fail "the demo took a click while the modal window was up"
# The window manager raised the (disabled) demo window on that click: bring the dialog back up.
xdotool windowraise "$dialog"
sleep 0.2
xdotool mousemove --window "$dialog" 100 40 mousedown 1 mouseup 1
expect_logged "modal 1"

# The window drag: a press in the top 50 pixels of the background moves the window with the
# pointer; a press lower down does not.
drag 420 20 80 40 1
[ "$moved" = "80,40" ] || fail "a drag at y=20 moved the window by $moved"
drag 420 49 -30 -20 3
[ "$moved" = "-30,-20" ] || fail "a right-button drag at y=49 moved it by $moved"
drag 480 60 50 50 1
[ "$moved" = "0,0" ] || fail "a drag at y=60 moved the window by $moved"
# The message label starts a drag in its own top 50 pixels only.
drag 30 140 10 10 1
[ "$moved" = "10,10" ] || fail "a drag on the label's top moved it by $moved"

logged "click disabled" && fail "the disabled button was clicked"
close_demo 513 12

say "144 dpi"
start_demo 144
expect_logged "ready dpi 144 acp 936 client 789x570"
geometry
[ "$WIDTH" = 789 ] && [ "$HEIGHT" = 570 ] || fail "window is ${WIDTH}x$HEIGHT at 144 dpi"
screenshot ui_demo_144dpi.png
# The quick button grows to (619, 505) 160 x 51; its 107 x 34 picture keeps its size, centred.
expect_pixel $((645 + 8)) $((513 + 17)) $normal "scaled quick button's picture"
pixel_is $((645 - 4)) $((513 + 17)) $normal 40 && fail "the picture was stretched"
close_demo 771 19

end_checks
