#!/usr/bin/env bash
# setupkit as a user runs it: help and exit statuses, a build checked by independent readers
# (wrestool, objdump), inspect --json against what went in, verify on a sound and a damaged
# installer, bad input, the progress bar only on a terminal, the stub found in the installed
# layout, and built 32-bit and 64-bit installers run under Wine, whose loader must find every
# payload resource. A check that cannot be made here is reported and the test exits 77 (skipped)
# once the others have passed.
set -euo pipefail
setupkit="$1" stub32="$2" stub64="$3" work="$4"
wine_run="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)/scripts/wine-run.sh"
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAILED: $*" >&2; exit 1; }
skipped=()
skip() { echo "SKIPPED: $*"; skipped+=("$*"); }
status() { set +e; "$@" >/dev/null 2>&1; echo $?; set -e; }

for command in "" build inspect extract verify manifest; do
  [ "$(status "$setupkit" $command --help)" = 0 ] || fail "setupkit $command --help"
done
[ "$(status "$setupkit")" = 2 ] || fail "no command must be a usage error (2)"
[ "$(status "$setupkit" build)" = 2 ] || fail "build without arguments must be a usage error (2)"
[ "$(status "$setupkit" frobnicate)" = 2 ] || fail "an unknown command must be a usage error (2)"

mkdir -p payload/bin "payload/文档"
cp "$stub32" payload/bin/app.exe
printf 'readme\n' > "payload/文档/说明.txt"
: > payload/empty.txt
cat > product.toml <<'TOML'
title = "演示"
launch = "bin/app.exe"
default_dir = 'C:\Program Files\演示'
group = "演示"
payload = "payload"
components = ["bin/app.exe"]

[[shortcuts]]
name = "说明"
target = "文档/说明.txt"

[[shortcuts]]
name = "Home"
url = "https://example.invalid/"
TOML

"$setupkit" build product.toml -o setup.exe --stub "$stub32" --uninstaller "$stub32" 2>build.err
if grep -q $'\r' build.err; then fail "progress bar drawn although standard error is no terminal"; fi

# An independent reader lists our payload resources beside the stub's own.
wrestool -l setup.exe > resources.txt
for id in 20001 20003 20004; do
  grep -q -- "--type=10 --name=$id " resources.txt || fail "wrestool does not list RCDATA $id"
done
for kind in "--type=14 --name='MAINICON'" "--type=16 --name=1" "--type=24 --name=1" \
            "--type=10 --name=200"; do
  grep -q -- "$kind" resources.txt || fail "the stub's resource $kind is gone"
done
# The same product as xz streams: inspect names the codec of each, verify passes it, and extract
# gives back every payload file as it is.
sed 's/^payload = /compression = "lzma"\npayload = /' product.toml > lzma.toml
"$setupkit" build lzma.toml -o setup-lzma.exe --stub "$stub32" --uninstaller "$stub32" 2>/dev/null
"$setupkit" inspect setup-lzma.exe > inspect-lzma.txt
for line in "20001 uninstaller  xz" "20003 package      xz"; do
  grep -qF "  $line " inspect-lzma.txt || fail "inspect of the LZMA installer lacks \"$line\""
done
grep -qF "  20003 package      zlib " <("$setupkit" inspect setup.exe) || fail "inspect of setup.exe names no zlib package"
"$setupkit" verify setup-lzma.exe > /dev/null || fail "verify fails the LZMA installer"
"$setupkit" extract setup-lzma.exe -o lzma-files > /dev/null
diff -r payload lzma-files > /dev/null || fail "extract of the LZMA installer differs from the payload"
wrestool -x --raw --type=10 --name=20004 setup.exe > config.bin
[ "$(stat -c %s config.bin)" = 556 ] || fail "wrestool extracts a configuration record of the wrong size"
i686-w64-mingw32-objdump -p setup.exe > headers.txt || fail "objdump cannot read setup.exe"
grep -q 'Resource Directory \[.rsrc\]' headers.txt || fail "objdump finds no resource directory"

"$setupkit" inspect setup.exe --json > inspect.json
wrestool -x --raw --type=10 --name=20001 setup.exe > uninstaller.res
wrestool -x --raw --type=10 --name=20003 setup.exe > package.res
wrestool -x --raw --type=10 --name=20005 setup.exe > plain-extra.bin
python3 - inspect.json <<'PY'
import json, os, sys
data = json.load(open(sys.argv[1]))
# The installer's size split into its parts: what wrestool extracts, summing to the file's size.
size = data["size"]
assert size["bytes"] == os.path.getsize("setup.exe"), size
assert size["package"] == os.path.getsize("package.res"), size
assert size["uninstaller"] == os.path.getsize("uninstaller.res"), size
assert size["configuration"] == 556 and size["signature"] == 0 and size["backgrounds"] == 0, size
assert size["stub_resources"] > 0 and size["stub_code_and_headers"] > 0, size
assert sum(v for k, v in size.items() if k not in ("bytes", "shares")) == size["bytes"], size
# The shares: the stub whole, then the payload's parts, each with its percentage of the file.
shares = {s["part"]: s for s in size["shares"]}
assert list(shares) == ["stub", "configuration", "extra record", "package", "uninstaller",
                        "licence", "backgrounds", "signature"], shares
# Without [registration] the extra record states the code page alone.
assert size["extra_record"] == os.path.getsize("plain-extra.bin") > 0, size
assert "registration" not in data and data["code_page"] == 936, data
assert data["code_page_from"] == "installer" and data["excluded_files"] == 0, data
assert sum(s["bytes"] for s in shares.values()) == size["bytes"], shares
assert shares["stub"]["bytes"] == size["stub_resources"] + size["stub_code_and_headers"], shares
for part, share in shares.items():
    assert share["bytes"] == size.get(part, share["bytes"]), (part, share)
    assert abs(share["percent"] - 100 * share["bytes"] / size["bytes"]) < 1e-3, (part, share)
package = data["package"]
files = [(f["path"], f["size"]) for f in package["files"]]
import os
expected = [("\\bin\\app.exe", os.path.getsize("payload/bin/app.exe")), ("\\empty.txt", 0),
            ("\\文档\\说明.txt", 7)]
assert files == expected, files
assert package["launch"] == "\\bin\\app.exe" and package["title"] == "演示"
assert package["shortcuts"] == [
    {"kind": "link", "target": "\\文档\\说明.txt", "name": "说明", "icon_bytes": 0},
    {"kind": "url", "target": "https://example.invalid/", "name": "Home", "icon_bytes": 0}]
assert package["components"] == ["\\bin\\app.exe"]
config = data["config"]
assert config["default_dir"] == "C:\\Program Files\\演示" and config["group"] == "演示"
assert config["required_bytes"] == sum(size for _, size in expected)
assert 0 < package["ratio"] < 1
PY
"$setupkit" inspect setup.exe | grep -q '说明' || fail "inspect shows no file names"

# Exclude patterns: the build says how many files it left out, and inspect reads the count back.
{ printf 'exclude = ["empty.txt"]\n'; cat product.toml; } > excluded.toml
"$setupkit" build excluded.toml -o excluded.exe --stub "$stub32" --uninstaller "$stub32" > excluded.out
grep -q 'excluded.exe: 1 file of the payload folder left out by exclude' excluded.out ||
  fail "the build does not report the excluded file: $(cat excluded.out)"
"$setupkit" inspect excluded.exe | grep -q '^  excluded files *1 ' || fail "inspect shows no excluded count"
"$setupkit" inspect excluded.exe | grep -q 'empty.txt' && fail "the excluded file is in the package"

"$setupkit" verify setup.exe > verify.txt || fail "verify refuses a sound installer"
# Damage the package's compressed data in place: verify must fail, naming the resource.
offset=$(sed -n 's/.*--name=20003 .*offset=\(0x[0-9a-f]*\).*/\1/p' resources.txt)
cp setup.exe damaged.exe
printf '\xff\xff\xff\xff\xff\xff\xff\xff' | dd of=damaged.exe bs=1 seek=$((offset + 40)) conv=notrunc status=none
set +e; "$setupkit" verify damaged.exe > verify-damaged.txt 2>&1; code=$?; set -e
[ "$code" = 1 ] || fail "verify exits $code on a damaged package"
grep -q 'FAILED   20003 package' verify-damaged.txt || fail "verify does not name the damaged package"

# With [registration]: the extra record and the version record as wrestool extracts them,
# inspect's report, extract as before, and the winget manifest as a YAML reader reads it.
{ cat product.toml; printf '\n[registration]\nid = "Kestro.Demo"\nversion = "2.1.0"\n'
  printf 'publisher = "Kestro 软件"\n'; } > registered.toml
"$setupkit" build registered.toml -o registered.exe --stub "$stub32" --uninstaller "$stub32"
wrestool -x --raw --type=10 --name=20005 registered.exe > extra.bin
[ "$(head -c 4 extra.bin)" = SKX1 ] || fail "wrestool finds no extra record in registered.exe"
wrestool -x --raw --type=16 --name=1 registered.exe > version.bin
"$setupkit" inspect registered.exe --json > registered.json
"$setupkit" manifest registered.exe --winget > manifest.yaml
[ "$(status "$setupkit" manifest registered.exe)" = 2 ] || fail "manifest without --winget must be a usage error (2)"
"$setupkit" extract registered.exe -o registered-files
cmp -s "registered-files/文档/说明.txt" "payload/文档/说明.txt" || fail "extract of registered.exe"
python3 - <<'PY'
import hashlib, json, yaml
version = open("version.bin", "rb").read().decode("utf-16-le")
for text in ("演示 Setup", "Kestro 软件", "2.1.0", "080403a8"):
    assert text in version, (text, version)
data = json.load(open("registered.json"))
assert data["registration"] == {"id": "Kestro.Demo", "name": "演示", "version": "2.1.0",
                                "publisher": "Kestro 软件", "url": "", "contact": ""}, data
assert data["size"]["extra_record"] == len(open("extra.bin", "rb").read()), data["size"]
entry = yaml.safe_load(open("manifest.yaml", encoding="utf-8"))["Installers"][0]
assert entry["InstallerSha256"] == hashlib.sha256(open("registered.exe", "rb").read()).hexdigest().upper()
assert entry["AppsAndFeaturesEntries"] == [{"DisplayName": "演示", "DisplayVersion": "2.1.0",
                                            "Publisher": "Kestro 软件", "ProductCode": "Kestro.Demo"}]
PY

# With [texts]: inspect lists the vendor's words by language and role, decoded from the code page,
# the message's line end as the description writes it, and verify reads them.
{ cat product.toml; printf '\n[texts.en]\nsuccess = "Installation complete"\n'
  printf 'invalid_destination = "Not here.\\nChoose another."\n[texts.zh-CN]\nsuccess = "安装完成"\n'; } > texts.toml
"$setupkit" build texts.toml -o texts.exe --stub "$stub32" --uninstaller "$stub32"
"$setupkit" verify texts.exe > verify-texts.txt || fail "verify of texts.exe: $(cat verify-texts.txt)"
"$setupkit" inspect texts.exe --json > texts.json
"$setupkit" inspect texts.exe > texts.txt
grep -q '^  zh-CN  success  *"安装完成"$' texts.txt || fail "inspect shows no texts: $(cat texts.txt)"
grep -q '^  en     invalid_destination  *"Not here.\\nChoose another."$' texts.txt ||
  fail "inspect shows the message otherwise: $(cat texts.txt)"
python3 - <<'PY'
import json
data = json.load(open("texts.json"))
assert data["texts"] == [
    {"language": "en", "role": "success", "text": "Installation complete"},
    {"language": "en", "role": "invalid_destination", "text": "Not here.\nChoose another."},
    {"language": "zh-CN", "role": "success", "text": "安装完成"},
], data["texts"]
assert "texts" not in json.load(open("registered.json"))
PY

# With [branding]: inspect shows the names the window takes, decoded from the code page.
{ cat product.toml; printf '\n[branding]\nmaker_folder = "演示厂"\nwindow_title = "演示 安装"\n'
  printf 'licence_ticked = false\n'; } > branded.toml
"$setupkit" build branded.toml -o branded.exe --stub "$stub32" --uninstaller "$stub32"
"$setupkit" inspect branded.exe > branded.txt
grep -q '^  window title  *"演示 安装"$' branded.txt || fail "inspect shows no title: $(cat branded.txt)"
grep -q '^  licence box  *starts clear$' branded.txt || fail "inspect shows no box: $(cat branded.txt)"
"$setupkit" inspect branded.exe --json > branded.json
python3 - <<'PY'
import json
data = json.load(open("branded.json"))
assert data["branding"] == {"maker_folder": "演示厂", "window_title": "演示 安装",
                            "licence_ticked": False}, data["branding"]
assert "branding" not in json.load(open("registered.json"))
PY

# Bad input: exit 1, a message naming the file, and no output file.
sed 's|launch = "bin/app.exe"|launch = "bin/none.exe"|' product.toml > bad.toml
set +e; "$setupkit" build bad.toml -o bad.exe --stub "$stub32" --uninstaller "$stub32" 2>bad.err; code=$?; set -e
[ "$code" = 1 ] || fail "a bad description exits $code"
grep -q 'bad.toml: launch "bin/none.exe" names no file' bad.err || fail "message: $(cat bad.err)"
[ ! -e bad.exe ] || fail "a failed build left bad.exe behind"
[ -z "$(ls | grep 'bad.exe')" ] || fail "a failed build left a temporary file"

# On a terminal the build draws its progress.
if command -v script >/dev/null; then
  script -qec "'$setupkit' build product.toml -o tty.exe --stub '$stub32' --uninstaller '$stub32'" /dev/null > tty.txt
  grep -q 'reading 3 files' tty.txt || fail "no progress bar on a terminal"
  cmp -s tty.exe setup.exe || fail "a build on a terminal gives other bytes"
else
  skip "the progress bar on a terminal is not checked: util-linux's script, which gives the build a terminal, is missing"
fi

# Without --stub and --uninstaller, setup.exe and unInstall.exe come from the installed layout
# beside setupkit (found through its own file, links resolved); the test stub only when named.
mkdir -p prefix/bin prefix/share/setupkit elsewhere
cp "$setupkit" prefix/bin/setupkit
ln -s "$PWD/prefix/bin/setupkit" elsewhere/setupkit
cp "$stub32" prefix/share/setupkit/setupkit_test_stub.exe
set +e; elsewhere/setupkit build product.toml -o unnamed.exe 2>unnamed.err; code=$?; set -e
[ "$code" = 1 ] || fail "a build with no stub to be found exits $code"
for place in "$PWD/prefix/share/setupkit/setup.exe" "$PWD/prefix/bin/setup.exe"; do
  grep -qF "  $place" unnamed.err || fail "the message does not name $place: $(cat unnamed.err)"
done
[ ! -e unnamed.exe ] || fail "a build with no stub left unnamed.exe behind"
cp "$stub32" prefix/share/setupkit/setup.exe
cp "$stub32" prefix/share/setupkit/unInstall.exe
elsewhere/setupkit build product.toml -o installed.exe
cmp -s installed.exe setup.exe || fail "the installed layout's programs give another installer"

# Wine's loader finds every payload resource of the built 32-bit installer (what users run) and
# of a 64-bit one, and the stub finds them sound.
"$setupkit" build product.toml -o setup64.exe --stub "$stub64" --uninstaller "$stub64"
wine_prefix="$work/../wineprefix"
trap '"$wine_run" "$wine_prefix" win32 --stop' EXIT
route=$("$wine_run" --route)
for installer in setup.exe:win32 setup64.exe:win64; do
  file="${installer%%:*}" bits="${installer#*:}"
  if [ "$bits" = win32 ] && [ "$route" = none ]; then
    skip "no 32-bit route: this machine runs no 32-bit program, so the built 32-bit installer was not run"
    continue
  fi
  set +e; "$wine_run" "$wine_prefix" "$bits" "$file" > "$file.out" 2> "$file.err"; code=$?; set -e
  cat "$file.out"
  [ "$code" = 0 ] || fail "the built installer $file exits $code under Wine: $(cat "$file.out" "$file.err")"
  grep -q 'installer resources: sound' "$file.out" || fail "the stub in $file did not check its resources"
done

if [ "${#skipped[@]}" -gt 0 ]; then
  echo "command line: the other checks passed; skipped: ${skipped[*]}"
  exit 77
fi
echo "command line: all checks passed"
