#!/usr/bin/env bash
# A short fuzzing run of one target inside the test command:
#   short_run.sh TARGET SEED_CORPUS SCRATCH_CORPUS SECONDS
# New inputs go to the scratch corpus, emptied first so every run starts from the seeds alone.
# libFuzzer's exit status is the test's: non-zero on a crash, leak, timeout or sanitizer report.
set -euo pipefail
target="$(realpath "$1")" seeds="$(realpath "$2")" scratch="$(realpath -m "$3")" seconds="$4"
rm -rf "$scratch" && mkdir -p "$scratch"
cd "$scratch/.."  # crash-* files land beside the scratch corpus, not in the source tree
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "$scratch" "$seeds"
