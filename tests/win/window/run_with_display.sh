#!/usr/bin/env bash
# run_with_display.sh RUNNER PROGRAM [ARGS...]: runs a Windows test program that makes (hidden)
# windows under Wine with a private Xvfb display: Wine makes no window without one.
set -euo pipefail
runner="$1" program="$2"
shift 2
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/support/x_session.sh"
trap stop_display EXIT
start_display 1024x768x24
"$runner" "$program" "$@"
