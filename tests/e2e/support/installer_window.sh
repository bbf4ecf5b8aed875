# installer_window.sh: sourced after x_session.sh and x_windows.sh by scripts that drive the
# installer window (setup.exe) on a private display with xdotool. Defines functions, runs nothing.
#
# The caller sets what x_windows.sh needs (convert, dpi: the resolution the installer runs at),
# shots (the folder screenshots go to), and defines fail MESSAGE that records a failure. The
# window's geometry, pixels and drags come from x_windows.sh.
#
#   find_setup_window      sets win to the installer window (the visible window of the program's
#                          class with the window's size at $dpi); fails while there is none
#   window                 waits up to 10 s for it; fails with a message when it is gone
#   geometry               sets X, Y, WIDTH, HEIGHT of the window
#   click X Y              clicks design coordinates X, Y in the window
#   screenshot NAME        saves the window as $shots/NAME.png, the pointer moved off it

# Its message boxes share the class: the size tells the window.
find_setup_window() { window_of_size "$(scaled 526)" "$(scaled 380)" --classname '^setup'; }
window() { wait_until 10 find_setup_window || { fail "the installer window is gone"; return 1; }; }
geometry() { window && eval "$(xdotool getwindowgeometry --shell "$win")"; }
click() { window && click_window "$(scaled "$1")" "$(scaled "$2")"; sleep 0.3; }
screenshot() {
  geometry
  # The pointer off the window, so that no button shows its hover picture.
  xdotool mousemove $((X + WIDTH + 40)) $((Y + HEIGHT + 40))
  sleep 0.3
  save_window_picture "$shots/$1.png"
}
