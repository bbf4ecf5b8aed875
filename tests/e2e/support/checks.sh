# checks.sh LABEL: sourced by the window tests, which count their failed checks and go on to the
# end. Defines functions, runs nothing.
#
#   say MESSAGE...    prints "[LABEL] MESSAGE"
#   fail MESSAGE...   prints "[LABEL] FAIL: MESSAGE" and counts a failed check
#   end_checks        prints how many checks failed and exits 1, or prints that all passed

checks_label="$1"
failures=0

say() { printf '[%s] %s\n' "$checks_label" "$*"; }
fail() { printf '[%s] FAIL: %s\n' "$checks_label" "$*"; failures=$((failures + 1)); }

end_checks() {
  if [ "$failures" -ne 0 ]; then
    say "$failures check(s) failed"
    exit 1
  fi
  say "all checks passed"
}
