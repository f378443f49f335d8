#!/usr/bin/env bash
# Builds everything and runs the whole suite under Wine with ctest (one display for the whole run).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
build=${KD_BUILD:-$root/build}
bash "$root/scripts/wine-setup.sh" "$build"
cd "$build"
jobs=$(nproc)
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$jobs" "$@"
fi
exec ctest --output-on-failure -j"$jobs" "$@"
