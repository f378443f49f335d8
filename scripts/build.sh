#!/usr/bin/env bash
# Configures (once) and builds into build/: the targets given, or everything.
# Usage: build.sh [TARGET...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
build=${KD_BUILD:-$root/build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "configuring $build"
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
