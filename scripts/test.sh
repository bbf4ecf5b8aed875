#!/usr/bin/env bash
# Runs every test on a machine that scripts/bootstrap.sh has provisioned: builds the native (debug
# and release), fuzz and 32-bit Windows configurations, then runs the native tests, a short run of
# each fuzz target, and the 32-bit Windows tests under Wine: directly where the kernel runs 32-bit
# code, through qemu-user where it does not (scripts/wine-run.sh).
# Ends with the list of skipped tests and their reasons. Fails when a test fails, and when a test
# was skipped, but for one case: a machine that can run no 32-bit program at all (neither
# directly nor through qemu-user), where the 32-bit Windows tests are left out and the 64-bit build
# of the same sources runs them instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

say() { printf '[test] %s\n' "$*"; }
# build PRESET [CACHE OPTIONS...]
build() {
  say "building preset $1"
  cmake --preset "$@" >/dev/null
  cmake --build --preset "$1" -j 2
}
results="$PWD/build/test-results"
rm -rf "$results" && mkdir -p "$results"
failed=()
# Runs one test preset (under the route given as a command prefix), its results in $results
# (the presets keep whole outputs there, where a case skipped inside a test shows).
run_tests() {
  local preset="$1"; shift
  local start=$SECONDS
  if "$@" ctest --preset "$preset" --output-junit "$results/$preset.xml"; then
    say "preset $preset: tests passed in $((SECONDS - start)) s"
  else
    failed+=("$preset")
    say "preset $preset: tests FAILED (after $((SECONDS - start)) s)"
  fi
}

source scripts/host-tools.sh
route=$(bash scripts/wine-run.sh --route)
why="this kernel runs no 32-bit code"
wine32_runs_natively && why="SETUPKIT_WINE32_ROUTE=qemu chooses emulation"
case "$route" in
  native) route_text="run directly by 32-bit Wine: this kernel runs 32-bit code" ;;
  qemu*) route_text="$why: they run through qemu-user ${route#qemu } (user-mode emulation in a private binfmt_misc)" ;;
  *) route_text="this kernel runs no 32-bit code and qemu-user could not be set up (see the output of scripts/bootstrap.sh)" ;;
esac
say "32-bit Windows programs: $route_text"

build native
build native-release  # what scripts/demo.sh builds: warnings only the optimiser sees stop it too
build fuzz       # the readers of outside bytes under libFuzzer
# The Windows tests explicitly, as scripts/demo.sh leaves them out of the same build folder. They
# use the native build's setupkit, built above.
build mingw -DSETUPKIT_WINDOWS_TESTS=ON  # the shipped 32-bit programs and their tests
[ "$route" = none ] && build mingw64 -DSETUPKIT_WINDOWS_TESTS=ON

say "native tests"
run_tests native
say "fuzz targets, a few seconds each"
run_tests fuzz
# The one accepted skip: on a machine without any 32-bit route, what needs a 32-bit program.
no_route="no 32-bit route:"
expected_skip=""
accept=()
if [ "$route" = none ]; then
  accept=(--accept "$no_route")
  expected_skip="  ctest --preset mingw [the 32-bit Windows tests]: $no_route this machine runs no 32-bit program (no IA-32 emulation in the kernel, no qemu-user); the 64-bit build ran them instead (accepted)"
  say "Windows tests, 64-bit build, under Wine (standing in for the 32-bit ones)"
  run_tests mingw64
else
  say "Windows tests, 32-bit, under Wine; route: $route"
  # One namespace for the whole run, where qemu is the route: the prefixes' wineservers and
  # desktops serve every test of it.
  run_tests mingw bash scripts/wine-run.sh --within-route
  say "the 32-bit Windows tests ran $( [ "$route" = native ] && echo "directly under 32-bit Wine" || echo "through qemu-user ${route#qemu }")"
fi

say "skipped tests:"
skipped=0
python3 scripts/skipped_tests.py "${accept[@]}" "$results"/*.xml || skipped=1
[ -n "$expected_skip" ] && echo "$expected_skip"
grep -qE 'status="(notrun|disabled)"' "$results"/*.xml || [ -n "$expected_skip" ] || echo "  none"

if [ "${#failed[@]}" -gt 0 ]; then
  say "FAILED: tests of ${failed[*]}"
  exit 1
fi
if [ "$skipped" = 1 ]; then
  say "FAILED: a test was skipped; only what needs a 32-bit program, on a machine that runs none, may be"
  exit 1
fi
say "all tests passed"
