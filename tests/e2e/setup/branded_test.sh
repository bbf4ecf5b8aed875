#!/usr/bin/env bash
# branded_test.sh RUNNER PREFIX SETUPKIT STUB UNINSTALL_EXE EXAMPLE OUTDIR
# Builds the rebranded demo (EXAMPLE, examples/branded) with setupkit from the real stub and
# uninstaller and drives it under Wine on a private Xvfb display with xdotool: the window's
# caption is the branding's title, the licence box starts clear and the express button and the
# custom link wait for it, the message page, the browse dialog appends the maker folder
# "Lumen Works", a custom installation by clicks with its files, manifests and installed-apps
# entry, and its removal by clicks. A copy with many files shows the progress page. Screenshots
# of every page and of the uninstaller's windows go to OUTDIR/screenshots (scripts/screenshots.sh
# copies them into docs/screenshots/).
set -euo pipefail
runner="$1" prefix="$2" setupkit="$3" stub="$4" uninstall_exe="$5" example="$6" out="$7"
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/host-tools.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_app.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_windows.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/installer_window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/uninstaller_window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/folder_dialog.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh" branded-e2e
source "$(dirname "${BASH_SOURCE[0]}")/../support/unattended_runs.sh"
convert=$(imagemagick_convert)

if [ ! -x "$setupkit" ]; then
  echo "setupkit is not built at $setupkit (build the native preset first)" >&2
  exit 77
fi
rm -rf "$out"
mkdir -p "$out/screenshots"
shots="$out/screenshots"
drive_c="$prefix/drive_c"
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\LumenWorks.LumenLedger'
chosen="$drive_c/Lumen Target"              # the folder picked in the browse dialog
dest="$chosen/Lumen Works"                  # where the installation must go
default_dest="$drive_c/Program Files/Lumen Ledger"

# --- installers: the example as committed, and a copy with many files ---------------------------
build() {  # description name -> $out/setup-NAME.exe
  "$setupkit" build "$1" -o "$out/setup-$2.exe" --stub "$stub" --uninstaller "$uninstall_exe" \
    >"$out/build-$2.log" 2>&1 || { cat "$out/build-$2.log" >&2; exit 1; }
}
build "$example/product.toml" branded
# Many files, so that the progress page stays up long enough for its screenshot.
big="$out/branded-many-files"
cp -r "$example" "$big"
cp -r "$example/../demo/files" "$big/files"
mkdir -p "$big/files/many"
for i in $(seq 1 4000); do head -c 3000 /dev/urandom >"$big/files/many/f$i.bin"; done
sed -i 's|^payload = .*|payload = "files"|' "$big/product.toml"
build "$big/product.toml" big
say "installers built"

# What an earlier run that failed left goes first.
rm -rf "$chosen" "$default_dest"
"$runner" reg delete "$entry" /reg:32 /f >/dev/null 2>&1 || true
mkdir -p "$chosen"

# --- display ------------------------------------------------------------------------------------
clean_up_at_exit set_dpi 96
start_display
start_window_manager
set_dpi 96

start_setup() {  # name
  LC_ALL=en_US.UTF-8 "$runner" "$out/setup-$1.exe" >"$out/setup-$1.out" 2>&1 &
  app_pid=$!
  wait_until 60 find_setup_window || { fail "no installer window ($1)"; return 1; }
  sleep 0.5
}
wait_end() { wait_app_end 15 "the installer did not end"; }
registered() { "$runner" reg query "$entry" /reg:32 >/dev/null 2>&1; }

# The built-in button colour (resources/artwork/palette.sh) and the example's light band.
button=2E8B57 band=F4EFE4
lamp=F2B134 lamp_x=27 lamp_y=19  # the middle of the logo's lamp, on every page of the example
quick_x=418 quick_y=366 doit_x=217 doit_y=366 back_x=126 back_y=361 start_x=182 start_y=240

# --- the first page: the caption, and the licence box that starts clear -------------------------
say "first page"
start_setup branded
captioned=$(xdotool search --onlyvisible --name '^Lumen Ledger Setup$' 2>/dev/null || true)
grep -qx "$win" <<<"$captioned" || fail "the window's caption is not \"Lumen Ledger Setup\""
expect_pixel $lamp_x $lamp_y $lamp "the vendor's logo on the first page"
pixel_is 20 360 $band || fail "the first page's light band is missing: (20, 360) is $(pixel 20 360)"
screenshot branded_first_unticked
pixel_is $quick_x $quick_y $button && fail "the express button is usable before the licence box is ticked"
click $quick_x $quick_y
click 300 355   # the custom link, disabled while the box is clear
sleep 1
[ -e "$default_dest" ] && fail "the express button installed with the licence box clear"
pixel_is $doit_x $doit_y $button && fail "the custom link opened the custom page with the licence box clear"
click 29 353    # ticks the box
expect_pixel $quick_x $quick_y $button "express button usable once the licence box is ticked"
screenshot branded_first

# --- the custom page, the message page, the browse dialog ---------------------------------------
click 300 355
expect_pixel $doit_x $doit_y $button "custom page's install button"
screenshot branded_custom
expect_pixel $lamp_x $lamp_y $lamp "the vendor's logo on the custom page"
click 390 104
xdotool key End shift+Home BackSpace
xdotool type --delay 30 'C:\'
click $doit_x $doit_y
expect_pixel $back_x $back_y $button "message page's Return button (invalid destination)"
screenshot branded_message
expect_pixel $lamp_x $lamp_y $lamp "the vendor's logo on the message page"
click $back_x $back_y
expect_pixel $quick_x $quick_y $button "Return shows the first page with the licence box ticked"
click 300 355
click 438 104   # the folder button
if wait_until 20 find_browse_dialog; then
  browse_by_keys 'Lumen T' "$shots/branded_browse.png"
  wait_until 10 no_browse_dialog || fail "the browse dialog did not close on Return"
  click $doit_x $doit_y
  expect_pixel $start_x $start_y $button "success page's launch button"
  screenshot branded_success
  expect_pixel $lamp_x $lamp_y $lamp "the vendor's logo on the success page"
else
  fail "the folder button opened no browse dialog"
fi
click 513 12
wait_end

# --- what the installation left -----------------------------------------------------------------
say "installed files"
wait_until 10 test -f "$dest/UninstDir.txt" \
  || fail "the installation did not go into the browsed folder with \\Lumen Works appended"
find "$chosen" -mindepth 1 -maxdepth 1 | grep -qv '/Lumen Works$' && fail "files outside Lumen Works in $chosen"
for f in unInstall.exe unInstall.ini UninstFile.txt UninstDir.txt bin/demo.txt empty.txt; do
  [ -f "$dest/$f" ] || fail "$f was not installed"
done
[ -e "$dest/文档" ] && fail "the excluded folder was installed"
cmp -s "$example/../demo/files/bin/demo.txt" "$dest/bin/demo.txt" || fail "bin/demo.txt differs from the payload's"
if [ -f "$dest/UninstFile.txt" ]; then
  for line in 'C:\Lumen Target\Lumen Works\bin\demo.txt' 'C:\Lumen Target\Lumen Works\empty.txt'; do
    grep -qixF "$line"$'\r' "$dest/UninstFile.txt" || fail "UninstFile.txt lacks $line"
  done
  grep -qi 'Programs\\Lumen Ledger\\Lumen Ledger.lnk' "$dest/UninstFile.txt" \
    || fail "UninstFile.txt lacks the start-menu shortcut"
  grep -qi 'Desktop\\Lumen Works home.url' "$dest/UninstFile.txt" \
    || fail "UninstFile.txt lacks the desktop Internet shortcut"
fi
grep -qiF 'C:\Lumen Target\Lumen Works\bin' "$dest/UninstDir.txt" 2>/dev/null \
  || fail "UninstDir.txt lacks the bin folder"
grep -qF 'Lumen Ledger' "$dest/unInstall.ini" 2>/dev/null || fail "unInstall.ini does not name the product"
registered || fail "no installed-apps entry LumenWorks.LumenLedger"
for f in UninstFile.txt UninstDir.txt; do say "$f:"; sed 's/^/    /' "$dest/$f" 2>/dev/null || true; done

# --- removal by clicks --------------------------------------------------------------------------
say "removal"
# The uninstaller's window in win, cut from the screen.
uninstaller_shot() {  # name
  local shell
  shell=$(xdotool getwindowgeometry --shell "$win" 2>/dev/null) || { fail "no screenshot $1"; return; }
  eval "$shell"
  xwd -root -silent | "$convert" xwd:- -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$shots/$1.png"
}
LC_ALL=en_US.UTF-8 "$runner" 'C:\Lumen Target\Lumen Works\unInstall.exe' >"$out/uninstall.out" 2>&1 &
app_pid=$!
if wait_until 60 uninstaller_window confirmation 'Lumen Ledger'; then
  sleep 0.5
  uninstaller_shot branded_uninstall_confirm
  click_uninstaller yes
  if wait_until 120 uninstaller_window finished 'Lumen Ledger'; then
    sleep 0.5
    uninstaller_shot branded_uninstall_finished
    click_uninstaller ok
  else
    fail "no finished window of Lumen Ledger"
  fi
else
  fail "no confirmation window of Lumen Ledger"
fi
wait_app_end 30 "the uninstaller did not end"
wait_until 60 test ! -e "$dest" || fail "the removal left $dest"
wait_until 30 no_script_folder || fail "the clean-up script's folder is left in the temporary folder"
registered && fail "the installed-apps entry is left after the removal"

# --- the progress page, with many files; removed unattended -------------------------------------
say "progress page"
start_setup big
click 29 353
click $quick_x $quick_y
sleep 0.2
screenshot branded_progress
expect_pixel $lamp_x $lamp_y $lamp "the vendor's logo on the progress page"
pixel_is $start_x $start_y $button && fail "the run was over before the progress page's screenshot"
wait_until 180 test -f "$default_dest/UninstDir.txt" || fail "the express installation did not end"
expect_pixel $start_x $start_y $button "success page after the express installation"
click 513 12
wait_end
"$runner" 'C:\Program Files\Lumen Ledger\unInstall.exe' /S >"$out/uninstall-big.out" 2>&1 \
  || fail "the unattended removal failed"
wait_until 120 test ! -e "$default_dest" || fail "the unattended removal left $default_dest"
wait_until 30 no_script_folder || fail "the unattended removal's clean-up script did not end"
registered && fail "the installed-apps entry is left after the unattended removal"
end_checks
