# installer_window.sh: sourced after x_session.sh by scripts that drive the installer window
# (setup.exe) on a private display with xdotool. Defines functions, runs nothing.
#
# The caller sets: convert (ImageMagick's convert, from imagemagick_convert), shots (the folder
# screenshots go to), dpi (the resolution the installer runs at, 96 by default), and a function
# fail MESSAGE that records a failure.
#
#   find_setup_window      sets win to the installer window (the visible window of the program's
#                          class with the window's size at $dpi); fails while there is none
#   window                 waits up to 10 s for it; fails with a message when it is gone
#   geometry               sets X, Y, WIDTH, HEIGHT of the window
#   pixel X Y              the colour RRGGBB at window coordinates X, Y
#   pixel_is X Y RRGGBB [TOLERANCE]
#   s N                    design coordinate N (96 dpi) at $dpi
#   click X Y              clicks design coordinates X, Y in the window
#   screenshot NAME        saves the window as $shots/NAME.png, the pointer moved off it

dpi=${dpi:-96}

find_setup_window() {
  local w want_w=$((dpi * 526 / 96)) want_h=$((dpi * 380 / 96))
  win=""
  # Its message boxes share the class: the size tells the window.
  for w in $(xdotool search --onlyvisible --classname '^setup' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "$want_w" ] && [ "$HEIGHT" = "$want_h" ]; then win=$w; return 0; fi
  done
  return 1
}
window() { wait_until 10 find_setup_window || { fail "the installer window is gone"; return 1; }; }
geometry() { window && eval "$(xdotool getwindowgeometry --shell "$win")"; }
pixel() {
  geometry
  xwd -root -silent | "$convert" xwd:- -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- \
    | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | tr a-f A-F
}
close_to() {
  local a="$1" b="$2" tolerance="${3:-10}" i
  for i in 0 2 4; do
    local d=$(( 16#${a:$i:2} - 16#${b:$i:2} ))
    [ "${d#-}" -le "$tolerance" ] || return 1
  done
}
pixel_is() { close_to "$(pixel "$1" "$2")" "$3" "${4:-10}"; }
s() { echo $(( $1 * dpi / 96 )); }
click() { window && xdotool mousemove --window "$win" "$(s "$1")" "$(s "$2")" mousedown 1 mouseup 1; sleep 0.3; }
screenshot() {
  geometry
  # The pointer off the window, so that no button shows its hover picture.
  xdotool mousemove $((X + WIDTH + 40)) $((Y + HEIGHT + 40))
  sleep 0.3
  xwd -root -silent | "$convert" xwd:- -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$shots/$1.png"
}
