#!/usr/bin/env bash
# large_package_test.sh RUNNER PREFIX SETUPKIT STUB UNINSTALL_EXE OUTDIR
# A product larger than the 32-bit installer could hold in memory twice: seven files of 100 MB
# that do not compress and one small file, made here from a fast generator, built by setupkit at
# compression 1 into a setup.exe of over 700 MB and installed with /S by the real 32-bit program
# under Wine. Every file is compared by its SHA-256, the manifests are read back, and the peak
# resident size of the Wine process that ran it (VmHWM, sampled from /proc while it runs), less
# the size of the installer's image, must stay under 64 MB: the installer streams its package
# instead of holding it inflated. The large files live in OUTDIR (the build folder) and are
# deleted at the end, whatever the outcome.
set -euo pipefail
runner="$1" prefix="$2" setupkit="$3" stub="$4" uninstall_exe="$5" out="$6"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh" large-package
source "$(dirname "${BASH_SOURCE[0]}")/../support/peak_resident.sh"
limit_kb=$((64 * 1024))

rm -rf "$out"
dest_dir="$prefix/drive_c/e2e-large"
rm -rf "$dest_dir"
trap 'rm -rf "$out/product" "$out/setup-large.exe" "$dest_dir"' EXIT
mkdir -p "$out/product/files/data" "$dest_dir"

# --- the product: 7 x 100 MB of random bytes and a small text --------------------------------
python3 - "$out/product/files" <<'PY'
import random, sys
random.seed(23)
root = sys.argv[1]
for i in range(1, 8):
    with open(f"{root}/data/part{i}.bin", "wb") as f:
        f.write(random.randbytes(100 * 1024 * 1024))
with open(f"{root}/readme.txt", "w") as f:
    f.write("Seven parts of one hundred megabytes each.\r\n")
PY
cat >"$out/product/product.toml" <<'TOML'
title = "Kestro Large"
launch = "readme.txt"
language = "en"
code_page = 1252
default_dir = 'C:\Program Files\Kestro Large'
payload = "files"
compression = 1
start_menu_shortcuts = false
desktop_shortcuts = false
TOML
"$setupkit" build "$out/product/product.toml" -o "$out/setup-large.exe" --stub "$stub" \
  --uninstaller "$uninstall_exe" >"$out/build.log" 2>&1 || { cat "$out/build.log" >&2; exit 1; }
image_bytes=$(stat -c %s "$out/setup-large.exe")
say "installer built: $image_bytes bytes"
[ "$image_bytes" -gt $((700 * 1000 * 1000)) ] || fail "the installer is only $image_bytes bytes"

# --- the silent installation, its peak resident size sampled --------------------------------
installer_path="Z:$(echo "$out/setup-large.exe" | tr / '\\')"
start=$(date +%s.%N)
# /D= comes last: the rest of the command line is the destination.
run_sampling_peak setup-large.exe "$runner" "$installer_path" /S '/LOG=C:\e2e-large\install.log' \
  '/D=C:\e2e-large\App' >"$out/install.out" 2>&1
code=$run_code
elapsed=$(echo "$(date +%s.%N) - $start" | bc -l)
say "installation ended with code $code after $(printf '%.1f' "$elapsed") s"
[ "$code" = 0 ] || fail "the installation ended with code $code: $(cat "$out/install.out")"
[ "$peak_kb" -gt 0 ] || fail "no Wine process of the installer was seen"
# The installer reads its whole image (the checksums): a peak below its size is another process's.
[ "$peak_kb" -ge $((image_bytes / 1024)) ] \
  || fail "the process measured (pid $wine_pid) peaked at $peak_kb KB, below the image's size"
above_kb=$((peak_kb - image_bytes / 1024))
say "peak resident size $((peak_kb / 1024)) MB, less the image's $((image_bytes / 1048576)) MB: $((above_kb / 1024)) MB"
[ "$above_kb" -lt "$limit_kb" ] || fail "the installer's peak resident size less its image is $above_kb KB, not under $limit_kb KB"

# --- what was installed ---------------------------------------------------------------------
app="$dest_dir/App"
(cd "$out/product/files" && find . -type f | sort | xargs sha256sum) >"$out/expected.sha256"
(cd "$app" && sha256sum -c --quiet "$out/expected.sha256") >"$out/compare.log" 2>&1 \
  || fail "installed files differ from the product: $(head -5 "$out/compare.log")"
{
  printf 'C:\\e2e-large\\App\\unInstall.ini\r\n'
  for i in 1 2 3 4 5 6 7; do printf 'C:\\e2e-large\\App\\data\\part%s.bin\r\n' "$i"; done
  printf 'C:\\e2e-large\\App\\readme.txt\r\n'
} | cmp -s - "$app/UninstFile.txt" \
  || fail "UninstFile.txt is not the files written, in order: $(cat -A "$app/UninstFile.txt" | head -10)"
printf 'C:\\e2e-large\\App\\data\\\r\n' | cmp -s - "$app/UninstDir.txt" \
  || fail "UninstDir.txt is not the one directory made: $(cat -A "$app/UninstDir.txt")"
[ -f "$app/unInstall.exe" ] || fail "unInstall.exe was not installed"
grep -qF 'file written: C:\e2e-large\App\data\part7.bin (104857600 bytes)' \
  <(iconv -f UTF-8 -t UTF-8 "$dest_dir/install.log") || fail "the log does not name the last part"
end_checks
