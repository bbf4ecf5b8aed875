#!/usr/bin/env bash
# setup_test.sh RUNNER PREFIX SETUPKIT STUB UNINSTALLER PROBE PRODUCT OUTDIR PLANTED_DLL
# Builds installers with setupkit from the real stub and drives them under Wine on a private Xvfb
# display with xdotool: the licence gate in each language, the licence link, the custom page, the
# message page for an invalid and for a not-empty destination, an express installation to the
# success page with its files and manifests on disk, and the launch button. Screenshots of every
# page go to OUTDIR/screenshots. DLLs that leave a mark when loaded lie beside the installers
# under names that programs and system DLLs load by name: none may load.
set -euo pipefail
runner="$1" prefix="$2" setupkit="$3" stub="$4" uninstaller="$5" probe="$6" product="$7" out="$8"
planted="$9"
source "$(dirname "${BASH_SOURCE[0]}")/../../../cmake/host-tools.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/installer_window.sh"
convert=$(imagemagick_convert)
failures=0
say() { printf '[setup-e2e] %s\n' "$*"; }
fail() { printf '[setup-e2e] FAIL: %s\n' "$*"; failures=$((failures + 1)); }

if [ ! -x "$setupkit" ]; then
  echo "setupkit is not built at $setupkit (build the native preset first)" >&2
  exit 77
fi
rm -rf "$out"
mkdir -p "$out/screenshots"
shots="$out/screenshots"

# --- installers -------------------------------------------------------------------------------
# One installer per language from the same payload; the launch target records that it ran.
sign=()
make_installer() {  # language code_page default_dir -> $out/setup-LANG.exe
  local lang="$1" cp="$2" dir="$3" src="$out/product-$1"
  rm -rf "$src"
  cp -r "$product" "$src"
  mkdir -p "$src/files/bin"
  cp "$probe" "$src/files/bin/probe.exe"
  cat >"$src/product.toml" <<TOML
title = "Kestro Demo"
launch = "bin/probe.exe"
language = "$lang"
code_page = $cp
default_dir = '$dir'
group = "Kestro Demo"
start_menu_shortcuts = true
desktop_shortcuts = true
required_space = 41943040
licence = "licence.txt"
payload = "files"

[[shortcuts]]
target = "bin/probe.exe"
TOML
  "$setupkit" build "$src/product.toml" -o "$out/setup-$lang.exe" --stub "$stub" \
    --uninstaller "$uninstaller" "${sign[@]}" >"$out/build-$lang.log" 2>&1 \
    || { cat "$out/build-$lang.log" >&2; exit 1; }
}
make_installer en 1252 'C:\Program Files\Kestro Demo'
make_installer zh-CN 936 'C:\Program Files\Kestro Demo CN'
make_installer zh-TW 950 'C:\Program Files\Kestro Demo TW'
# Many files, so that the run lasts long enough to be closed while it writes.
product_small="$product"
product="$out/product-many-files"
rm -rf "$product"
cp -r "$product_small" "$product"
mkdir -p "$product/files/many"
for i in $(seq 1 4000); do head -c 3000 /dev/urandom >"$product/files/many/f$i.bin"; done
make_installer zh-CN 936 'C:\Program Files\Kestro Demo CN'
mv "$out/setup-zh-CN.exe" "$out/setup-big.exe"
product="$product_small"
# The installer of the express installation is signed with a throw-away certificate: a signed
# installer and the signed uninstaller it carries still install and run.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$out/key.pem" -out "$out/cert.pem" -days 2 \
  -subj "/CN=Kestro Test Signing" >/dev/null 2>&1
sign=(--sign "$out/cert.pem" --key "$out/key.pem")
make_installer zh-CN 936 'C:\Program Files\Kestro Demo CN'
sign=()
osslsigncode verify -CAfile "$out/cert.pem" -in "$out/setup-zh-CN.exe" >/dev/null 2>&1 \
  || fail "the signed installer does not verify"
say "installers built"
planted_names=(version dwmapi uxtheme cryptbase propsys profapi userenv winmm)
for name in "${planted_names[@]}"; do cp "$planted" "$out/$name.dll"; done

# --- display ----------------------------------------------------------------------------------
app_pid=""
set_dpi() { "$runner" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  set_dpi 96 || true
  stop_display
}
trap cleanup EXIT
start_display
start_window_manager

expect_pixel() { wait_until 4 pixel_is "$1" "$2" "$3" || fail "$4: pixel ($1, $2) is $(pixel "$1" "$2"), not $3"; }
drive_c="$prefix/drive_c"

start_setup() {  # language locale dpi
  dpi="$3" lang="$1"
  set_dpi "$dpi"
  LC_ALL="$2" "$runner" "$out/setup-$lang.exe" >"$out/setup-$lang-$dpi.out" 2>&1 &
  app_pid=$!
  wait_until 60 find_setup_window || { fail "no installer window ($lang, $dpi dpi)"; return 1; }
  sleep 0.5
}
wait_end() {  # [seconds]
  wait_until "${1:-15}" bash -c "! kill -0 $app_pid 2>/dev/null" || { fail "the installer did not end"; kill "$app_pid" 2>/dev/null || true; }
  app_pid=""
}

# Colours of the artwork (resources/artwork/palette.sh) at points the tests look at.
button=2E8B57 band=E8EEF6
# Points on the lower half of a button face, clear of its words.
quick_x=418 quick_y=366 doit_x=217 doit_y=366 back_x=126 back_y=361 start_x=182 start_y=240

# --- zh-CN at 96 dpi: licence gate, licence link, custom page, message pages -------------------
say "Simplified Chinese, 96 dpi"
start_setup zh-CN zh_CN.UTF-8 96
screenshot first_zh-CN_96dpi
expect_pixel $quick_x $quick_y $button "quick button shown"
click 29 353   # clears the licence box
expect_pixel $quick_x $quick_y $band "quick button hidden while the licence box is clear"
click 300 355  # lbSelf is disabled: the custom page must not come up
expect_pixel $quick_x $quick_y $band "first page still up after a click on the disabled link"
screenshot first_zh-CN_96dpi_unticked
click 29 353
expect_pixel $quick_x $quick_y $button "quick button back once the box is ticked"

# The licence text lies in a folder of its own under the temporary directory.
readme=$(find "$drive_c/users" -path '*/Temp/setup-licence-*/Readme.txt' -newer "$out/setup-zh-CN.exe" | head -1)
if [ -z "$readme" ]; then fail "no Readme.txt in a private folder under the temporary directory"
else
  printf 'Kestro Demo licence\r\n\r\nThis is the licence text of the window test.\r\n' | cmp -s - "$readme" \
    || fail "Readme.txt does not hold the licence text"
fi
# Windows maps .txt to txtfile (notepad); a fresh Wine prefix lacks the mapping.
"$runner" reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1
click 60 362   # the licence link opens it with the program for text files
if wait_until 20 bash -c 'xdotool search --onlyvisible --name Readme >/dev/null 2>&1'; then
  viewer=$(xdotool search --onlyvisible --name Readme | head -1)
  xdotool windowclose "$viewer" 2>/dev/null || xdotool key --window "$viewer" alt+F4
else
  fail "the licence link opened no window showing Readme.txt"
fi

click 300 355
expect_pixel $doit_x $doit_y $button "custom page's install button"
screenshot custom_zh-CN_96dpi
# An invalid destination: the message page.
click 390 104
xdotool key End shift+Home BackSpace
xdotool type --delay 30 'C:\'
click $doit_x $doit_y
expect_pixel $back_x $back_y $button "message page's Return button (invalid destination)"
screenshot message_invalid_zh-CN_96dpi
click $back_x $back_y
expect_pixel $quick_x $quick_y $button "Return shows the first page with the licence box ticked"
# A destination that exists and is not empty.
mkdir -p "$drive_c/full"
echo x >"$drive_c/full/x.txt"
click 300 355
click 390 104
xdotool key End shift+Home BackSpace
xdotool type --delay 30 'C:\full'
click $doit_x $doit_y
expect_pixel $back_x $back_y $button "message page's Return button (not-empty destination)"
screenshot message_not_empty_zh-CN_96dpi
[ -e "$drive_c/full/unInstall.exe" ] && fail "a not-empty destination was written into"
click 513 12   # the close button ends the program
wait_end

# --- zh-CN at 96 dpi: express installation, success page, launch button -------------------------
say "express installation"
dest="$drive_c/Program Files/Kestro Demo CN"
rm -rf "$dest"
start_setup zh-CN zh_CN.UTF-8 96
click $quick_x $quick_y
expect_pixel $start_x $start_y $button "success page's launch button"
screenshot success_zh-CN_96dpi
for f in unInstall.exe unInstall.ini UninstFile.txt UninstDir.txt dll.txt bin/probe.exe doc/readme.txt settings.ini; do
  [ -f "$dest/$f" ] || fail "$f was not installed"
done
osslsigncode verify -CAfile "$out/cert.pem" -in "$dest/unInstall.exe" >/dev/null 2>&1 \
  || fail "the installed uninstaller does not carry a valid signature"
if [ -f "$dest/UninstFile.txt" ]; then
  grep -q 'Kestro Demo CN\\bin\\probe.exe' "$dest/UninstFile.txt" || fail "UninstFile.txt lacks the program"
  say "UninstFile.txt:"; sed 's/^/    /' "$dest/UninstFile.txt"
fi
click $start_x $start_y
wait_until 20 test -f "$dest/bin/launched.txt" || fail "the launch button did not start the program"
wait_end

# --- zh-CN: custom installation without desktop shortcuts, the window drag ----------------------
say "custom installation"
dest="$drive_c/Kestro Custom"
rm -rf "$dest"
desktop_link=$(find "$drive_c/users" -path '*/Desktop/probe.lnk' | head -1)
[ -n "$desktop_link" ] && rm -f "$desktop_link"
start_setup zh-CN zh_CN.UTF-8 96
# A press on the page's picture at y 49 moves the window; at y 50 it does not.
drag() {  # x y dx dy
  geometry
  local x0=$X y0=$Y sx=$((X + $1)) sy=$((Y + $2)) i
  xdotool mousemove "$sx" "$sy" mousedown 1
  sleep 0.1
  for i in 1 2 3 4; do xdotool mousemove $((sx + $3 * i / 4)) $((sy + $4 * i / 4)); sleep 0.05; done
  xdotool mouseup 1
  sleep 0.3
  geometry
  moved="$((X - x0)),$((Y - y0))"
}
drag 200 49 40 30
[ "$moved" = "40,30" ] || fail "a drag at y 49 moved the window by $moved"
drag 200 50 40 30
[ "$moved" = "0,0" ] || fail "a drag at y 50 moved the window by $moved"
click 300 355
click 103 179  # clears ckShortCut: no desktop shortcuts
click 390 104
xdotool key End shift+Home BackSpace
xdotool type --delay 30 'C:\Kestro Custom\ '
click $doit_x $doit_y
expect_pixel $start_x $start_y $button "success page after the custom installation"
[ -f "$dest/bin/probe.exe" ] && [ -f "$dest/UninstFile.txt" ] && [ -f "$dest/UninstDir.txt" ] \
  || fail "the custom installation did not install into the trimmed destination"
grep -q 'Desktop' "$dest/UninstFile.txt" 2>/dev/null && fail "desktop shortcuts were made with the box cleared"
grep -q 'Programs\\Kestro Demo\\probe.lnk' "$dest/UninstFile.txt" 2>/dev/null \
  || fail "the start-menu shortcut is missing from UninstFile.txt"
click 513 12
wait_end

# --- English: the browse dialog, driven by keys, chooses a folder; "\Kestro" is appended -------
say "browse dialog"
chosen="$drive_c/Browse Target"
rm -rf "$chosen"
mkdir -p "$chosen"
start_setup en en_US.UTF-8 96
click 300 355
click 438 104  # the folder button
# Wine's browse-for-folder dialog: a window of the program other than the installer window.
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
if wait_until 20 find_browse_dialog; then
  # Through the folder tree by keys, as a user would: Desktop, My Computer, its first drive
  # (C:), then the folder by its first letters.
  xdotool mousemove --window "$dialog" 150 240 click 1
  sleep 0.3
  xdotool key Home
  xdotool type --delay 60 'My'
  for _ in 1 2 3; do xdotool key Right; sleep 0.7; done
  xdotool type --delay 60 'Browse T'
  sleep 0.5
  xwd -id "$dialog" -frame -silent | "$convert" xwd:- "$shots/browse_en_96dpi.png"
  xdotool key Return
  no_browse_dialog() { ! find_browse_dialog; }
  wait_until 10 no_browse_dialog || fail "the browse dialog did not close on Return"
  click $doit_x $doit_y
  wait_until 30 test -f "$chosen/Kestro/UninstDir.txt" \
    || fail "the installation did not go into the browsed folder with \\Kestro appended"
  [ -f "$chosen/Kestro/doc/readme.txt" ] || fail "no product files in $chosen/Kestro"
  find "$chosen" -maxdepth 1 -mindepth 1 | grep -qv '/Kestro$' && fail "files outside Kestro in $chosen"
else
  fail "the folder button opened no browse dialog"
fi
click 513 12
wait_end

# --- zh-CN: a close request during the run takes effect once the run is complete ----------------
say "close during the run"
dest="$drive_c/Program Files/Kestro Demo CN"
rm -rf "$dest"
start_setup big zh_CN.UTF-8 96
click $quick_x $quick_y
sleep 0.2
screenshot progress_zh-CN_96dpi
# Still on the progress page (the bar's track shows no launch button yet): the close lands
# inside the run.
pixel_is $start_x $start_y $button && fail "the run was over before the close button was pressed"
click 513 12   # the progress page's close button, while files are being written
wait_end 180
count=$(find "$dest/many" -type f 2>/dev/null | wc -l)
[ "$count" = 4000 ] || fail "the run closed early: $count of 4000 files"
[ -f "$dest/UninstFile.txt" ] && [ -f "$dest/UninstDir.txt" ] || fail "no manifests after a close during the run"
[ "$(grep -c 'many' "$dest/UninstFile.txt" 2>/dev/null)" = 4000 ] || fail "UninstFile.txt does not list every file"

# --- English at 144 dpi: the faded quick button, size -------------------------------------------
say "English, 144 dpi"
rm -rf "$drive_c/Program Files/Kestro Demo"
start_setup en en_US.UTF-8 144
screenshot first_en_144dpi
click 29 353
sleep 0.3
screenshot first_en_144dpi_unticked
# The picture keeps its 107 x 34 pixels, centred in the scaled button.
fx=$(( $(s 413) + ($(s 107) - 107) / 2 + 5 )) fy=$(( $(s 337) + ($(s 34) - 34) / 2 + 29 ))
quick_faded=$(pixel $fx $fy)
close_to "$quick_faded" $button 10 && fail "the English quick button is not faded while the box is clear"
close_to "$quick_faded" $band 10 && fail "the English quick button disappeared instead of fading"
window && xdotool mousemove --window "$win" $fx $fy mousedown 1 mouseup 1
sleep 0.5
[ -e "$drive_c/Program Files/Kestro Demo/unInstall.exe" ] && fail "the faded quick button installed"
click 29 353
click 300 355
screenshot custom_en_144dpi
click 513 12
wait_end

# --- zh-TW at 96 dpi: the Big5 window -----------------------------------------------------------
say "Traditional Chinese, 96 dpi"
start_setup zh-TW zh_TW.UTF-8 96
screenshot first_zh-TW_96dpi
click 29 353
expect_pixel $quick_x $quick_y $band "Big5 quick button hidden while the licence box is clear"
click 29 353
click 300 355
screenshot custom_zh-TW_96dpi
click 513 12
wait_end

# --- every page in each language at 96 and 144 dpi ---------------------------------------------
tour() {  # language locale dpi default-folder
  say "pages: $1 at $3 dpi"
  local dest="$drive_c/Program Files/$4"
  rm -rf "$dest"
  start_setup "$1" "$2" "$3" || return 0
  screenshot "first_$1_$3dpi"
  click 300 355
  screenshot "custom_$1_$3dpi"
  click 390 104
  xdotool key End shift+Home BackSpace
  xdotool type --delay 30 'C:\'
  click $doit_x $doit_y
  sleep 0.5
  screenshot "message_$1_$3dpi"
  click $back_x $back_y
  click 300 355
  click 390 104
  xdotool key End shift+Home BackSpace
  xdotool type --delay 30 "C:\Program Files\\$4"
  click $doit_x $doit_y
  wait_until 60 test -f "$dest/UninstDir.txt" || fail "no installation into $4 ($1, $3 dpi)"
  sleep 0.5
  screenshot "success_$1_$3dpi"
  click 513 12
  wait_end
}
for dpi in 96 144; do
  tour en en_US.UTF-8 $dpi 'Kestro Demo'
  tour zh-CN zh_CN.UTF-8 $dpi 'Kestro Demo CN'
  tour zh-TW zh_TW.UTF-8 $dpi 'Kestro Demo TW'
done

for name in "${planted_names[@]}"; do
  if [ -e "$out/$name.dll.loaded" ]; then fail "the installer loaded $name.dll planted beside it"; fi
done
if [ "$failures" -ne 0 ]; then say "$failures check(s) failed"; exit 1; fi
say "all checks passed"
