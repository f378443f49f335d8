#!/usr/bin/env bash
# Builds the benchmark and runs it under Wine (on Xvfb when there is no display). Not part of the tests.
# Arguments go to the benchmark, e.g. --sizes 100,1000,10000,30000 or --runs 3.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" kdconfig_bench
build=${KD_BUILD:-$root/build}
bash "$root/scripts/wine-setup.sh" "$build"
export KD_BUILD_DIR="$build" KD_BIN_DIR="$build/bin" WINE_RUN_TIMEOUT=${WINE_RUN_TIMEOUT:-7200}
exec bash "$root/scripts/wine-run.sh" "$build/bin/kdconfig_bench.exe" "$@"
