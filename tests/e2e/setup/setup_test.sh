#!/usr/bin/env bash
# setup_test.sh RUNNER PREFIX SETUPKIT STUB UNINSTALLER PROBE PRODUCT OUTDIR PLANTED_DLL
#               UNINSTALL_EXE COMPONENT DEMO
# Builds installers with setupkit from the real stub and drives them under Wine on a private Xvfb
# display with xdotool: the licence gate in each language, the licence link, the custom page, the
# message page for an invalid and for a not-empty destination, an express installation to the
# success page with its files and manifests on disk, and the launch button. Screenshots of every
# page go to OUTDIR/screenshots. DLLs that leave a mark when loaded lie beside the installers
# under names that programs and system DLLs load by name: none may load. (UNINSTALLER is the
# program those installers carry as their uninstaller.) Last, the demo product (DEMO, express) and
# a product with a self-registering COMPONENT DLL, shortcuts and a group (custom) are installed by
# clicks and removed by the real uninstaller (UNINSTALL_EXE) that they carry, with clicks: drive C
# and the registry must be as before, but for the documented survivors.
set -euo pipefail
runner="$1" prefix="$2" setupkit="$3" stub="$4" uninstaller="$5" probe="$6" product="$7" out="$8"
planted="$9" uninstall_exe="${10}" component="${11}" demo="${12}"
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/host-tools.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_app.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_windows.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/installer_window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/uninstaller_window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/folder_dialog.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/prefix_state.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/planted_dlls.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh" setup-e2e
source "$(dirname "${BASH_SOURCE[0]}")/../support/unattended_runs.sh"
convert=$(imagemagick_convert)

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
compression=""  # a line of the description, for the LZMA installer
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
$compression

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
# The same product as xz streams: package, licence and uninstaller.
compression='compression = "lzma"'
make_installer zh-CN 936 'C:\Program Files\Kestro Demo LZMA'
compression=""
mv "$out/setup-zh-CN.exe" "$out/setup-lzma.exe"
rm -rf "$out/product-lzma" && mv "$out/product-zh-CN" "$out/product-lzma"
codecs=$("$setupkit" inspect "$out/setup-lzma.exe" | grep -E '^  2000[123] .* xz ' | wc -l)
[ "$codecs" = 3 ] || fail "the LZMA installer does not hold its uninstaller, licence and package as xz ($codecs of 3)"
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
plant_dlls "$planted" "$out"

# --- display ----------------------------------------------------------------------------------
clean_up_at_exit set_dpi 96
start_display
start_window_manager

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
  wait_app_end "${1:-15}" "the installer did not end"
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
click 60 362   # the licence link opens it with the program for text files
if wait_until 20 find_named Readme; then
  viewer=$win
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

# --- zh-CN, the LZMA installer: express installation, every file as the payload has it ----------
say "express installation of the LZMA installer"
dest="$drive_c/Program Files/Kestro Demo LZMA"
rm -rf "$dest"
start_setup lzma zh_CN.UTF-8 96
click $quick_x $quick_y
expect_pixel $start_x $start_y $button "LZMA installer's success page"
screenshot success_lzma_96dpi
while read -r f; do
  cmp -s "$out/product-lzma/files/$f" "$dest/$f" || fail "the LZMA installer wrote ${f#./} otherwise"
done < <(cd "$out/product-lzma/files" && find . -type f)
cmp -s "$uninstaller" "$dest/unInstall.exe" || fail "the LZMA installer's unInstall.exe is not the program it carries"
grep -q 'Kestro Demo LZMA\\bin\\probe.exe' "$dest/UninstFile.txt" 2>/dev/null \
  || fail "the LZMA installer's UninstFile.txt lacks the program"
[ -f "$dest/UninstDir.txt" ] || fail "the LZMA installer wrote no UninstDir.txt"
click $start_x $start_y
wait_until 20 test -f "$dest/bin/launched.txt" || fail "the LZMA installer's launch button did not start the program"
wait_end

# --- zh-CN: custom installation without desktop shortcuts, the window drag ----------------------
say "custom installation"
dest="$drive_c/Kestro Custom"
rm -rf "$dest"
desktop_link=$(find "$drive_c/users" -path '*/Desktop/probe.lnk' | head -1)
[ -n "$desktop_link" ] && rm -f "$desktop_link"
start_setup zh-CN zh_CN.UTF-8 96
# A press on the page's picture at y 49 moves the window; at y 50 it does not.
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
if wait_until 20 find_browse_dialog; then
  browse_by_keys 'Browse T' "$shots/browse_en_96dpi.png"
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
fx=$(( $(scaled 413) + ($(scaled 107) - 107) / 2 + 5 ))
fy=$(( $(scaled 337) + ($(scaled 34) - 34) / 2 + 29 ))
quick_faded=$(pixel $fx $fy)
close_to "$quick_faded" $button 10 && fail "the English quick button is not faded while the box is clear"
close_to "$quick_faded" $band 10 && fail "the English quick button disappeared instead of fading"
window && click_window $fx $fy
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

# --- a clean machine: installed by clicks, removed by clicks, the prefix compared ---------------
# Drive C (the profile's Desktop, Start Menu and Temp and Windows' temp folder included) and the
# whole registry are recorded before the installation and after the removal. Nothing may be new or
# gone but these survivors, which the product leaves by design:
#   - the component's class key under CLSID: the uninstaller touches no registry key and never
#     calls DllUnregisterServer (dll.txt, the list of registered components, is read by nobody).
say "clean machine"
clean_survivors='^\+ \[HKEY_LOCAL_MACHINE\\Software\\'
clean_survivors+='(Classes\\Wow6432Node|Wow6432Node\\Classes|Classes)'
clean_survivors+='\\CLSID\\\{6F1C2E1A-3B7D-4C59-9E0A-5B2D7C4E8F31\}[]\\]'
component_win="Z:${component//\//\\}"
# The class key of an earlier run that stopped half-way goes first: a survivor must be new.
"$runner" regsvr32 /s /u "$component_win" >/dev/null 2>&1 || true

build_carrying_uninstaller() {  # description name -> $out/setup-NAME.exe
  "$setupkit" build "$1" -o "$out/setup-$2.exe" --stub "$stub" --uninstaller "$uninstall_exe" \
    >"$out/build-$2.log" 2>&1 || { cat "$out/build-$2.log" >&2; exit 1; }
}
build_carrying_uninstaller "$demo/product.toml" demo
# A product with a component that registers itself, shell links and an Internet shortcut with
# icons, in a group.
parts="$out/product-parts"
rm -rf "$parts"
cp -r "$product" "$parts"
mkdir -p "$parts/files/bin"
cp "$probe" "$parts/files/bin/probe.exe"
cp "$component" "$parts/files/bin/registry_component.dll"
cp "$(dirname "${BASH_SOURCE[0]}")/../../../tools/setupkit/stub/stub.ico" "$parts/parts.ico"
cat >"$parts/product.toml" <<'TOML'
title = "Kestro Parts"
launch = "bin/probe.exe"
language = "en"
code_page = 1252
default_dir = 'C:\Program Files\Kestro Parts'
group = "Kestro Parts"
licence = "licence.txt"
payload = "files"
components = ["bin/registry_component.dll"]

[[shortcuts]]
name = "Kestro Parts"
target = "bin/probe.exe"
icon = "parts.ico"

[[shortcuts]]
name = "Parts readme"
target = "doc/readme.txt"

[[shortcuts]]
name = "Parts home"
url = "http://127.0.0.1/"
icon = "parts.ico"
TOML
build_carrying_uninstaller "$parts/product.toml" parts

# Yes in the confirmation window and OK in the finished window of the uninstaller that the
# installation left in `dest`; then the clean-up script's work is waited for.
remove_by_clicks() {  # title dest locale
  local dest_here
  dest_here="$drive_c/$(printf '%s' "${2#C:\\}" | tr '\\' /)"
  LC_ALL="$3" "$runner" "$2\\unInstall.exe" >"$out/uninstall.out" 2>&1 &
  app_pid=$!
  wait_until 60 uninstaller_window confirmation "$1" || { fail "no confirmation window of $1"; return; }
  sleep 0.3
  click_uninstaller yes
  wait_until 120 uninstaller_window finished "$1" || { fail "no finished window of $1"; return; }
  sleep 0.3
  click_uninstaller ok
  wait_end 30
  wait_until 60 test ! -e "$dest_here" || fail "the clean-up script did not remove $2"
  wait_until 30 no_script_folder \
    || fail "the clean-up script's folder is left in the temporary folder"
}
# What the installation made on drive C: its folder, desktop shortcuts and start-menu group.
check_made() {  # name dest group
  local made
  made=$(LC_ALL=C comm -13 "$out/$1-before.files" <(prefix_files "$prefix"))
  say "$1: the installation made $(grep -c . <<<"$made") paths"
  grep -qF "C:/$2/unInstall.exe" <<<"$made" || fail "$1: nothing was installed into $2"
  grep -q '/Desktop/.' <<<"$made" || fail "$1: no desktop shortcuts were made"
  grep -qF "/Start Menu/Programs/$3/" <<<"$made" || fail "$1: no start-menu group $3 was made"
}
# The prefix after the removal against the prefix before the installation.
check_clean() {  # name
  local unexplained
  prefix_state "$runner" "$prefix" "$out/$1-after" \
    || { fail "$1: the prefix could not be read"; return; }
  prefix_changes "$out/$1-before" "$out/$1-after" >"$out/$1-changes.txt"
  say "$1: $(wc -l <"$out/$1-after.files") paths and $(wc -l <"$out/$1-after.registry") registry" \
    "lines compared, $(grep -cE "$clean_survivors" "$out/$1-changes.txt") documented survivors"
  unexplained=$(grep -Ev "$clean_survivors" "$out/$1-changes.txt" || true)
  [ -z "$unexplained" ] || fail "$1 changed the prefix after its removal:"$'\n'"$unexplained"
}

set_dpi 96
# What an earlier run that failed left of these products goes first, so that a leftover is judged
# again as new by every run instead of being part of the state before.
rm -rf "$drive_c/Program Files/演示产品" "$drive_c/Kestro Parts"
find "$drive_c/users" \( -path '*/Start Menu/Programs/演示产品' \
  -o -path '*/Start Menu/Programs/Kestro Parts' \
  -o -path '*/Desktop/*' \( -name 'demo.lnk' -o -name '使用说明.lnk' -o -name 'Home page.url' \
  -o -name 'Kestro Parts.lnk' -o -name 'Parts readme.lnk' -o -name 'Parts home.url' \) \) \
  -prune -exec rm -rf {} +
prefix_state "$runner" "$prefix" "$out/demo-before"
start_setup demo zh_CN.UTF-8 96
click $quick_x $quick_y
wait_until 60 pixel_is $start_x $start_y $button \
  || fail "the demo's express installation did not end"
click 513 12
wait_end
check_made demo "Program Files/演示产品" 演示产品
remove_by_clicks 演示产品 'C:\Program Files\演示产品' zh_CN.UTF-8
check_clean demo

# The state after the demo's removal is the one before this installation.
cp "$out/demo-after.files" "$out/parts-before.files"
cp "$out/demo-after.registry" "$out/parts-before.registry"
start_setup parts en_US.UTF-8 96
click 300 355
click 390 104
xdotool key End shift+Home BackSpace
xdotool type --delay 30 'C:\Kestro Parts'
click $doit_x $doit_y
wait_until 60 pixel_is $start_x $start_y $button \
  || fail "the custom installation of the component did not end"
click 513 12
wait_end
check_made parts "Kestro Parts" "Kestro Parts"
grep -q 'registry_component.dll' "$drive_c/Kestro Parts/dll.txt" 2>/dev/null \
  || fail "dll.txt does not list the component"
remove_by_clicks "Kestro Parts" 'C:\Kestro Parts' en_US.UTF-8
check_clean parts
# The component registered itself from the installation folder, and its key is what survives.
grep -qF 'InprocServer32] @="C:\\Kestro Parts\\bin\\registry_component.dll"' \
  "$out/parts-changes.txt" || fail "the component's key is not among the survivors: was it registered?"
"$runner" regsvr32 /s /u "$component_win" >/dev/null 2>&1 \
  || fail "DllUnregisterServer of the component failed"

for dll in $(loaded_planted_dlls "$out"); do fail "the installer loaded $dll planted beside it"; done
end_checks
