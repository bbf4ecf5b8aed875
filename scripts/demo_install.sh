#!/usr/bin/env bash
# demo_install.sh SETUP_EXE PREFIX OUT
# Runs the demo installer under Wine in PREFIX. Where a display answers (DISPLAY set), it shows the
# window there for the user to click through. Otherwise it starts a private Xvfb, clicks through
# an express installation with xdotool and saves a screenshot of each page it passes in OUT.
# Either way it then prints the installed tree and the manifests, and fails when no installation
# took place. scripts/demo.sh runs it after the build.
set -euo pipefail
setup_exe="$1" prefix="$2" out="$3"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/host-tools.sh"
source "$root/tests/e2e/support/x_session.sh"
source "$root/tests/e2e/support/wine_app.sh"
source "$root/tests/e2e/support/x_windows.sh"
source "$root/tests/e2e/support/installer_window.sh"
convert=$(imagemagick_convert)
shots="$out/screenshots"
say() { printf '[demo] %s\n' "$*"; }
fail() { printf '[demo] FAIL: %s\n' "$*" >&2; exit 1; }
# The demo product is Simplified Chinese: Wine runs with ANSI code page 936, as on a Chinese
# Windows, and writes the Chinese file names in UTF-8 on this side.
export LC_ALL=zh_CN.UTF-8
run_wine() { bash "$root/scripts/wine-run.sh" "$prefix" win32 "$@"; }
runner=run_wine
# Where examples/demo/product.toml installs to.
dest="$prefix/drive_c/Program Files/演示产品"

rm -rf "$out" "$dest"
mkdir -p "$shots"
clean_up_at_exit run_wine --stop

if [ -n "${DISPLAY:-}" ] && timeout 5 xdpyinfo >/dev/null 2>&1; then
  say "showing the installer on $DISPLAY: click through it (the licence box, then 一键安装)"
  WINE_RUN_TIMEOUT=3600 run_wine "$setup_exe" || true
else
  say "no display: the installer runs on a private Xvfb and is clicked through"
  unset DISPLAY
  start_display
  start_window_manager
  set_dpi 96
  run_wine "$setup_exe" >"$out/setup.log" 2>&1 &
  app_pid=$!
  wait_until 90 find_setup_window || fail "no installer window appeared (see $out/setup.log)"
  sleep 1
  screenshot 1-first-page
  say "first page: $shots/1-first-page.png"
  # The licence box starts ticked: the quick button is then shown and clickable.
  button=2E8B57  # the buttons' green (resources/artwork/palette.sh)
  if ! pixel_is 418 366 "$button"; then
    click 29 353
    wait_until 4 pixel_is 418 366 "$button" || fail "the express setup button does not show"
  fi
  on_success_page() { pixel_is 182 240 "$button"; }
  left_first_page() { ! pixel_is 466 354 "$button"; }
  click 466 354  # 一键安装, express setup
  wait_until 10 left_first_page || fail "the express setup button did nothing"
  # The demo's few files go fast: the progress page is kept only when the screenshot was
  # certainly taken before the success page came up.
  if ! on_success_page; then
    screenshot 2-progress-page
    if on_success_page; then rm -f "$shots/2-progress-page.png"
    else say "progress page: $shots/2-progress-page.png"; fi
  fi
  wait_until 60 on_success_page || fail "the installation did not reach the success page"
  sleep 0.5
  screenshot 3-success-page
  say "success page: $shots/3-success-page.png"
  click 513 12  # the close button
  wait_app_end 15 "the installer did not end"
fi

[ -f "$dest/UninstFile.txt" ] || fail "nothing was installed into C:\\Program Files\\演示产品"
say "installed into $dest:"
(cd "$dest" && find . -mindepth 1 | sort | sed 's|^\./|    |')
# The manifests hold the system's ANSI bytes (GBK here): shown in UTF-8.
for manifest in unInstall.ini UninstFile.txt UninstDir.txt dll.txt; do
  say "$manifest:"
  iconv -f GBK -t UTF-8 "$dest/$manifest" | tr -d '\r' | sed 's/^/    /'
done
say "the demo product installed"
