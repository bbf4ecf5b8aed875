#!/usr/bin/env bash
# unattended_test.sh RUNNER PREFIX SETUPKIT STUB UNINSTALL_EXE EXIT_CODE_OF PROBE PRODUCT OUTDIR
# The installer and the uninstaller run unattended under Wine, as deployment tools run them:
# a product with an installed-apps registration installed with /S into a directory with blanks,
# its files, manifests, log and registry entry read back; the exit code of every way a run ends
# (a bad switch, refused destinations, a damaged installer, a drive too small, a second
# installation of the same product, a window closed before any run); the passive run on the
# display, which ends by itself (screenshot OUTDIR/screenshots/passive_en_96dpi.png); removal
# with unInstall.exe /S, after which drive C and the registry are as before; a product without
# the registration, which leaves nothing in the registry; and the winget fragment setupkit
# prints for the installer, which must agree with what the runs showed.
set -euo pipefail
runner="$1" prefix="$2" setupkit="$3" stub="$4" uninstall_exe="$5" exit_code_of="$6" probe="$7"
product="$8" out="$9"
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/host-tools.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_app.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x_windows.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/installer_window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/prefix_state.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh" unattended-e2e
source "$(dirname "${BASH_SOURCE[0]}")/../support/unattended_runs.sh"
convert=$(imagemagick_convert)
exit_code_program='C:\e2e-unattended\exit_code_of.exe'
dpi=96

rm -rf "$out"
mkdir -p "$out/screenshots"
shots="$out/screenshots"
drive_c="$prefix/drive_c"
work="$drive_c/e2e-unattended"   # C:\e2e-unattended: installers, the probe, the logs
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestro.SilentTool'
# What an earlier run that failed left goes first, so that a leftover is judged again as new. The
# runner's first call makes the prefix (anew when it is of an older kind), so it comes before the
# clean-up of the prefix's folders.
"$runner" reg delete "$key" /reg:32 /f >/dev/null 2>&1 || true
rm -rf "$work" "$drive_c/Silent Target" "$drive_c/Passive Target" "$drive_c/NoReg" \
  "$drive_c/Second Target" "$drive_c/Damaged Target" "$drive_c/Program Files/Kestro Silent"
find "$drive_c/users" \( -path '*/Start Menu/Programs/Kestro Silent' \
  -o -path '*/Desktop/Kestro Silent.lnk' \) -prune -exec rm -rf {} +
mkdir -p "$work"

# --- installers -------------------------------------------------------------------------------
# Each named setup-*.exe: Wine names a window's class after its program's file, and the window
# helpers look for the installer's by that name.
make_product() {  # name registration(yes|no) extra_file_kb [small_files]
  local src="$out/product-$1" i
  rm -rf "$src"
  cp -r "$product" "$src"
  mkdir -p "$src/files/bin"
  cp "$probe" "$src/files/bin/probe.exe"
  if [ "$3" -gt 0 ]; then head -c $(($3 * 1024)) /dev/urandom >"$src/files/bin/data.bin"; fi
  if [ "${4:-0}" -gt 0 ]; then
    mkdir -p "$src/files/many"
    for i in $(seq 1 "$4"); do head -c 2000 /dev/urandom >"$src/files/many/f$i.bin"; done
  fi
  cat >"$src/product.toml" <<TOML
title = "Kestro Silent"
launch = "bin/probe.exe"
language = "en"
code_page = 1252
default_dir = 'C:\Program Files\Kestro Silent'
group = "Kestro Silent"
start_menu_shortcuts = true
desktop_shortcuts = true
licence = "licence.txt"
payload = "files"

[[shortcuts]]
name = "Kestro Silent"
target = "bin/probe.exe"
TOML
  if [ "$2" = yes ]; then
    cat >>"$src/product.toml" <<'TOML'

[registration]
id = "Kestro.SilentTool"
name = "Kestro Silent Tool"
version = "3.1.4"
publisher = "Kestro Test Publisher"
url = "http://127.0.0.1/about"
contact = "http://127.0.0.1/help"
TOML
  fi
  "$setupkit" build "$src/product.toml" -o "$work/setup-$1.exe" --stub "$stub" \
    --uninstaller "$uninstall_exe" >"$out/build-$1.log" 2>&1 || { cat "$out/build-$1.log" >&2; exit 1; }
}
make_product reg yes 2048      # 2 MB of data that does not compress: too big for the small drive
make_product noreg no 0
# Enough files that the passive run's progress page stays up for its screenshot.
make_product passive no 0 3000
cp "$exit_code_of" "$work/exit_code_of.exe"
# A damaged copy: the stated length of the package resource raised past what its stream holds.
python3 - "$work/setup-reg.exe" "$work/setup-damaged.exe" "$setupkit" <<'PY'
import json, struct, subprocess, sys
src, dst, setupkit = sys.argv[1:4]
data = bytearray(open(src, 'rb').read())
report = json.loads(subprocess.run([setupkit, 'inspect', src, '--json'], check=True,
                                   capture_output=True, text=True).stdout)
# The package resource: its stated length, then a zlib stream.
head = struct.pack('<I', report['package']['bytes']) + b'\x78'
offset = data.find(head)
assert offset > 0 and data.find(head, offset + 1) < 0, 'the package resource is not found once'
data[offset + 2] ^= 0x40            # far more than the stream holds
open(dst, 'wb').write(data)
PY
say "installers built"


# The display first: Wine registers its video device when a desktop starts, and the state before
# must have it already.
clean_up_at_exit set_dpi 96
start_display
start_window_manager
set_dpi 96
prefix_state "$runner" "$prefix" "$out/before"

# --- silent installation with registration, into a directory with blanks -----------------------
expect_code 0 'C:\e2e-unattended\setup-reg.exe /S /LOG=C:\e2e-unattended\silent.log /D=C:\Silent Target\App' \
  "silent installation"
dest="$drive_c/Silent Target/App"
for f in unInstall.exe unInstall.ini UninstFile.txt UninstDir.txt dll.txt bin/probe.exe bin/data.bin; do
  [ -f "$dest/$f" ] || fail "silent: $f was not installed"
done
printf '[Language]\r\niLanguage=0\r\ntitle=Kestro Silent\r\nregistration=Kestro.SilentTool\r\n' \
  | cmp -s - "$dest/unInstall.ini" || fail "silent: unInstall.ini is not the four expected lines"
grep -qF 'C:\Silent Target\App\bin\probe.exe' "$dest/UninstFile.txt" 2>/dev/null \
  || fail "silent: UninstFile.txt does not list the program"
find "$drive_c/users" -path '*/Start Menu/Programs/Kestro Silent/Kestro Silent.lnk' | grep -q . \
  || fail "silent: no start-menu shortcut (the record offers them)"
find "$drive_c/users" -path '*/Desktop/Kestro Silent.lnk' | grep -q . \
  || fail "silent: no desktop shortcut (the record offers them)"
silent_log="$work/silent.log"
for line in 'started; command line "/S /LOG=C:\e2e-unattended\silent.log /D=C:\Silent Target\App"' \
  '; language 0; elevated: ' 'silent installation' \
  'destination: C:\Silent Target\App: accepted' \
  'file written: C:\Silent Target\App\unInstall.exe' \
  'file written: C:\Silent Target\App\bin\data.bin (2097152 bytes)' \
  'directory made: C:\Silent Target\App\bin\' \
  'shortcut made (start menu): ' 'shortcut made (desktop): ' \
  'manifest written: C:\Silent Target\App\UninstFile.txt' \
  'registered: HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestro.SilentTool' \
  'exit code 0: success'; do
  log_has "$silent_log" "$line"
done
# The entry in the 32-bit view, every value read back.
"$runner" reg query "$key" /reg:32 2>/dev/null | tr -d '\r' >"$out/entry.txt" || true
say "registry entry:"; sed 's/^/    /' "$out/entry.txt"
for value in 'DisplayName    REG_SZ    Kestro Silent Tool' \
  'DisplayVersion    REG_SZ    3.1.4' 'Publisher    REG_SZ    Kestro Test Publisher' \
  'InstallLocation    REG_SZ    C:\Silent Target\App' \
  'UninstallString    REG_SZ    "C:\Silent Target\App\unInstall.exe"' \
  'QuietUninstallString    REG_SZ    "C:\Silent Target\App\unInstall.exe" /S' \
  'DisplayIcon    REG_SZ    C:\Silent Target\App\bin\probe.exe' \
  'NoModify    REG_DWORD    0x1' 'NoRepair    REG_DWORD    0x1' \
  'URLInfoAbout    REG_SZ    http://127.0.0.1/about' 'HelpLink    REG_SZ    http://127.0.0.1/help'; do
  grep -qF -- "$value" "$out/entry.txt" || fail "the registry entry lacks: $value"
done
size_kb=$(sed -n 's/.*EstimatedSize    REG_DWORD    //p' "$out/entry.txt")
if [ -z "$size_kb" ] || [ $((size_kb)) -lt 2048 ] || [ $((size_kb)) -gt 2600 ]; then
  fail "EstimatedSize is '$size_kb', not the kilobytes written (2 MB of data and the programs)"
fi

# --- exit codes of the ways a run ends --------------------------------------------------------
expect_code 1639 'C:\e2e-unattended\setup-reg.exe /S /X' "unknown switch"
expect_code 1639 'C:\e2e-unattended\setup-reg.exe /S /LOG=C:\no such folder\x.log' "log file that cannot be made"
expect_code 0 'C:\e2e-unattended\setup-reg.exe /S /?' "switch list, silent"
expect_code 267 'C:\e2e-unattended\setup-reg.exe /S /LOG=C:\e2e-unattended\invalid.log /D=C:\' "invalid destination"
log_has "$work/invalid.log" 'refused: not a valid installation directory'
log_has "$work/invalid.log" 'exit code 267: '
# A folder that holds files and is not the installed product's (that one is updated).
expect_code 145 'C:\e2e-unattended\setup-reg.exe /S /D=C:\e2e-unattended' "destination not empty"
expect_code 1620 'C:\e2e-unattended\setup-damaged.exe /S /D=C:\Damaged Target' "damaged installer"
[ -e "$drive_c/Damaged Target" ] && fail "the damaged installer wrote into its destination"
# A drive of 1 MB for a product of 2 MB: refused before anything is written.
small="$out/small-drive"
mkdir -p "$small"
if mount -t tmpfs -o size=1m tmpfs "$small" 2>"$out/mount.err"; then
  ln -sfn "$small" "$prefix/dosdevices/t:"
  expect_code 112 'C:\e2e-unattended\setup-reg.exe /S /LOG=C:\e2e-unattended\small.log /D=T:\App' "drive too small"
  [ -z "$(ls -A "$small")" ] || fail "the run wrote on the drive that is too small: $(ls -A "$small")"
  log_has "$work/small.log" 'not enough disk space for T:\App'
  rm -f "$prefix/dosdevices/t:"
  umount "$small"
else
  fail "a 1 MB drive could not be mounted for the disk-space case: $(cat "$out/mount.err")"
fi

# --- on the display: the window closed before any run, a second installation, passive -----------
"$runner" 'C:\e2e-unattended\exit_code_of.exe' 'C:\e2e-unattended\setup-reg.exe' \
  >"$out/interactive.code" 2>&1 &
app_pid=$!
wait_until 60 find_setup_window || fail "no installer window"
expect_code 1618 'C:\e2e-unattended\setup-reg.exe /S /D=C:\Second Target' "second installation of the product"
[ -e "$drive_c/Second Target" ] && fail "the second installation wrote into its destination"
click 513 12   # closed on the first page
wait_app_end 30 "the installer did not end after its window closed"
code=$(tr -d '\r' <"$out/interactive.code")
say "window closed on the first page: exit code $code"
[ "$code" = 1602 ] || fail "window closed before any run: exit code $code, expected 1602"

"$runner" 'C:\e2e-unattended\exit_code_of.exe' \
  'C:\e2e-unattended\setup-passive.exe /P /LOG=C:\e2e-unattended\passive.log /D=C:\Passive Target\App' \
  >"$out/passive.code" 2>&1 &
app_pid=$!
if wait_until 60 find_setup_window; then
  screenshot passive_en_96dpi || fail "no screenshot of the passive run's window"
else
  fail "the passive run showed no window"
fi
wait_app_end 120 "the passive run did not end by itself"
code=$(tr -d '\r' <"$out/passive.code")
say "passive installation: exit code $code"
[ "$code" = 0 ] || fail "passive installation: exit code $code, expected 0"
[ -f "$drive_c/Passive Target/App/bin/probe.exe" ] || fail "passive: the program was not installed"
log_has "$work/passive.log" 'passive installation'
log_has "$work/passive.log" 'exit code 0: success'

# --- the winget fragment of the installer --------------------------------------------------------
"$setupkit" manifest "$work/setup-reg.exe" --winget >"$out/winget.yaml" 2>"$out/winget.err" \
  || fail "setupkit manifest --winget failed: $(cat "$out/winget.err")"
python3 - "$out/winget.yaml" "$work/setup-reg.exe" <<'PY' || fail "the winget fragment does not agree with the runs"
import hashlib, sys, yaml
doc = yaml.safe_load(open(sys.argv[1]))
installer = doc['Installers'][0] if 'Installers' in doc else doc
def get(key):
    return installer.get(key, doc.get(key))
switches = get('InstallerSwitches')
assert switches['Silent'] == '/S' and switches['SilentWithProgress'] == '/P', switches
assert switches['InstallLocation'] == '/D=<INSTALLPATH>', switches
assert switches['Log'] == '/LOG="<LOGPATH>"', switches
codes = {c['InstallerReturnCode']: c['ReturnResponse'] for c in get('ExpectedReturnCodes')}
seen = {1602: 'cancelledByUser', 1618: 'installInProgress', 112: 'diskFull', 1639: 'invalidParameter'}
for code, response in seen.items():
    assert codes.get(code) == response, (code, codes.get(code))
for code in (145, 267, 1620):  # observed above; each must be mapped to some response
    assert code in codes, code
entry = get('AppsAndFeaturesEntries')[0]
assert entry['ProductCode'] == 'Kestro.SilentTool', entry
assert entry['DisplayVersion'] == '3.1.4' and entry['Publisher'] == 'Kestro Test Publisher', entry
assert entry['DisplayName'] == 'Kestro Silent Tool', entry
sha = hashlib.sha256(open(sys.argv[2], 'rb').read()).hexdigest().upper()
assert str(get('InstallerSha256')).upper() == sha, (get('InstallerSha256'), sha)
PY

# --- silent removal ------------------------------------------------------------------------------
remove_silently() {  # dir (Windows) dir (host) name
  expect_code 0 "$1\\unInstall.exe /S /LOG=C:\\e2e-unattended\\$3.log" "silent removal of $3"
  wait_until 90 test ! -e "$2" || fail "$3: the clean-up script did not remove $1"
  wait_until 30 no_script_folder || fail "$3: the clean-up script's folder is left"
}
remove_silently 'C:\Silent Target\App' "$drive_c/Silent Target/App" remove-silent
remove_silently 'C:\Passive Target\App' "$drive_c/Passive Target/App" remove-passive
"$runner" reg query "$key" /reg:32 >/dev/null 2>&1 && fail "the registry entry is left after the removal"
log_has "$work/remove-silent.log" 'exit code 0: success'
log_has "$work/remove-silent.log" 'removed registry key HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestro.SilentTool'
rmdir "$drive_c/Silent Target" "$drive_c/Passive Target" 2>/dev/null || true

# --- without registration: nothing in the registry ------------------------------------------------
expect_code 0 'C:\e2e-unattended\setup-noreg.exe /S /D=C:\NoReg\App' "silent installation without registration"
prefix_state "$runner" "$prefix" "$out/noreg-installed"
prefix_changes "$out/before" "$out/noreg-installed" | grep '^[+-] \[' >"$out/noreg-registry.txt" || true
[ -s "$out/noreg-registry.txt" ] \
  && fail "an installation without registration changed the registry:"$'\n'"$(cat "$out/noreg-registry.txt")"
remove_silently 'C:\NoReg\App' "$drive_c/NoReg/App" remove-noreg
rmdir "$drive_c/NoReg" 2>/dev/null || true

# --- the clean machine: drive C and the registry as before, but for this test's own folder -------
prefix_state "$runner" "$prefix" "$out/after"
prefix_changes "$out/before" "$out/after" >"$out/changes.txt"
unexplained=$(grep -Ev '^\+ C:/e2e-unattended(/|$)' "$out/changes.txt" || true)
say "after the removals: $(wc -l <"$out/after.files") paths and $(wc -l <"$out/after.registry")" \
  "registry lines compared"
[ -z "$unexplained" ] || fail "the unattended runs changed the prefix:"$'\n'"$unexplained"
end_checks
