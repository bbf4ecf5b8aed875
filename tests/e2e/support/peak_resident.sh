# peak_resident.sh: sourced by the tests and benchmarks that measure a Wine program's memory.
# Defines a function, runs nothing.
#
#   run_sampling_peak NAME COMMAND...   runs COMMAND in the background and, until it ends, samples
#                                       the peak resident size (VmHWM) of the Wine process whose
#                                       command line starts with a Z: path ending in NAME; sets
#                                       peak_kb (0 when no such process was seen) and run_code,
#                                       COMMAND's exit status

run_sampling_peak() {
  local name="$1" run_pid wine_pid="" pid kb
  shift
  "$@" &
  run_pid=$!
  peak_kb=0
  while kill -0 "$run_pid" 2>/dev/null; do
    if [ -z "$wine_pid" ]; then
      # The program's own Wine process: Wine's start.exe names it later on its command line.
      for pid in $(pgrep -f "^Z:.*$name" || true); do
        case "$(readlink "/proc/$pid/exe" 2>/dev/null)" in *wine*) wine_pid=$pid ;; esac
      done
    fi
    if [ -n "$wine_pid" ]; then
      kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$wine_pid/status" 2>/dev/null || true)
      [ -n "$kb" ] && [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
    fi
    sleep 0.02
  done
  run_code=0
  wait "$run_pid" || run_code=$?
}
