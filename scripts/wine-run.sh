#!/usr/bin/env bash
# Runs one Windows program under Wine in a prefix of its own inside the build tree, bounded in time,
# and ends that prefix's wineserver afterwards so runs never share or leave state.
# Usage: wine-run.sh PROGRAM.exe [ARGS...]   (env: WINE_RUN_TIMEOUT seconds, default 600)
set -u
prog=$1; shift
build_dir=${KD_BUILD_DIR:-$(cd "$(dirname "$prog")" && pwd)}
name=$(basename "$prog" .exe)
export WINEPREFIX="${KD_WINEPREFIX_ROOT:-$build_dir/wineprefix}/$name"
export WINEDEBUG=-all
# Without its debugger a crashing program ends at once with a failure instead of waiting for the time limit.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
export WINEARCH=win64
# Project DLLs sit next to the executables or in the build tree's bin folder.
export WINEPATH="$(dirname "$prog");${KD_BIN_DIR:-$build_dir}"
mkdir -p "$WINEPREFIX"
wine=/usr/lib/wine/wine64; [ -x "$wine" ] || wine=wine

# Without a display, run the whole of this script on a virtual one.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$prog" "$@"
fi
run() { "$@"; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "setting up Wine for $name in $WINEPREFIX (once, about 15 s)" >&2
  run timeout 120 "$wine" wineboot -i >/dev/null 2>&1
  WINEPREFIX="$WINEPREFIX" wineserver -w 2>/dev/null
fi
run timeout --kill-after=10 "${WINE_RUN_TIMEOUT:-600}" "$wine" "$prog" "$@"
rc=$?
wineserver -k 2>/dev/null
exit $rc
