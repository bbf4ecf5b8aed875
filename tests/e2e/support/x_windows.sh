# x_windows.sh: sourced after x_session.sh by scripts that find windows on the private display
# with xdotool and read their pixels. Defines functions, runs nothing.
#
# The caller sets convert (ImageMagick's convert, from imagemagick_convert) and dpi (96 by
# default), and defines geometry, which sets X, Y, WIDTH, HEIGHT of the window the script works on
# (looking it up again as that window needs) and fails when it is gone; expect_pixel also needs
# fail MESSAGE.
#
#   find_named PATTERN           sets win to a visible window whose name matches PATTERN; fails
#                                when there is none
#   no_window_named PATTERN      succeeds while no visible window's name matches PATTERN
#   window_of_size WIDTH HEIGHT SEARCH...
#                                sets win to a visible window that `xdotool search SEARCH...`
#                                finds with that size (X, Y, WIDTH, HEIGHT to its geometry); fails
#                                when there is none
#   scaled N                     design length N (at 96 dpi) at $dpi
#   pixel X Y                    the colour RRGGBB at window coordinates X, Y
#   close_to RRGGBB RRGGBB [TOLERANCE]
#                                whether the colours differ by at most TOLERANCE (10) a channel
#   pixel_is X Y RRGGBB [TOLERANCE]
#                                pixel X Y close to RRGGBB, by $pixel_tolerance (10) by default
#   expect_pixel X Y RRGGBB WHAT waits up to $expect_pixel_seconds (4) for pixel_is; fails with
#                                WHAT and the colour seen when it does not come
#   save_window_picture FILE     saves the window's part of the screen as FILE
#   click_window X Y             a left click at coordinates X, Y of the window win
#   drag X Y DX DY [BUTTON]      presses BUTTON (1) at window coordinates X, Y, moves the pointer
#                                by DX, DY in four steps and releases; sets moved to "DX,DY" the
#                                window moved by

dpi=${dpi:-96}
pixel_tolerance=${pixel_tolerance:-10}
expect_pixel_seconds=${expect_pixel_seconds:-4}

find_named() {
  win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
  [ -n "$win" ]
}
no_window_named() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

window_of_size() {  # width height search...
  local width="$1" height="$2" w shell
  shift 2
  win=""
  for w in $(xdotool search --onlyvisible "$@" 2>/dev/null); do
    # A window found can be gone a moment later.
    shell=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || continue
    eval "$shell"
    if [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ]; then win=$w; return 0; fi
  done
  return 1
}

scaled() { echo $(($1 * dpi / 96)); }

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
pixel_is() { close_to "$(pixel "$1" "$2")" "$3" "${4:-$pixel_tolerance}"; }
expect_pixel() {  # x y colour what
  wait_until "$expect_pixel_seconds" pixel_is "$1" "$2" "$3" \
    || fail "$4: pixel ($1, $2) is $(pixel "$1" "$2"), not $3"
}

save_window_picture() {  # file
  geometry || return 1
  xwd -root -silent | "$convert" xwd:- -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$1"
}

click_window() { xdotool mousemove --window "$win" "$1" "$2" mousedown 1 mouseup 1; }

drag() {  # x y dx dy [button]
  local button="${5:-1}" x0 y0 sx sy i
  geometry
  x0=$X y0=$Y sx=$((X + $1)) sy=$((Y + $2))
  xdotool mousemove "$sx" "$sy" mousedown "$button"
  sleep 0.1
  for i in 1 2 3 4; do xdotool mousemove $((sx + $3 * i / 4)) $((sy + $4 * i / 4)); sleep 0.05; done
  xdotool mouseup "$button"
  sleep 0.3
  geometry
  moved="$((X - x0)),$((Y - y0))"
}
