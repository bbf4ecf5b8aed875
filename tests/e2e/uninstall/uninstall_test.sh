#!/usr/bin/env bash
# uninstall_test.sh RUNNER INSTALL_PRODUCT UNINSTALLER OUTDIR PLANTED_DLL
# Installs a product with the engine, then drives the real unInstall.exe under Wine on a private
# Xvfb display: No, the close picture and Escape remove nothing and write no script; Yes removes
# the listed files, leaves a planted line outside the installation alone, and the clean-up script
# removes the installation directory after the uninstaller ended; a missing manifest gives the
# error box. Each ends with its exit code; unattended runs (/S, /LOG=, /?, a bad switch) too, /S
# shows no window, and its log says what it did. Screenshots of the three windows in three
# languages at 96 and 144 dpi go to OUTDIR.
# A removal leaves the prefix's drive as it was before the installation; DLLs planted beside the
# uninstaller under names that system DLLs load by name are never loaded.
set -euo pipefail
runner="$1" installer="$2" uninstaller="$3" out="$4" planted="$5"
mkdir -p "$out"
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/host-tools.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_app.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_windows.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/uninstaller_window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/prefix_state.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/planted_dlls.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh" uninstall-e2e
convert=$(imagemagick_convert)

clean_up_at_exit set_dpi 96
export LC_ALL=zh_CN.UTF-8
start_display
start_window_manager

# The geometry of the window found last. A window found can be gone a moment later (Wine makes a
# new X window when the window manager takes one over): a lookup that fails is "not yet", and an
# action on a window that is gone fails a check, not the script.
geometry() {
  local shell
  shell=$(xdotool getwindowgeometry --shell "$win" 2>/dev/null) || return 1
  eval "$shell"
}
screenshot() {
  save_window_picture "$out/$1" || { fail "the window went away before its screenshot $1"; return; }
  say "saved $out/$1"
}
# The system's message box sits in the window manager's frame, and a cut from the screen at its
# reported place missed it: its picture is read from the window itself.
window_screenshot() {
  xwd -id "$win" -silent 2>/dev/null | "$convert" xwd:- "$out/$1" \
    || { fail "the window went away before its screenshot $1"; return; }
  say "saved $out/$1"
}
click() {  # button of the uninstaller's window
  click_uninstaller "$1" 2>/dev/null \
    || fail "the window went away before a click at ($button_x, $button_y)"
}
# Keys go through the X server's test extension to the window with the focus, never as events
# sent to one window: the press ends the window, an event sent after it for the release finds
# the window gone (BadWindow), and Wine then holds the key down for the whole desktop and hands
# the next program's window a press of it (an Escape or Return that closes that window at once).
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; }
key() {
  if ! focused; then
    xdotool windowfocus "$win" 2>/dev/null
    wait_until 5 focused || { fail "the window did not take the keyboard before the key $1"; return; }
  fi
  xdotool key "$1"
}

drive_c="$(dirname "$runner")/wineprefix-e2e/drive_c"
temp_dir() { find "$drive_c/users" -maxdepth 2 -name Temp -type d | head -1; }
# The script's folders: in the Windows directory's Temp when the uninstaller runs elevated (as
# under Wine), else in the user's temporary directory.
script_folders() {
  find "$(temp_dir)" "$drive_c/windows/temp" -maxdepth 1 -name 'unInstall-*' 2>/dev/null | wc -l
}

# The ANSI code page comes from the locale: a product of each language is installed and removed
# under the locale of its code page (1252, 936, 950), as on the machines of its users. The
# manifests hold ANSI paths, so installation and removal share the locale.
locales=(en_US.UTF-8 zh_CN.UTF-8 zh_TW.UTF-8)
install() {  # language title files
  rm -rf "$drive_c/KestroE2E"
  # Shortcuts an earlier run left on purpose (a refusal, a missing manifest) go first, so that a
  # removal is judged by what its own installation made.
  find "$drive_c/users" -type d -name KestroE2E -path '*Programs*' -prune -exec rm -rf {} +
  LC_ALL="${locales[$1]}" "$runner" "$installer" 'C:\KestroE2E\Tool' "Z:${uninstaller//\//\\}" "$1" "$2" "KestroE2E" "$3" >/dev/null \
    || { fail "installation failed"; return 1; }
  # A planted line outside the installation directory and the shortcut folders.
  printf 'x' >"$drive_c/e2e-victim.txt"
  printf 'C:\\e2e-victim.txt\r\n' >>"$drive_c/KestroE2E/Tool/UninstFile.txt"
}
start_uninstaller() {  # language
  LC_ALL="${locales[$1]}" "$runner" 'C:\KestroE2E\Tool\unInstall.exe' >/dev/null 2>&1 &
  app_pid=$!
  uninstaller_pid=$app_pid
}
# The exit code of the uninstaller started last, once it has ended, as the shell sees it: its low
# byte (1602 comes back as 66). The unattended runs below read whole codes.
check_exit() {  # code what
  local status=0
  wait "$uninstaller_pid" 2>/dev/null || status=$?
  [ "$status" = $(($1 % 256)) ] || fail "$2: exit status $status, not $1's low byte $(($1 % 256))"
}
# The uninstaller's process ends, and its windows are gone before the next one's are looked for.
wait_ended() {
  wait_app_end 30 "the uninstaller did not end"
  wait_until 10 no_window_named . || fail "the uninstaller's windows stayed after it ended"
}

# One removal in `language` at `dpi`: screenshots of the three windows, then the checks on disk.
# Every path on the prefix's drive C outside Wine's own windows folder, and in its temp folder:
# what a product could leave.
drive_listing() { prefix_files "$(dirname "$drive_c")"; }
removal_run() {  # language dpi title
  local language="$1" title="$3" before
  dpi="$2"
  set_dpi "$dpi"
  rm -f "$drive_c/e2e-victim.txt"
  before=$(drive_listing)
  install "$language" "$title" 3000 || return
  start_uninstaller "$language"
  wait_until 60 uninstaller_window confirmation "$title" \
    || { fail "no confirmation window (language $language, $dpi dpi)"; return; }
  sleep 0.3
  screenshot "confirm_lang${language}_${dpi}dpi.png"
  click yes
  if wait_until 30 uninstaller_window progress "$title"; then
    sleep 0.2
    screenshot "progress_lang${language}_${dpi}dpi.png"
  else
    fail "the progress window was not seen (language $language, $dpi dpi)"
  fi
  wait_until 120 uninstaller_window finished "$title" \
    || { fail "no finished window (language $language, $dpi dpi)"; return; }
  sleep 0.3
  screenshot "finished_lang${language}_${dpi}dpi.png"
  click ok
  wait_ended
  check_exit 0 "removal (language $language, $dpi dpi)"
  wait_until 60 bash -c "[ ! -e '$drive_c/KestroE2E/Tool' ]" \
    || fail "the script did not remove the installation directory (language $language)"
  [ -e "$drive_c/e2e-victim.txt" ] || fail "a line outside the installation was removed"
  [ -z "$(find "$drive_c/users" -path '*KestroE2E*' 2>/dev/null)" ] \
    || fail "shortcuts or the group folder were left: $(find "$drive_c/users" -path '*KestroE2E*')"
  wait_until 15 bash -c "[ \$(find '$(temp_dir)' '$drive_c/windows/temp' -maxdepth 1 \
      -name 'unInstall-*' 2>/dev/null | wc -l) = 0 ]" \
    || fail "the script's folder is left in the temporary directory"
  # A clean machine: the drive as before the installation, but for the planted line's file.
  local left
  left=$(LC_ALL=C comm -13 <(echo "$before") <(drive_listing) | grep -vx "C:/e2e-victim.txt" || true)
  [ -z "$left" ] || fail "left on drive C after the removal (language $language): $left"
}

# Ways of saying no: each leaves everything in place and writes no script. The uninstaller's
# folder holds DLLs that leave a mark when loaded, under names that programs and system DLLs
# load by name: none may load while it starts, shows its window and ends.
refusal() {  # what
  local dll
  dpi=96
  set_dpi 96
  install 0 "Refuse" 3 || return
  plant_dlls "$planted" "$drive_c/KestroE2E/Tool"
  start_uninstaller 0
  wait_until 60 uninstaller_window confirmation Refuse || { fail "no confirmation window ($1)"; return; }
  sleep 0.3
  case "$1" in
    no | close) click "$1" ;;
    escape) key Escape ;;
  esac
  wait_ended
  check_exit 1602 "$1"
  [ -e "$drive_c/KestroE2E/Tool/bin/tool.exe" ] && [ -e "$drive_c/KestroE2E/Tool/UninstFile.txt" ] \
    || fail "$1 removed files"
  [ "$(script_folders)" = 0 ] || fail "$1 wrote a script"
  for dll in $(loaded_planted_dlls "$drive_c/KestroE2E/Tool"); do
    fail "the uninstaller loaded $dll planted beside it ($1)"
  done
}

for way in no close escape; do refusal "$way"; done
say "refusals checked"

# A missing manifest: the error box in Simplified Chinese, nothing removed.
install 1 "Missing" 3
rm "$drive_c/KestroE2E/Tool/UninstDir.txt"
start_uninstaller 1
wait_until 60 uninstaller_window confirmation Missing || fail "no confirmation window (missing manifest)"
click yes
if wait_until 30 find_named '错误'; then
  sleep 0.3
  window_screenshot "error_missing_manifest_96dpi.png"
  key Return
else
  fail "no error box for a missing manifest"
fi
wait_ended
check_exit 1605 "missing manifest"
[ -e "$drive_c/KestroE2E/Tool/bin/tool.exe" ] || fail "a missing manifest removed files"
say "missing manifest checked"

# Unattended runs. A batch file run by the command processor starts the uninstaller, waits for it
# and reads its whole exit code, as deployment tools do (a shell sees only the code's low byte).
start_unattended() {  # language switches...
  local language="$1"
  shift
  printf '@"C:\\KestroE2E\\Tool\\unInstall.exe" %s\r\n@echo exit=%%ERRORLEVEL%%\r\n' "$*" \
    >"$drive_c/e2e-exit.bat"
  LC_ALL="${locales[$language]}" "$runner" cmd /c 'C:\e2e-exit.bat' >"$out/exit.txt" 2>/dev/null &
  app_pid=$!
}
finish_unattended() {  # what: sets code
  wait_app_end 120 "the uninstaller did not end ($1)"
  code=$(tr -d '\r' <"$out/exit.txt" | sed -n 's/^exit=//p')
  rm -f "$drive_c/e2e-exit.bat" "$out/exit.txt"
}
# A run with /S: fails when a window shows while it runs.
silent_run() {  # expected what language switches...
  local expected="$1" what="$2" shown
  shift 2
  start_unattended "$@"
  until app_ended; do
    if ! no_window_named .; then
      shown=$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | head -3)
      fail "a window showed ($what): $shown"
      break
    fi
    sleep 0.05
  done
  finish_unattended "$what"
  [ "$code" = "$expected" ] || fail "$what: exit code '$code', not $expected"
}
# A run without /S that shows a message box with the product's title, closed with Return.
boxed_run() {  # expected what switches...
  local expected="$1" what="$2"
  shift 2
  start_unattended 0 "$@"
  if wait_until 60 find_named Unattended; then
    sleep 0.3
    key Return
  else
    fail "no box ($what)"
  fi
  finish_unattended "$what"
  [ "$code" = "$expected" ] || fail "$what: exit code '$code', not $expected"
}
log_has() {  # file line-regex what
  tr -d '\r' <"$1" | grep -q -- "$2" || fail "$3: no line matching '$2' in the log: $(cat "$1")"
}
time_stamp='^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9][0-9][0-9] '

# A silent removal under code page 936, with its log: the listed files go without a window, the
# planted line outside stays, the script removes the installation directory.
rm -f "$drive_c/e2e-victim.txt"
install 1 "Silent" 30
silent_log="$drive_c/e2e-silent.log"
silent_run 0 "silent removal" 1 /S '/LOG=C:\e2e-silent.log'
[ ! -e "$drive_c/KestroE2E/Tool/bin/tool.exe" ] || fail "the silent removal left the listed files"
[ -e "$drive_c/e2e-victim.txt" ] || fail "the silent removal removed a line outside"
wait_until 60 bash -c "[ ! -e '$drive_c/KestroE2E/Tool' ]" \
  || fail "the script did not remove the installation directory after the silent removal"
[ -z "$(find "$drive_c/users" -path '*KestroE2E*' 2>/dev/null)" ] \
  || fail "the silent removal left shortcuts: $(find "$drive_c/users" -path '*KestroE2E*')"
if [ -f "$silent_log" ]; then
  iconv -f UTF-8 -t UTF-8 "$silent_log" >/dev/null || fail "the log is no UTF-8"
  # Each a regular expression: a backslash of a path is "\\" in it.
  tool_dir='C:\\KestroE2E\\Tool\\'
  for line in \
    'unInstall\.exe [0-9.]* started; command line "/S /LOG=C:\\e2e-silent\.log"; ANSI code page 936; language 1; elevated: \(yes\|no\)' \
    "installation directory: $tool_dir\$" \
    "deleted file ${tool_dir}bin\\\\tool\\.exe\$" \
    'passed over file C:\\e2e-victim\.txt: not inside' \
    'wrote clean-up script ' \
    'started clean-up script'; do
    log_has "$silent_log" "$time_stamp$line" "silent removal"
  done
  tail -1 "$silent_log" | tr -d '\r' | grep -q "${time_stamp}exit code 0: success\$" \
    || fail "the log's last line is not the exit code's: $(tail -1 "$silent_log")"
else
  fail "the silent removal wrote no log"
fi
rm -f "$drive_c/e2e-victim.txt" "$silent_log"

# The other endings of an unattended run, the installation left in place by each.
install 0 "Unattended" 3
rm -f "$drive_c/e2e-victim.txt"
mv "$drive_c/KestroE2E/Tool/UninstDir.txt" "$out/UninstDir.txt"
silent_run 1605 "silent run without a manifest" 0 /S '/LOG=C:\e2e-missing.log'
log_has "$drive_c/e2e-missing.log" 'exit code 1605: no installation beside the uninstaller' \
  "silent run without a manifest"
rm -f "$drive_c/e2e-missing.log"
mv "$out/UninstDir.txt" "$drive_c/KestroE2E/Tool/UninstDir.txt"
silent_run 1639 "an unknown switch with /S" 0 /S /X
silent_run 1639 "a log that cannot be created, with /S" 0 /S '/LOG=C:\e2e-no-folder\u.log'
silent_run 0 "the switch list with /S" 0 /S '/?'
# Without /S, a bad switch and /? show their boxes.
boxed_run 1639 "an unknown switch" /X
boxed_run 0 "the switch list" '/?'
[ -e "$drive_c/KestroE2E/Tool/bin/tool.exe" ] && [ -e "$drive_c/KestroE2E/Tool/UninstFile.txt" ] \
  || fail "an unattended run that ended early removed files"
# /S without a log removes it.
silent_run 0 "silent removal without a log" 0 /S
wait_until 60 bash -c "[ ! -e '$drive_c/KestroE2E/Tool' ]" \
  || fail "the silent removal without a log left the installation directory"
say "unattended runs checked"

for dpi in 96 144; do
  removal_run 0 "$dpi" "KestroE2E"
  removal_run 1 "$dpi" "KestroE2E"
  removal_run 2 "$dpi" "KestroE2E"
done
rm -f "$drive_c/e2e-victim.txt"

end_checks
