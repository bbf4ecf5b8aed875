#!/usr/bin/env bash
# debian_package_test.sh VERSION NATIVE_RELEASE_BUILD SETUP_EXE UNINSTALL_EXE DEMO OUTDIR
# The Debian package as a vendor's CI installs it: cpack -G DEB in the release build folder makes
# setupkit_VERSION_ARCH.deb; its control fields, lintian (no error), its files unpacked with
# dpkg-deb -x into OUTDIR/root (the Windows programs those of the Windows build), --version and
# man setupkit from there, and the demo installer built by the unpacked setupkit, which must find
# its programs in ../share/setupkit, byte for byte the one the build folder's setupkit builds.
# OUTDIR/root is left for the CMake package's test.
set -euo pipefail
version="$1" release_build="$2" setup_exe="$3" uninstall_exe="$4" demo="$5" out="$6"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/support/checks.sh" debian-package

[ -f "$release_build/CPackConfig.cmake" ] || {
  say "FAIL: no release build at $release_build: cmake --preset native-release && cmake --build --preset native-release"
  exit 1
}
command -v lintian >/dev/null || { say "FAIL: lintian is missing: bash scripts/bootstrap.sh"; exit 1; }
rm -rf "$out" && mkdir -p "$out"

cpack --config "$release_build/CPackConfig.cmake" -G DEB -B "$out/deb" >"$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log"; say "FAIL: cpack -G DEB"; exit 1; }
deb="$out/deb/setupkit_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$out/deb"; say "FAIL: cpack made no $(basename "$deb")"; exit 1; }
say "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = setupkit ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Recommends)" = osslsigncode ] || fail "Recommends is '$(field Recommends)'"
[ "$(field Suggests)" = wine ] || fail "Suggests is '$(field Suggests)'"
for library in libc6 libstdc++6 zlib1g; do
  field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$library" || fail "Depends lacks $library: $(field Depends)"
done

# lintian's tags, all of them shown; an error fails.
lintian --display-info --pedantic "$deb" >"$out/lintian.txt" 2>&1 || true
say "lintian:"; sed 's/^/    /' "$out/lintian.txt"
grep -q '^E: ' "$out/lintian.txt" && fail "lintian reports errors"
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian --fail-on error fails"

root="$out/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
[ -x "$root/usr/bin/setupkit" ] || fail "no usr/bin/setupkit"
cmp -s "$share/setupkit/setup.exe" "$setup_exe" || fail "share/setupkit/setup.exe is not $setup_exe"
cmp -s "$share/setupkit/unInstall.exe" "$uninstall_exe" \
  || fail "share/setupkit/unInstall.exe is not $uninstall_exe"
for file in setupkit/cmake/setupkitConfig.cmake setupkit/cmake/setupkitConfigVersion.cmake \
  setupkit/cmake/setupkit-cpack.cmake setupkit/prefix_state.sh man/man1/setupkit.1.gz \
  doc/setupkit/copyright \
  doc/setupkit/changelog.gz doc/setupkit/guide.md doc/setupkit/setupkit.md \
  doc/setupkit/product-description.md; do
  [ -f "$share/$file" ] || fail "the package lacks usr/share/$file"
done

printed=$("$root/usr/bin/setupkit" --version)
[ "$printed" = "$version" ] || fail "setupkit --version prints '$printed', not $version"

# man finds the page by its name in the unpacked tree, and renders it without a warning.
MANPATH="$share/man" MANWIDTH=80 man --warnings -P cat setupkit >"$out/man.txt" 2>"$out/man.err" \
  || fail "man setupkit: $(cat "$out/man.err")"
[ -s "$out/man.err" ] && fail "man setupkit warns: $(cat "$out/man.err")"
for text in "setupkit $version" "SYNOPSIS" "build" "inspect" "extract" "verify" "manifest" \
  "--stub TEXT" "--code-page UINT" "EXIT STATUS" "/usr/share/setupkit/setup.exe"; do
  grep -qF -- "$text" "$out/man.txt" || fail "man setupkit lacks: $text"
done

# No --stub, no --uninstaller: the unpacked setupkit takes the package's programs.
"$root/usr/bin/setupkit" build "$demo/product.toml" -o "$out/demo-package.exe" \
  >"$out/build-package.log" 2>&1 || { cat "$out/build-package.log"; fail "the package's setupkit cannot build the demo"; }
"$release_build/tools/setupkit/setupkit" build "$demo/product.toml" -o "$out/demo-build.exe" \
  >"$out/build-tree.log" 2>&1 || { cat "$out/build-tree.log"; fail "the build folder's setupkit cannot build the demo"; }
cmp "$out/demo-package.exe" "$out/demo-build.exe" \
  || fail "the demo installers of the package's and the build folder's setupkit differ"
say "demo installer: $(stat -c %s "$out/demo-package.exe") bytes, the same from both"
end_checks
