# unattended_runs.sh: sourced by the window tests that run the programs with switches, after
# checks.sh. Defines functions, runs nothing. They use the caller's $runner (the Wine runner),
# $out (the test's output folder), $drive_c (the prefix's drive C) and $exit_code_program (the
# Windows path of the exit_code_of.exe the test copied into the prefix).
#
#   exit_code "COMMAND LINE"            runs the line (Windows syntax, exactly as given) in the
#                                       prefix and prints its exit code
#   expect_code CODE "COMMAND LINE" WHAT  runs it and counts a failed check unless it ends CODE
#   log_has FILE TEXT                   counts a failed check unless the log is UTF-8 and holds TEXT
#   no_script_folder                    true once no clean-up script's folder is left

exit_code() { "$runner" "$exit_code_program" "$1" 2>>"$out/exit_code_of.err" | tr -d '\r'; }
expect_code() {  # expected "command line" what
  local code
  code=$(exit_code "$2")
  say "$3: exit code $code"
  [ "$code" = "$1" ] || fail "$3: exit code $code, expected $1 ($2)"
}
log_has() {  # file text
  [ -f "$1" ] || { fail "$(basename "$1") was not written"; return; }
  iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1 || fail "$1 is no UTF-8"
  grep -qF -- "$2" "$1" || fail "$(basename "$1") lacks: $2"
}
# The clean-up script of a removal has ended once its folder is gone: it lies in the user's
# temporary folder, or in Windows' when the uninstaller ran elevated.
no_script_folder() {
  [ -z "$(find "$drive_c/users" "$drive_c/windows/temp" -path '*/[Tt]emp/unInstall-*' 2>/dev/null)" ]
}
