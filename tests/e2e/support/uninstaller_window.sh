# uninstaller_window.sh: sourced after x_windows.sh by scripts that drive the windows of the
# uninstaller (unInstall.exe) with xdotool. Defines functions, runs nothing. The caller sets dpi,
# the resolution the uninstaller runs at (96 by default).
#
#   uninstaller_window KIND TITLE   sets win to the uninstaller's KIND window (confirmation,
#                                   progress or finished) of the product whose title matches TITLE,
#                                   told by its size at $dpi; fails while there is none
#   uninstaller_button BUTTON       sets button_x, button_y to the window coordinates at $dpi of
#                                   BUTTON: yes, no or close (its close picture) of the
#                                   confirmation, ok of the finished window
#   click_uninstaller BUTTON        clicks BUTTON in the window win

uninstaller_window() {  # kind title
  local width height
  case "$1" in
    confirmation) width=391 height=202 ;;
    progress) width=429 height=236 ;;
    finished) width=342 height=121 ;;
    *) echo "uninstaller_window: no window $1" >&2; return 2 ;;
  esac
  window_of_size "$(scaled "$width")" "$(scaled "$height")" --name "$2"
}

uninstaller_button() {  # button
  local x y
  case "$1" in
    yes) x=139 y=174 ;;
    no) x=260 y=174 ;;
    close) x=374 y=18 ;;
    ok) x=175 y=99 ;;
    *) echo "uninstaller_button: no button $1" >&2; return 2 ;;
  esac
  button_x=$(scaled "$x") button_y=$(scaled "$y")
}

click_uninstaller() { uninstaller_button "$1" && click_window "$button_x" "$button_y"; }
