#!/usr/bin/env bash
# Long fuzzing runs, one target at a time at the lowest priority, with a table of executions and
# coverage per target from libFuzzer's final statistics:
#   bash bench/fuzz.sh [-t SECONDS] [-r RUNS] [TARGET...]
# A target stops at whichever limit it reaches first. Defaults: one hour or ten million
# executions per target, every target of the fuzz preset. Each target starts from its
# committed seeds plus what earlier long runs found (kept in build/fuzz/long/NAME). A finding
# stops that target's run; its input is left in build/fuzz/long and the script exits non-zero.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds_limit=3600
runs_limit=10000000
while getopts "t:r:" option; do
  case "$option" in
    t) seconds_limit="$OPTARG" ;;
    r) runs_limit="$OPTARG" ;;
    *) echo "usage: $0 [-t SECONDS] [-r RUNS] [TARGET...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
limit=(-max_total_time="$seconds_limit" -runs="$runs_limit")
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(ls fuzz/corpus))

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j 2 >/dev/null
out=build/fuzz/long
mkdir -p "$out"
failed=0
rows=()
for target in "${targets[@]}"; do
  mkdir -p "$out/$target"
  log="$out/$target.log"
  start=$SECONDS
  status=0
  # libFuzzer's time-out counts wall-clock time: at nice 19 on a busy machine a process can wait
  # ten seconds for a core, so an input counts as a hang only after 30 s.
  (cd "$out" && nice -n 19 "../fuzz/$target" "${limit[@]}" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 "$target" "../../../fuzz/corpus/$target") >"$log" 2>&1 || status=$?
  seconds=$((SECONDS - start))
  # The final statistics: stat::number_of_executed_units, and the last line's cov: and ft:.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1)
  result=ok
  [ "$status" = 0 ] || { result="FINDING (exit $status, see $log)"; failed=1; }
  rows+=("$(printf '%-26s %12s %-22s %6ss  %s' "$target" "${runs:-?}" "${cov:-?}" "$seconds" "$result")")
  echo "${rows[-1]}"
done
echo
printf '%-26s %12s %-22s %7s  %s\n' target executions coverage time result
printf '%s\n' "${rows[@]}"
exit $failed
