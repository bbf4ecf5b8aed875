#!/usr/bin/env bash
# cmake_package_test.sh RUNNER PREFIX ROOT TOOLCHAIN VENDOR EXIT_CODE_OF OUTDIR
# A vendor's CMake project (VENDOR, cross-built with TOOLCHAIN) finds setupkit in the unpacked
# Debian package ROOT through CMAKE_PREFIX_PATH; cpack makes its installer with the package's
# CPack generator, which setupkit inspect --json reads back (the vendor name with a quote and a
# backslash as written); setupkit_add_installer's build step is made again when its inputs change
# and only then; the installer runs silently under Wine and installs the program, which runs,
# and the uninstaller removes it.
set -euo pipefail
runner="$1" prefix="$2" root="$3" toolchain="$4" vendor="$5" exit_code_of="$6" out="$7"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/support/checks.sh" cmake-package
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/support/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/support/unattended_runs.sh"

setupkit="$root/usr/bin/setupkit"
[ -x "$setupkit" ] || { say "FAIL: no unpacked package at $root (the test package.debian makes it)"; exit 1; }
rm -rf "$out" && mkdir -p "$out"
# A copy, whose sources the test touches.
cp -r "$vendor" "$out/src"
vendor="$out/src"
build="$out/build"
run() {  # log command...
  local log="$1"; shift
  "$@" >"$out/$log" 2>&1 || { cat "$out/$log"; say "FAIL: $*"; exit 1; }
}
run configure.log cmake -G Ninja -S "$vendor" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$root/usr"
found=$(sed -n 's/^setupkit_DIR:PATH=//p' "$build/CMakeCache.txt")
[ "$found" = "$root/usr/share/setupkit/cmake" ] || fail "find_package(setupkit) found '$found'"
run build.log cmake --build "$build"
(cd "$build" && cpack >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; say "FAIL: cpack"; exit 1; }
installer="$build/Kestro Hello-2.4.1-win32.exe"
[ -f "$installer" ] || { cat "$out/cpack.log"; say "FAIL: cpack made no $(basename "$installer")"; exit 1; }
cp "$build/hello.exe" "$out/hello-packed.exe"  # the rebuilds below make it again

"$setupkit" inspect --json "$installer" >"$out/inspect.json"
python3 - "$out/inspect.json" <<'PY' || fail "the installer is not what the CPack variables say"
import json, sys
report = json.load(open(sys.argv[1]))
expected = {
    ("registration",): {"id": "Kestro_Hello", "name": "Kestro Hello", "version": "2.4.1",
                        "publisher": 'Kestro "Quoted" \\ Tools', "url": "", "contact": ""},
    ("code_page",): 1252,
    ("config", "language"): 0,
    ("config", "default_dir"): "C:\\Program Files\\Kestro Hello",
    ("config", "group"): "Kestro Hello",
    ("package", "title"): "Kestro Hello",
    ("package", "launch"): "\\bin\\hello.exe",
    ("package", "shortcuts"): [{"kind": "link", "target": "\\bin\\hello.exe",
                                "name": "Kestro Hello", "icon_bytes": 0}],
}
bad = 0
for path, want in expected.items():
    got = report
    for key in path:
        got = got[key]
    if got != want:
        print(f"{'.'.join(path)}: {got!r}, expected {want!r}")
        bad += 1
files = sorted(f["path"] for f in report["package"]["files"])
if files != ["\\bin\\hello.exe", "\\readme.txt"]:
    print(f"payload files: {files}")
    bad += 1
if not any(r["type"] == "rcdata" and r["name"] == "20002" for r in report["resources"]):
    print("no licence resource (20002)")
    bad += 1
sys.exit(1 if bad else 0)
PY

# The build step: made with the build, again only when an input changes.
step="$build/step-setup.exe"
[ -f "$step" ] || fail "setupkit_add_installer made no $step"
"$setupkit" verify "$step" >/dev/null || fail "the build step's installer is not sound"
rebuilt() {  # what: builds, says whether the installer was made again
  local before after
  before=$(stat -c %y "$step")
  sleep 1.1
  cmake --build "$build" >>"$out/rebuild.log" 2>&1 || fail "build after $1"
  after=$(stat -c %y "$step")
  [ "$before" != "$after" ]
}
rebuilt "nothing changed" && fail "the build step ran again with nothing changed"
touch "$build/step.toml"
rebuilt "the description changed" || fail "the build step did not run after its description changed"
touch "$vendor/hello.c"
rebuilt "the program's source changed" || fail "the build step did not run after the program changed"
touch "$build/payload/notes.txt"
rebuilt "a payload file changed" || fail "the build step did not run after a payload file changed"
printf 'added\r\n' >"$build/payload/added.txt"
rebuilt "a payload file was added" || fail "the build step did not run after a file was added"
rebuilt "nothing changed since" && fail "the build step ran again with nothing changed since"

# Silent installation under Wine.
drive_c="$prefix/drive_c"
work="$drive_c/cmake-package"
dest="$drive_c/Kestro Hello Test"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestro_Hello'
rm -rf "$work" "$dest"
# What an earlier run that failed left goes first, clean-up script folders too.
find "$drive_c/users" "$drive_c/windows/temp" -path '*/[Tt]emp/unInstall-*' -prune \
  -exec rm -rf {} + 2>/dev/null || true
find "$drive_c/users" \( -path '*/Start Menu/Programs/Kestro Hello' \
  -o -path '*/Desktop/Kestro Hello.lnk' \) -prune -exec rm -rf {} + 2>/dev/null || true
"$runner" reg delete "$key" /reg:32 /f >/dev/null 2>&1 || true
mkdir -p "$work"
cp "$installer" "$work/setup-hello.exe"
cp "$exit_code_of" "$work/exit_code_of.exe"
exit_code_program='C:\cmake-package\exit_code_of.exe'
expect_code 0 'C:\cmake-package\setup-hello.exe /S /LOG=C:\cmake-package\install.log /D=C:\Kestro Hello Test' \
  "silent installation"
cmp -s "$dest/bin/hello.exe" "$out/hello-packed.exe" || fail "bin/hello.exe is not the program built"
cmp -s "$dest/readme.txt" "$vendor/readme.txt" || fail "readme.txt is not the one installed by CMake"
[ -f "$dest/unInstall.exe" ] || fail "no unInstall.exe"
for line in 'silent installation' 'shortcut made (start menu): ' \
  "registered: $key" 'exit code 0: success'; do
  log_has "$work/install.log" "$line"
done
greeting=$("$runner" 'C:\Kestro Hello Test\bin\hello.exe' 2>>"$out/wine.err" | tr -d '\r')
[ "$greeting" = "Kestro Hello" ] || fail "the installed program printed '$greeting'"

expect_code 0 '"C:\Kestro Hello Test\unInstall.exe" /S' "silent removal"
wait_until 90 test ! -e "$dest/bin/hello.exe" || fail "the uninstaller left bin/hello.exe"
wait_until 30 no_script_folder || fail "the clean-up script's folder is left"
end_checks
