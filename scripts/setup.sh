#!/usr/bin/env bash
# Installs what the build and the Wine runs need, only where it is missing.
set -eu
need=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || need+=(g++-mingw-w64-x86-64-posix)
command -v x86_64-w64-mingw32-windres >/dev/null 2>&1 || need+=(binutils-mingw-w64-x86-64)
[ -x /usr/lib/wine/wine64 ] || need+=(wine64 wine fonts-wine)
command -v xvfb-run >/dev/null 2>&1 || need+=(xvfb xauth)
command -v cmake >/dev/null 2>&1 || need+=(cmake)
command -v make >/dev/null 2>&1 || need+=(make)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # apt-get's own lines (a package fetched, unpacked, set up) show that the install goes on.
  apt-get update -q
  apt-get install -y -q "${need[@]}"
fi
