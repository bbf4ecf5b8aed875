#!/usr/bin/env bash
# Makes the seed corpora in fuzz/corpus from real builds; run again when a format changes:
#   bash fuzz/make_seeds.sh SETUPKIT TEST_STUB_EXE
# SETUPKIT is any build of the builder, TEST_STUB_EXE the test stub (tools/setupkit/stub) built
# for 32-bit Windows. Needs MinGW-w64 (i686 and x86_64), wrestool (icoutils) and python3.
set -euo pipefail
setupkit="$(realpath "$1")" stub="$(realpath "$2")"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
corpus="$root/fuzz/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stub_source="$root/tools/setupkit/stub"

# PE: the test stub's resources (icon, manifest, artwork, version) in a program of a few KB, as
# PE32 and PE32+; the icon target replaces the icon of the 32-bit one.
printf 'void __stdcall Start(void) {}\n' >"$work/start.c"
i686-w64-mingw32-windres -I"$stub_source" "$stub_source/test_stub.rc" -O coff -o "$work/r32.o"
x86_64-w64-mingw32-windres -I"$stub_source" "$stub_source/test_stub.rc" -O coff -o "$work/r64.o"
i686-w64-mingw32-gcc -Os -s -nostdlib -Wl,-e,_Start@0 "$work/start.c" "$work/r32.o" \
  -o "$corpus/pe_resources_fuzz/stub.exe"
x86_64-w64-mingw32-gcc -Os -s -nostdlib -e Start "$work/start.c" "$work/r64.o" \
  -o "$corpus/pe_resources_fuzz/stub64.exe"

# The demo installer built with the test stub (also as its uninstaller), and its resources.
"$setupkit" build "$root/examples/demo/product.toml" --stub "$stub" --uninstaller "$stub" \
  -o "$work/setup.exe" >/dev/null
extract() { wrestool -x --raw -t 10 -n "$1" "$work/setup.exe" >"$2"; }
extract 20004 "$corpus/setup_config_fuzz/demo.bin"
extract 20002 "$corpus/compressed_resource_fuzz/licence.bin"
extract 20003 "$work/package.bin"
python3 - "$work/package.bin" "$corpus/package_reader_fuzz/demo.bin" <<'PY'
import sys, zlib
data = open(sys.argv[1], 'rb').read()
open(sys.argv[2], 'wb').write(zlib.decompress(data[4:]))
PY
cp "$work/package.bin" "$corpus/compressed_resource_fuzz/package.bin"

# The same demo with its resources as xz streams.
cp -r "$root/examples/demo" "$work/demo-xz"
sed -i 's/^payload = /compression = "lzma"\npayload = /' "$work/demo-xz/product.toml"
"$setupkit" build "$work/demo-xz/product.toml" --stub "$stub" --uninstaller "$stub" \
  -o "$work/setup-xz.exe" >/dev/null
wrestool -x --raw -t 10 -n 20002 "$work/setup-xz.exe" >"$corpus/compressed_resource_fuzz/licence-xz.bin"
wrestool -x --raw -t 10 -n 20003 "$work/setup-xz.exe" >"$corpus/compressed_resource_fuzz/package-xz.bin"

# The demo with a registration: its extra record and version record; the test stub's version
# record as windres wrote it; an extra record with a code page section and sections of tags
# readers do not know.
cp -r "$root/examples/demo" "$work/demo"
printf '\n[registration]\nid = "Kestro.DemoProduct"\nversion = "2.1.0-beta"\npublisher = "%s"\n%s\n' \
  'Kestro 软件' 'url = "https://example.com/"' >>"$work/demo/product.toml"
"$setupkit" build "$work/demo/product.toml" --stub "$stub" --uninstaller "$stub" \
  -o "$work/registered.exe" >/dev/null
wrestool -x --raw -t 10 -n 20005 "$work/registered.exe" >"$corpus/extra_record_fuzz/demo.bin"
wrestool -x --raw -t 16 -n 1 "$work/registered.exe" >"$corpus/version_resource_fuzz/demo.bin"
wrestool -x --raw -t 16 -n 1 "$stub" >"$corpus/version_resource_fuzz/stub.bin"
python3 - "$corpus/extra_record_fuzz/unknown-sections.bin" <<'PY'
import struct, sys
def strings(*texts):
    return b''.join(struct.pack('<H', len(t.encode())) + t.encode() for t in texts)
def section(tag, body):
    return struct.pack('<HHI', tag, 0, len(body)) + body
sections = [section(7, b'\x01\x02\x03'), section(1, strings('A.B', '名', '1', 'P', '', 'c')),
            section(2, struct.pack('<HI', 936, 2)), section(9, b'')]
open(sys.argv[1], 'wb').write(b'SKX1' + struct.pack('<I', len(sections)) + b''.join(sections))
PY
# A registration and a branding (maker folder, a GBK window title, the licence box unticked).
python3 - "$corpus/extra_record_fuzz/branding.bin" <<'PY'
import struct, sys
def text(raw):
    return struct.pack('<H', len(raw)) + raw
def section(tag, body):
    return struct.pack('<HHI', tag, 0, len(body)) + body
registration = b''.join(text(t) for t in
                        [b'Demo.App', '演示'.encode(), b'1.2', b'Kestro', b'', b'x@y'])
branding = bytes([7, 0]) + text(b'Lumen') + text('安装'.encode('gbk'))
sections = [section(1, registration), section(3, branding)]
open(sys.argv[1], 'wb').write(b'SKX1' + struct.pack('<I', len(sections)) + b''.join(sections))
PY
# A code page and the checksums of an uninstaller, a licence and a package.
cat >"$work/checksums.py" <<'PY'
import struct, sys, zlib
def section(tag, body):
    return struct.pack('<HHI', tag, 0, len(body)) + body
entries = b''.join(struct.pack('<HII', rid, len(data), zlib.crc32(data))
                   for rid, data in [(20001, b'MZ'), (20002, b'licence'), (20003, b'\x78\x9c')])
sections = [section(2, struct.pack('<HI', 1252, 0)), section(5, entries)]
open(sys.argv[1], 'wb').write(b'SKX1' + struct.pack('<I', len(sections)) + b''.join(sections))
PY
python3 "$work/checksums.py" "$corpus/extra_record_fuzz/checksums.bin"

# The code page and the vendor's texts: a label in English, a message with a CR LF line end,
# a GBK label and a Big5 folder prompt.
python3 - "$corpus/extra_record_fuzz/texts.bin" <<'PY'
import struct, sys
def section(tag, body):
    return struct.pack('<HHI', tag, 0, len(body)) + body
def text(language, role, raw):
    return bytes([language, role]) + struct.pack('<H', len(raw)) + raw
texts = [text(0, 7, b'Installation complete'), text(0, 9, b'Not here.\r\nChoose another.'),
         text(1, 7, '安装完成'.encode('gbk')), text(2, 14, '請選擇資料夾'.encode('big5'))]
sections = [section(2, struct.pack('<HI', 936, 0)),
            section(4, struct.pack('<H', len(texts)) + b''.join(texts))]
open(sys.argv[1], 'wb').write(b'SKX1' + struct.pack('<I', len(sections)) + b''.join(sections))
PY

# Icons: the stub's, and the smallest images of the programs' own icons.
cp "$stub_source/stub.ico" "$corpus/icon_file_fuzz/stub.ico"

# Product descriptions: the demo's, and the smallest one that reads.
cp "$root/examples/demo/product.toml" "$corpus/product_description_fuzz/demo.toml"
printf "launch = 'a.exe'\ndefault_dir = 'C:\\\\A'\npayload = 'files'\n" \
  >"$corpus/product_description_fuzz/minimal.toml"

# The manifests and unInstall.ini as the installation run writes them (CR LF, code-page bytes).
python3 - "$corpus" <<'PY'
import sys
corpus = sys.argv[1]
def lines(*entries):
    return b''.join(e.encode('gbk') + b'\r\n' for e in entries)
open(f'{corpus}/manifest_list_fuzz/UninstFile.txt', 'wb').write(lines(
    'C:\\Program Files\\演示产品\\bin\\demo.txt', 'C:\\Program Files\\演示产品\\文档\\说明.txt',
    'C:\\Program Files\\演示产品\\unInstall.exe'))
open(f'{corpus}/manifest_list_fuzz/UninstDir.txt', 'wb').write(lines(
    'C:\\Program Files\\演示产品', 'C:\\Program Files\\演示产品\\bin', 'C:\\Program Files\\演示产品\\文档'))
open(f'{corpus}/manifest_list_fuzz/dll.txt', 'wb').write(b'')
open(f'{corpus}/uninstall_settings_fuzz/unInstall.ini', 'wb').write(
    b'[Language]\r\niLanguage=1\r\ntitle=' + '演示产品'.encode('gbk') + b'\r\n')
open(f'{corpus}/uninstall_settings_fuzz/edited.ini', 'wb').write(
    b'; edited by hand\n[ language ]\n  ILANGUAGE = "2"\nTitle = \'Demo product\'\n[Language]\ntitle=later\n')
PY
ls -l "$corpus"/*
