#!/usr/bin/env bash
# Builds everything and runs the whole suite under Wine with ctest (one display for the whole run). The long
# suites' progress lines are shown as they come; a suite's own output is shown when it fails.
# Arguments go to ctest, e.g. -R stress_tests to run one suite.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
build=${KD_BUILD:-$root/build}
bash "$root/scripts/wine-setup.sh" "$build"
progress=$(mktemp "$build/progress.XXXXXX")
tail -n +1 -f "$progress" &
follower=$!
trap 'kill "$follower" 2>/dev/null; rm -f "$progress"' EXIT
export KD_PROGRESS_LOG=$progress
cd "$build"
jobs=$(nproc)
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$jobs" "$@"
else
  ctest --output-on-failure -j"$jobs" "$@"
fi
