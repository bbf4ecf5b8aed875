# wine_app.sh: sourced after x_session.sh by scripts that run Windows programs under Wine on the
# private display, one program under test at a time. Defines functions, runs nothing.
#
# The caller sets runner (the command that runs a Windows program in its prefix: a program, or
# the name of a function) and app_pid when it starts the program under test in the background,
# and defines fail MESSAGE for wait_app_end.
#
#   set_dpi DPI                  sets the prefix's screen resolution (LogPixels) for the programs
#                                started after it
#   app_ended                    succeeds once the program in app_pid has ended (or there is none)
#   wait_app_end SECONDS MESSAGE [FAILED]
#                                waits up to SECONDS for it to end; when it runs on, fails MESSAGE
#                                and kills it. With FAILED, also fails FAILED when it ended with a
#                                status other than 0. Clears app_pid.
#   clean_up_at_exit [STEP...]   at the script's exit: the program in app_pid is killed, the
#                                command STEP runs (resetting the resolution, stopping the Wine
#                                server), and the display ends

app_pid=""
wine_app_exit_step=()

set_dpi() {
  "$runner" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

wait_app_end() {  # seconds message [failed]
  local pid="$app_pid"
  if ! wait_until "$1" app_ended; then
    fail "$2"
    kill "$pid" 2>/dev/null || true
  fi
  app_pid=""
  if [ $# -ge 3 ]; then wait "$pid" || fail "$3"; fi
}

clean_up_at_exit() {  # [step...]
  wine_app_exit_step=("$@")
  trap wine_app_exit EXIT
}

wine_app_exit() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ ${#wine_app_exit_step[@]} -gt 0 ]; then "${wine_app_exit_step[@]}" || true; fi
  stop_display
}
