# folder_dialog.sh: sourced after x_windows.sh and installer_window.sh by the window tests that
# pick a folder in the installer's browse dialog. Defines functions, runs nothing. The caller sets
# convert and win (the installer window).
#
#   find_browse_dialog         sets dialog to Wine's browse-for-folder dialog: a window of the
#                              program other than the installer window; fails while there is none
#   no_browse_dialog           succeeds once it is gone
#   browse_by_keys NAME SHOT   in the open dialog, goes by keys through the folder tree as a user
#                              would (Desktop, My Computer, its first drive C:, then the folder
#                              whose name begins with NAME), saves the dialog as SHOT (a PNG)
#                              and presses Return

find_browse_dialog() {
  local w
  dialog=""
  for w in $(xdotool search --onlyvisible --classname '^setup' 2>/dev/null); do
    [ "$w" = "$win" ] && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" -gt 200 ] && [ "$HEIGHT" -gt 200 ]; then dialog=$w; return 0; fi
  done
  return 1
}
no_browse_dialog() { ! find_browse_dialog; }

browse_by_keys() {  # name shot
  xdotool mousemove --window "$dialog" 150 240 click 1
  sleep 0.3
  xdotool key Home
  xdotool type --delay 60 'My'
  for _ in 1 2 3; do xdotool key Right; sleep 0.7; done
  xdotool type --delay 60 "$1"
  sleep 0.5
  xwd -id "$dialog" -frame -silent | "$convert" xwd:- "$2"
  xdotool key Return
}
