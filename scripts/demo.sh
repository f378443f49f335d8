#!/usr/bin/env bash
# Builds the sample host and what it loads, and runs it under Wine. With a display its window opens;
# without one it runs on Xvfb and saves a picture of its window to build/demo.png.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" KdConfigDemo
build=${KD_BUILD:-$root/build}
bash "$root/scripts/wine-setup.sh" "$build"
export KD_BUILD_DIR=$build KD_BIN_DIR=$build/bin
if [ -n "${DISPLAY:-}" ]; then
  exec bash "$root/scripts/wine-run.sh" "$build/bin/KdConfigDemo.exe"
fi
WINE_RUN_TIMEOUT=120 bash "$root/scripts/wine-run.sh" "$build/bin/KdConfigDemo.exe" --snapshot "Z:${build//\//\\}\\demo.png"
echo "picture saved: $build/demo.png"
