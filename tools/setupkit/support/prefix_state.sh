# prefix_state.sh: sourced by the window tests and run by `setupkit test` to judge what programs
# left in a Wine prefix. Defines functions, runs nothing.
#
#   prefix_state RUNNER PREFIX OUT   writes OUT.files: every path on drive C outside Wine's windows
#                                    folder, plus that folder's temp directory (the profile with
#                                    its Desktop, Start Menu and Temp included), as C:/...; and
#                                    OUT.registry: the whole registry, one line per key and per
#                                    value ("[key]" and "[key] name=data"), Wine's own churn left
#                                    out (below). Both sorted.
#   prefix_files PREFIX              prints the paths of OUT.files, sorted
#   prefix_changes BEFORE AFTER      the entries of AFTER's two lists that BEFORE lacks, each as
#                                    "+ entry", then those BEFORE has and AFTER lacks, as "- entry"
#
# Left out of the registry, because Wine rewrites them by itself, whatever the programs do (each
# was seen changing in runs that did nothing to it):
#   - HKU\<user>\Software\Wine\Temporary System Parameters: user32's copies of the session's
#     system parameters (mouse, colours, window metrics), written as programs start;
#   - under HKLM\System\CurrentControlSet: Control\DeviceClasses, Control\ServiceCurrent,
#     Control\Video, the display adapters' and monitors' classes {4D36E968-...} and {4D36E96E-...}
#     under Control\Class, Enum\DISPLAY and Hardware Profiles\Current: the display adapter,
#     monitor and modes, which Wine registers again (a new driver date, service count and video
#     key, the monitor's device properties) whenever it starts a desktop for the display; in a
#     fresh prefix the monitors' entries change over the first desktops;
#   - HKLM\Hardware\DEVICEMAP\VIDEO: the display adapter's device, which Wine registers when it
#     starts the first desktop of a display (HKLM\Hardware is made anew at every start of Windows);
#   - HKU\<user>\Console: the console's defaults (colours, font, buffer sizes), which Wine's
#     conhost writes the first time any console opens in a prefix. In a fresh prefix that is the
#     uninstaller's clean-up script; on Windows the key is there from the start.
prefix_state_volatile_keys='^\[HKEY_USERS\\[^\\]*\\Software\\Wine\\Temporary System Parameters[]\\]'
prefix_state_volatile_keys+='|^\[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\'
prefix_state_volatile_keys+='(Hardware Profiles\\Current|Enum\\DISPLAY'
prefix_state_volatile_keys+='|Control\\(DeviceClasses|ServiceCurrent|Video'
prefix_state_volatile_keys+='|Class\\\{4D36E96[8E]-E325-11CE-BFC1-08002BE10318\}))[]\\]'
prefix_state_volatile_keys+='|^\[HKEY_LOCAL_MACHINE\\Hardware\\DEVICEMAP\\VIDEO[]\\]'
prefix_state_volatile_keys+='|^\[HKEY_USERS\\[^\\]*\\Console[]\\]'

prefix_files() {  # prefix
  local drive_c="$1/drive_c"
  {
    find "$drive_c" -path "$drive_c/windows" -prune -o -print
    find "$drive_c/windows/temp" -print
  } | sed "s|^$drive_c|C:|" | LC_ALL=C sort
}

prefix_state() {  # runner prefix out
  local runner="$1" out="$3"
  prefix_files "$2" >"$out.files"
  rm -f "$out.reg"
  "$runner" regedit /E "Z:${out//\//\\}.reg" >/dev/null 2>&1 \
    || { echo "regedit could not export the registry of $2" >&2; return 1; }
  # regedit writes UTF-16 with CR LF; a long value goes on over lines that end in a backslash.
  iconv -f UTF-16 -t UTF-8 "$out.reg" | tr -d '\r' | awk '
    /^\[/ { key = $0; print key; next }
    continued { value = value substr($0, 3) }
    !continued && /^[@"]/ { value = $0 }
    { continued = sub(/\\$/, "", value) }
    !continued && value != "" { print key " " value; value = "" }
  ' | grep -Ev "$prefix_state_volatile_keys" | LC_ALL=C sort >"$out.registry"
  rm -f "$out.reg"
}

prefix_changes() {  # before after
  local kind
  for kind in files registry; do
    LC_ALL=C comm -13 "$1.$kind" "$2.$kind" | sed 's/^/+ /'
  done
  for kind in files registry; do
    LC_ALL=C comm -23 "$1.$kind" "$2.$kind" | sed 's/^/- /'
  done
}
