#!/usr/bin/env bash
# update_test.sh RUNNER PREFIX SETUPKIT STUB UNINSTALL_EXE EXIT_CODE_OF PRODUCT OUTDIR
# Updates over an installed version under Wine. Version 1 of a registered product is installed
# with /S, then version 2 over it with /S and no /D=: it finds version 1 by the product's
# installed-apps entry, runs its uninstaller and installs into its folder. Version 1 goes back on
# silently, and version 2 over it by clicks: the question in a Yes/No box (a screenshot of the
# screen, OUTDIR/screenshots/replace_question_en.png), answered No (nothing changes), then Yes.
# After each update the files of version 1 that version 2 lacks are gone, the entry shows version
# 2, and the list holds one entry of the product. An installed uninstaller that fails ends the run
# with 1638 and nothing installed. Last, drive C and the registry are as before, but for this
# test's own folder.
set -euo pipefail
runner="$1" prefix="$2" setupkit="$3" stub="$4" uninstall_exe="$5" exit_code_of="$6"
product="$7" out="$8"
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/host-tools.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_app.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_windows.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/installer_window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/prefix_state.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh" update-e2e
source "$(dirname "${BASH_SOURCE[0]}")/../support/unattended_runs.sh"
convert=$(imagemagick_convert)
exit_code_program='C:\e2e-update\exit_code_of.exe'
dpi=96

rm -rf "$out"
mkdir -p "$out/screenshots"
shots="$out/screenshots"
drive_c="$prefix/drive_c"
work="$drive_c/e2e-update"   # C:\e2e-update: installers, exit_code_of, logs
root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
key="$root\\Kestro.UpdateTool"
dest="$drive_c/Program Files/Kestro Update"
# What an earlier run that failed left goes first.
rm -rf "$work" "$dest"
"$runner" reg delete "$key" /reg:32 /f >/dev/null 2>&1 || true
mkdir -p "$work"

# --- installers: version 1 has old/only-v1.txt, version 2 new-v2.txt; both shared.txt ----------
make_version() {  # version files-of-this-version-only...
  local version="$1" src="$out/product-$1" f
  shift
  rm -rf "$src"
  mkdir -p "$src/files"
  cp "$product/licence.txt" "$src/"
  printf 'shared.txt of version %s\r\n' "$version" >"$src/files/shared.txt"
  for f in "$@"; do
    mkdir -p "$(dirname "$src/files/$f")"
    printf '%s of version %s\r\n' "$f" "$version" >"$src/files/$f"
  done
  cat >"$src/product.toml" <<TOML
title = "Kestro Update"
launch = "shared.txt"
language = "en"
code_page = 1252
default_dir = 'C:\Program Files\Kestro Update'
start_menu_shortcuts = false
desktop_shortcuts = false
licence = "licence.txt"
payload = "files"

[registration]
id = "Kestro.UpdateTool"
name = "Kestro Update Tool"
version = "$version"
publisher = "Kestro Test Publisher"
TOML
  "$setupkit" build "$src/product.toml" -o "$work/setup-v$version.exe" --stub "$stub" \
    --uninstaller "$uninstall_exe" >"$out/build-$version.log" 2>&1 \
    || { cat "$out/build-$version.log" >&2; exit 1; }
}
make_version 1 old/only-v1.txt
make_version 2 new-v2.txt
cp "$exit_code_of" "$work/exit_code_of.exe"
say "installers built"

# The product's entries in the installed-apps list (32-bit view), as "name version" lines.
entries() {
  "$runner" reg query "$root" /reg:32 /s 2>/dev/null | tr -d '\r' \
    | awk '/^HKEY/ {k = $0} /DisplayName +REG_SZ +Kestro Update Tool$/ {print k}'
}
expect_version() {  # version what: the files and the single entry of that version
  local version="$1" what="$2" listed
  [ "$(tr -d '\r' <"$dest/shared.txt" 2>/dev/null)" = "shared.txt of version $version" ] \
    || fail "$what: shared.txt is not that of version $version"
  if [ "$version" = 2 ]; then
    [ -f "$dest/new-v2.txt" ] || fail "$what: new-v2.txt was not installed"
    [ -e "$dest/old" ] && fail "$what: version 1's old/only-v1.txt (or its folder) is left"
  else
    [ -f "$dest/old/only-v1.txt" ] || fail "$what: old/only-v1.txt was not installed"
    [ -e "$dest/new-v2.txt" ] && fail "$what: version 2's new-v2.txt is left"
  fi
  "$runner" reg query "$key" /reg:32 /v DisplayVersion 2>/dev/null | tr -d '\r' \
    | grep -qE "DisplayVersion +REG_SZ +$version\$" || fail "$what: the entry does not show version $version"
  listed=$(entries | wc -l)
  [ "$listed" = 1 ] || fail "$what: $listed entries of the product in the list, expected 1"
  grep -qF 'C:\Program Files\Kestro Update\shared.txt' "$dest/UninstFile.txt" 2>/dev/null \
    || fail "$what: UninstFile.txt does not list shared.txt"
  wait_until 30 no_script_folder || fail "$what: the clean-up script of the removal did not end"
}

clean_up_at_exit set_dpi 96
start_display
start_window_manager
set_dpi 96
prefix_state "$runner" "$prefix" "$out/before"

# --- silent: version 2 over version 1 ------------------------------------------------------------
expect_code 0 'C:\e2e-update\setup-v1.exe /S' "version 1, silent"
expect_version 1 "version 1"
expect_code 0 'C:\e2e-update\setup-v2.exe /S /LOG=C:\e2e-update\update.log' "version 2 over version 1, silent"
expect_version 2 "silent update"
for line in 'installed version: 1 in C:\Program Files\Kestro Update' \
  'removing the installed version: "C:\Program Files\Kestro Update\unInstall.exe" /S' \
  'installed version removed: C:\Program Files\Kestro Update' \
  'destination: C:\Program Files\Kestro Update: accepted' 'exit code 0: success'; do
  log_has "$work/update.log" "$line"
done

# --- by clicks: version 2 over version 1, the question answered No, then Yes ---------------------
expect_code 0 'C:\e2e-update\setup-v1.exe /S' "version 1 over version 2, silent"
expect_version 1 "back to version 1"
button=2E8B57
quick_x=418 quick_y=366 start_x=182 start_y=240
# The message box: the program's other visible window.
find_box() {
  local w main
  find_setup_window || return 1
  main=$win
  for w in $(xdotool search --onlyvisible --classname '^setup' 2>/dev/null); do
    if [ "$w" != "$main" ]; then box=$w; return 0; fi
  done
  return 1
}
no_box() { ! find_box; }
answer() {  # key
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
  xdotool key "$1"
}
"$runner" 'C:\e2e-update\exit_code_of.exe' 'C:\e2e-update\setup-v2.exe' >"$out/clicks.code" 2>&1 &
app_pid=$!
if wait_until 60 find_setup_window; then
  sleep 0.5
  click $quick_x $quick_y
  if wait_until 15 find_box; then
    xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
    sleep 3
    xwd -root -silent | "$convert" xwd:- "$shots/replace_question_en.png"  # the whole screen
    answer n
    wait_until 10 no_box || fail "the No answer did not close the question"
    sleep 1
    expect_version 1 "after No"
    xdotool mousemove 0 0   # off the button, whose hover picture is lighter
    expect_pixel $quick_x $quick_y $button "the first page again after No"
    click $quick_x $quick_y
    if wait_until 15 find_box; then
      answer Return
      expect_pixel_seconds=60 expect_pixel $start_x $start_y $button "success page after Yes"
    else
      fail "no question on the second click"
    fi
  else
    fail "no question before replacing version 1"
  fi
  click 513 12
else
  fail "no installer window for the update by clicks"
fi
wait_app_end 30 "the installer did not end after its window closed"
code=$(tr -d '\r' <"$out/clicks.code")
say "version 2 over version 1, by clicks: exit code $code"
[ "$code" = 0 ] || fail "update by clicks: exit code $code, expected 0"
expect_version 2 "update by clicks"

# --- a removal that fails: 1638, nothing installed ----------------------------------------------
# Without its manifests the installed uninstaller finds nothing to remove and ends with 1605.
rm -f "$dest/UninstFile.txt" "$dest/UninstDir.txt"
expect_code 1638 'C:\e2e-update\setup-v1.exe /S /LOG=C:\e2e-update\failed.log' "the installed uninstaller fails"
log_has "$work/failed.log" 'its uninstaller ended with code 1605'
log_has "$work/failed.log" 'exit code 1638: '
[ -e "$dest/old" ] && fail "the failed update installed version 1's files"
[ "$(tr -d '\r' <"$dest/shared.txt" 2>/dev/null)" = "shared.txt of version 2" ] \
  || fail "the failed update changed version 2's shared.txt"
"$runner" reg query "$key" /reg:32 /v DisplayVersion 2>/dev/null | tr -d '\r' \
  | grep -qE 'DisplayVersion +REG_SZ +2$' || fail "the failed update changed the entry"
"$runner" reg delete "$key" /reg:32 /f >/dev/null 2>&1 || fail "no entry to delete after the failed update"

# --- the clean machine ---------------------------------------------------------------------------
rm -rf "$dest"
prefix_state "$runner" "$prefix" "$out/after"
prefix_changes "$out/before" "$out/after" >"$out/changes.txt"
# The monitor's device entries, which Wine registers again for a new desktop, are no change of
# the programs'.
monitor='CurrentControlSet\\(Enum\\DISPLAY\\|Control\\Class\\\{4D36E96E-)'
unexplained=$(grep -Ev "^\+ C:/e2e-update(/|$)|^[-+] \[HKEY_LOCAL_MACHINE\\\\System\\\\$monitor" \
  "$out/changes.txt" || true)
[ -z "$unexplained" ] || fail "the updates changed the prefix:"$'\n'"$unexplained"
end_checks
