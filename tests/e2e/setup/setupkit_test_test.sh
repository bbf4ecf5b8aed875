#!/usr/bin/env bash
# setupkit_test_test.sh WINE_RUN SETUPKIT STUB UNINSTALL_EXE COMPONENT PRODUCT DEMO OUTDIR
# `setupkit test` on five installers, its Wine commands run through WINE_RUN (wine-run.sh) in
# copies of one ready prefix: the demo installer, in which everything holds; a product whose
# self-registering component keeps its registry key after the removal; a product whose
# manifest loses an entry after the installation (as a broken installer would write it), so that
# the uninstaller leaves that file behind; and an LZMA installer, whose package's order is its
# own, and the same product as zlib, in both of which everything holds and the same folders are
# recorded. Each run's JSON report must hold exactly the findings
# the fault makes. Then the ways it cannot run: Wine missing, and a file that is no installer.
set -euo pipefail
wine_run="$1" setupkit="$2" stub="$3" uninstall_exe="$4" component="$5" product="$6" demo="$7"
out="$8"
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh" setupkit-test

rm -rf "$out"
mkdir -p "$out"
build() {  # description installer
  "$setupkit" build "$1" -o "$2" --stub "$stub" --uninstaller "$uninstall_exe" >"$2.log" 2>&1 \
    || { cat "$2.log" >&2; exit 1; }
}
build "$demo/product.toml" "$out/setup-demo.exe"

parts="$out/product-parts"
cp -r "$product" "$parts"
mkdir -p "$parts/files/bin"
cp "$component" "$parts/files/bin/registry_component.dll"
cat >"$parts/product.toml" <<'TOML'
title = "Kestro Parts"
launch = "doc/readme.txt"
language = "en"
code_page = 1252
default_dir = 'C:\Program Files\Kestro Parts'
group = "Kestro Parts"
start_menu_shortcuts = true
licence = "licence.txt"
payload = "files"
components = ["bin/registry_component.dll"]

[[shortcuts]]
name = "Parts readme"
target = "doc/readme.txt"

[registration]
id = "Kestro.Parts"
name = "Kestro Parts"
version = "2.0"
publisher = "Kestro Test Publisher"
TOML
build "$parts/product.toml" "$out/setup-parts.exe"

plain="$out/product-plain"
cp -r "$product" "$plain"
cat >"$plain/product.toml" <<'TOML'
title = "Kestro Plain"
launch = "doc/readme.txt"
language = "en"
code_page = 1252
default_dir = 'C:\Program Files\Kestro Plain'
licence = "licence.txt"
payload = "files"
TOML
build "$plain/product.toml" "$out/setup-plain.exe"
# An LZMA installer, whose package puts the folders of small files before the large program, and
# the same product as zlib, in the walk's order: both runs must record the same folders, each
# folder's lines in the same order (notes\b\ is recorded, notes\ is not: it is made on the way).
lzma="$out/product-lzma"
cp -r "$product" "$lzma"
mkdir -p "$lzma/files/bin" "$lzma/files/notes/deep/er" "$lzma/files/notes/b"
head -c 400000 /dev/urandom >"$lzma/files/bin/large.dat"
echo one >"$lzma/files/notes/deep/er/1.txt"
echo two >"$lzma/files/notes/deep/2.txt"
echo three >"$lzma/files/notes/b/3.txt"
echo four >"$lzma/files/notes/x.txt"
echo top >"$lzma/files/top.txt"
cat >"$lzma/product-zlib.toml" <<'TOML'
title = "Kestro LZMA"
launch = "bin/large.dat"
language = "en"
code_page = 1252
default_dir = 'C:\Program Files\Kestro LZMA'
licence = "licence.txt"
payload = "files"
TOML
sed 's/^payload = /compression = "lzma"\npayload = /' "$lzma/product-zlib.toml" >"$lzma/product.toml"
build "$lzma/product.toml" "$out/setup-lzma.exe"
build "$lzma/product-zlib.toml" "$out/setup-lzma-as-zlib.exe"
for kind in lzma zlib; do  # keeps the folders the run recorded
  printf '#!/bin/sh\ncp "$1/UninstDir.txt" "%s"\n' "$out/recorded-$kind.txt" >"$out/keep-$kind.sh"
  chmod +x "$out/keep-$kind.sh"
done
"$setupkit" inspect "$out/setup-lzma.exe" --json >"$out/lzma-inspect.json"
last=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["package"]["files"][-1]["path"])' \
  "$out/lzma-inspect.json")
[ "$last" = '\bin\large.dat' ] || fail "the LZMA package does not end with its large program but $last"

# The fault: the manifest without the line of doc\readme.txt.
cat >"$out/drop-readme.sh" <<'SH'
#!/bin/sh
grep -v 'readme\.txt' "$1/UninstFile.txt" >"$1/UninstFile.new" && mv "$1/UninstFile.new" "$1/UninstFile.txt"
SH
chmod +x "$out/drop-readme.sh"

# One ready prefix, copied for each run.
"$wine_run" "$out/template" win32 cmd /c exit >/dev/null 2>&1 || fail "the template prefix was not made"
"$wine_run" "$out/template" win32 --stop

run_test() {  # name expected-status installer [options]
  local name="$1" expected="$2" installer="$3" code=0
  shift 3
  "$setupkit" test "$installer" --json --wine-runner "$wine_run" --prefix-template "$out/template" \
    "$@" >"$out/$name.json" 2>"$out/$name.err" || code=$?
  say "$name: exit status $code"
  [ "$code" = "$expected" ] || fail "$name: exit status $code, expected $expected: $(cat "$out/$name.err")"
}
# Compares a report's findings with the expected ones, given as JSON.
findings_are() {  # name expected-findings-json
  python3 - "$out/$1.json" "$2" <<'PY' || fail "$1: the findings are not the expected ones"
import json, sys
report = json.load(open(sys.argv[1]))
found = sorted((f['kind'], f['subject'], f['expected'], f['actual']) for f in report['findings'])
expected = sorted(tuple(f) for f in json.loads(sys.argv[2]))
for f in found: print('  found   ', f)
if found != expected:
    for f in expected: print('  expected', f)
    sys.exit(1)
assert report['passed'] == (not expected), report['passed']
PY
}

run_test demo 0 "$out/setup-demo.exe"
findings_are demo '[]'

run_test parts 1 "$out/setup-parts.exe"
clsid='{6F1C2E1A-3B7D-4C59-9E0A-5B2D7C4E8F31}'
# Wine's export shows the 32-bit view's classes under both of its names.
findings_are parts "$(python3 - "$clsid" <<'PY'
import json, sys
findings = []
for classes in ('Classes\\Wow6432Node', 'Wow6432Node\\Classes'):
    key = 'HKEY_LOCAL_MACHINE\\Software\\' + classes + '\\CLSID\\' + sys.argv[1]
    server = key + '\\InprocServer32'
    findings += [
        ['left registry', '[' + key + ']', 'absent', 'the key'],
        ['left registry', '[' + key + ']', 'absent', '@="Kestro test component"'],
        ['left registry', '[' + server + ']', 'absent', 'the key'],
        ['left registry', '[' + server + ']', 'absent',
         '@="C:\\\\setupkit-test\\\\bin\\\\registry_component.dll"'],
        ['left registry', '[' + server + ']', 'absent', '"ThreadingModel"="Apartment"'],
    ]
print(json.dumps(findings))
PY
)"

run_test lzma 0 "$out/setup-lzma.exe" --after-install "$out/keep-lzma.sh"
findings_are lzma '[]'
run_test lzma-as-zlib 0 "$out/setup-lzma-as-zlib.exe" --after-install "$out/keep-zlib.sh"
findings_are lzma-as-zlib '[]'
python3 - "$out/recorded-zlib.txt" "$out/recorded-lzma.txt" <<'PY' || fail "the LZMA run recorded other folders"
import sys
walk, lzma = (open(name, 'rb').read().decode('cp1252').split('\r\n') for name in sys.argv[1:])
print('  recorded (walk order):', walk)
print('  recorded (LZMA order):', lzma)
group = lambda line: line.split('\\')[2] if line else ''
assert sorted(walk) == sorted(lzma)
for name in {group(line) for line in walk}:
    assert [l for l in walk if group(l) == name] == [l for l in lzma if group(l) == name], name
notes = [l for l in lzma if group(l) == 'notes']
assert notes == ['C:\\setupkit-test\\notes\\b\\', 'C:\\setupkit-test\\notes\\deep\\',
                 'C:\\setupkit-test\\notes\\deep\\er\\'], notes
assert walk != lzma, 'the two runs recorded the same lines in the same order: no reorder shown'
PY

run_test manifest 1 "$out/setup-plain.exe" --after-install "$out/drop-readme.sh"
# The clean-up script takes the installation folder away whole, the file the manifest lacks too.
findings_are manifest '[
  ["manifest", "UninstFile.txt", "lists C:\\setupkit-test\\doc\\readme.txt", "does not"]
]'

code=0
SETUPKIT_WINE=/nonexistent/wine "$setupkit" test "$out/setup-plain.exe" >/dev/null \
  2>"$out/no-wine.err" || code=$?
[ "$code" = 2 ] || fail "without Wine: exit status $code, expected 2"
grep -qF 'SETUPKIT_WINE names /nonexistent/wine, which is no program' "$out/no-wine.err" \
  || fail "without Wine: the message does not say so: $(cat "$out/no-wine.err")"
code=0
PATH=/nonexistent "$setupkit" test "$out/setup-plain.exe" >/dev/null 2>"$out/no-path.err" || code=$?
[ "$code" = 2 ] || fail "without wine on PATH: exit status $code, expected 2"
grep -qF 'Wine is not installed' "$out/no-path.err" \
  || fail "without wine on PATH: the message does not say so: $(cat "$out/no-path.err")"
code=0
"$setupkit" test "$out/drop-readme.sh" >/dev/null 2>"$out/not-installer.err" || code=$?
[ "$code" = 2 ] || fail "a file that is no installer: exit status $code, expected 2"
grep -qF 'drop-readme.sh' "$out/not-installer.err" \
  || fail "a file that is no installer: the message does not name it: $(cat "$out/not-installer.err")"
end_checks
