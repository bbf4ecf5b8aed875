#!/usr/bin/env bash
# Sizes of the installer stub (build/mingw/setup/setup.exe) and of the uninstaller
# (build/mingw/uninstall/unInstall.exe), stripped as they ship, beside the NSIS stubs of Debian's
# nsis package, measured in the same run. "Code" is the file less its resource
# section (.rsrc: the window's pictures, the icon, the manifest and the version record), read
# from the PE section table, so the figure is the program without its artwork, counted the same
# way for both. Not a test.
#
#   bash bench/stub_size.sh [STUB [UNINSTALLER]]      (build the mingw preset first)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
stub=${1:-build/mingw/setup/setup.exe}
uninstaller=${2:-build/mingw/uninstall/unInstall.exe}
for f in "$stub" "$uninstaller"; do
  [ -f "$f" ] || { echo "no $f: build the mingw preset first" >&2; exit 1; }
done
# 320 KB of code for the program, and at most 40 KB more for the LZMA decoder it carries (the link
# map gives liblzma's share: python3 bench/link_map_sizes.py, see that script).
target=$((327680 + 40960))
uninstaller_target=266240  # 260 KB of code

# Prints: total bytes, bytes of the resource section, and each section's name and file bytes.
pe_sizes() {
  python3 - "$1" <<'PY'
import os, struct, sys
path = sys.argv[1]
data = open(path, "rb").read()
pe = struct.unpack_from("<I", data, 0x3C)[0]
if data[pe:pe + 4] != b"PE\0\0":
    sys.exit(f"{path} is no PE file")
sections, optional_size = struct.unpack_from("<HxxxxxxxxxxxxH", data, pe + 6)
table = pe + 24 + optional_size
rsrc, parts = 0, []
for i in range(sections):
    name, raw = struct.unpack_from("<8s8xI", data, table + 40 * i)
    name = name.rstrip(b"\0").decode()
    parts.append(f"{name}={raw}")
    if name == ".rsrc":
        rsrc = raw
print(os.path.getsize(path), rsrc, " ".join(parts))
PY
}

row() { printf '%-40s %9s bytes  %s\n' "$1" "$2" "${3:-}"; }
read -r total rsrc sections < <(pe_sizes "$stub")
code=$((total - rsrc))
row "setup.exe stub, stripped" "$total"
row "  resource section (artwork, icon, ...)" "$rsrc"
row "  code alone" "$code" "target at most $target: $([ "$code" -le "$target" ] && echo met || echo MISSED)"
echo "  sections: $sections"
for nsis in /usr/share/nsis/Stubs/zlib-x86-ansi /usr/share/nsis/Stubs/lzma-x86-ansi; do
  [ -f "$nsis" ] || { echo "no $nsis (apt-get install nsis)"; continue; }
  read -r n_total n_rsrc _ < <(pe_sizes "$nsis")
  n_code=$((n_total - n_rsrc))
  row "NSIS stub $(basename "$nsis")" "$n_total"
  row "  code alone" "$n_code" \
    "$(awk -v a="$code" -v b="$n_code" 'BEGIN { printf "ours is %.1f times as large", a / b }')"
done
read -r u_total u_rsrc _ < <(pe_sizes "$uninstaller")
u_code=$((u_total - u_rsrc))
row "unInstall.exe, stripped" "$u_total" "reference build 563,200"
row "  resource section (artwork, icon, ...)" "$u_rsrc"
row "  code alone" "$u_code" \
  "target at most $uninstaller_target: $([ "$u_code" -le "$uninstaller_target" ] && echo met || echo MISSED)"
