#!/usr/bin/env bash
# setupkit.exe under Wine against the Linux setupkit, from the same inputs: the demo product with
# a few more payload files (Chinese names in folders, names whose byte order differs from their
# case-blind order), read from a Chinese folder name and written to one. The installers must be
# byte for byte the same; inspect must print the same, verify must pass it and fail a damaged
# copy, extract must give back the payload's files under their names, and the installed layout
# (cmake --install) must let setupkit.exe find the stub and the uninstaller by itself.
# Exit 77 with a SKIPPED: line when the Linux setupkit is not built.
set -euo pipefail
runner="$1" native="$2" setupkit_exe="$3" stub="$4" uninstaller="$5" demo="$6" build_dir="$7"
work="$8"

if [ ! -x "$native" ]; then
  echo "SKIPPED: the Linux setupkit ($native) is not built: cmake --build --preset native"
  exit 77
fi
fail() { echo "FAILED: $*" >&2; exit 1; }
# Wine turns the command line and file names from the locale's encoding into UTF-16.
export LC_ALL=C.UTF-8
wine() { "$runner" "$@"; }

rm -rf "$work" && mkdir -p "$work" && cd "$work"
product="产品 目录"
cp -r "$demo" "$product"
mkdir -p "$product/files/数据/第二层"
printf 'zeta\n' > "$product/files/Zeta.txt"
printf 'alpha\n' > "$product/files/alpha.txt"
printf '表格\n' > "$product/files/数据/第二层/表格.dat"
printf 'b\n' > "$product/files/数据/B.txt"
mkdir programs && cp "$stub" programs/setup.exe && cp "$uninstaller" programs/unInstall.exe
mkdir linux 输出

"$native" build "$product/product.toml" -o linux/setup.exe --stub programs/setup.exe \
  --uninstaller programs/unInstall.exe || fail "the Linux setupkit could not build the product"
wine "$setupkit_exe" build "$product/product.toml" -o 输出/安装.exe --stub programs/setup.exe \
  --uninstaller programs/unInstall.exe || fail "setupkit.exe could not build the product"
cmp linux/setup.exe 输出/安装.exe || fail "setupkit.exe wrote another installer than the Linux setupkit"
# With xz streams too: the same encoder, single-threaded, on both.
sed 's/^payload = /compression = "lzma"\npayload = /' "$product/product.toml" > "$product/lzma.toml"
"$native" build "$product/lzma.toml" -o linux/setup-lzma.exe --stub programs/setup.exe \
  --uninstaller programs/unInstall.exe || fail "the Linux setupkit could not build the LZMA product"
wine "$setupkit_exe" build "$product/lzma.toml" -o 输出/lzma.exe --stub programs/setup.exe \
  --uninstaller programs/unInstall.exe || fail "setupkit.exe could not build the LZMA product"
cmp linux/setup-lzma.exe 输出/lzma.exe || fail "setupkit.exe wrote another LZMA installer than the Linux setupkit"
wine "$setupkit_exe" verify 输出/lzma.exe > verify-lzma.txt || fail "verify fails the LZMA installer: $(cat verify-lzma.txt)"

# The console's line ends are CR LF; the text must be the same.
for options in "" "--json"; do
  "$native" inspect 输出/安装.exe $options > inspect-linux.txt
  wine "$setupkit_exe" inspect 输出/安装.exe $options | tr -d '\r' > inspect-windows.txt
  diff -u inspect-linux.txt inspect-windows.txt || fail "inspect $options prints otherwise under Wine"
done
grep -qF '"\\数据\\第二层\\表格.dat"' inspect-windows.txt || fail "inspect --json lacks a Chinese file name"

wine "$setupkit_exe" verify 输出/安装.exe > verify.txt || fail "verify fails the installer: $(cat verify.txt)"
# The package's compressed data damaged in place: verify must fail as the Linux one does.
wrestool -x --raw --type=10 --name=20003 输出/安装.exe > package.bin
cp 输出/安装.exe damaged.exe
python3 - damaged.exe package.bin <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
package = open(sys.argv[2], "rb").read()
at = data.find(package)
if len(package) < 64 or at < 0 or data.find(package, at + 1) >= 0:
    sys.exit("FAILED: the package resource is not found once in the installer")
data[at + 40:at + 48] = b"\xff" * 8
open(sys.argv[1], "wb").write(data)
PY
set +e
"$native" verify damaged.exe > verify-linux.txt 2>&1; linux_code=$?
wine "$setupkit_exe" verify damaged.exe 2>&1 | tr -d '\r' > verify-windows.txt
code=${PIPESTATUS[0]}
set -e
[ "$code" = 1 ] && [ "$linux_code" = 1 ] || fail "verify exits $code (Linux: $linux_code) on a damaged package"
diff -u verify-linux.txt verify-windows.txt || fail "verify reports the damage otherwise under Wine"

wine "$setupkit_exe" extract 输出/安装.exe -o 取出 || fail "extract failed under Wine"
diff -r "$product/files" 取出 || fail "the extracted files differ from the payload"

# The installed layout: bin/setupkit.exe finds share/setupkit/setup.exe and unInstall.exe.
cmake --install "$build_dir" --prefix installed > install.log || fail "cmake --install failed"
for file in bin/setupkit.exe share/setupkit/setup.exe share/setupkit/unInstall.exe; do
  [ -f "installed/$file" ] || fail "cmake --install put no $file"
done
wine installed/bin/setupkit.exe build "$product/product.toml" -o installed.exe \
  || fail "the installed setupkit.exe did not find the stub and the uninstaller"
"$native" build "$product/product.toml" -o linux/installed.exe \
  --stub installed/share/setupkit/setup.exe --uninstaller installed/share/setupkit/unInstall.exe
cmp linux/installed.exe installed.exe || fail "the installed setupkit.exe took other programs"
echo "setupkit.exe and the Linux setupkit wrote the same installer"
