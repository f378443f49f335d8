#!/usr/bin/env bash
# Runs one Windows program under Wine, bounded in time, in a prefix of its own: a copy of the build folder's
# template (see wine-prefix.sh) with its own wineserver, removed with that server when the run ends, so runs
# never share or leave state and none ends another.
# Usage: wine-run.sh PROGRAM.exe [ARGS...]
# Env: WINE_RUN_TIMEOUT seconds (default 600); KD_PROGRESS_LOG, a file that gets the program's progress lines.
set -u
prog=$1; shift
kd_build=${KD_BUILD_DIR:-$(cd "$(dirname "$prog")" && pwd)}
name=$(basename "$prog" .exe)
# The mark of the lines that the tests' progress helper prints.
progress_mark='[progress] '
# Project DLLs sit next to the executables or in the build tree's bin folder.
export WINEPATH="$(dirname "$prog");${KD_BIN_DIR:-$kd_build}"

# Without a display, run the whole of this script on a virtual one.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$prog" "$@"
fi
. "$(dirname "$0")/wine-prefix.sh"

# Passes the program's output on, and its progress lines, named after the program, to the progress log.
forward_progress() {
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    printf '%s\n' "$line"
    case $line in
      "$progress_mark"*) printf '%s: %s\n' "$name" "${line#"$progress_mark"}" >>"$KD_PROGRESS_LOG" ;;
    esac
  done
}

run_program() {
  local limit=${WINE_RUN_TIMEOUT:-600}
  if [ -z "${KD_PROGRESS_LOG:-}" ]; then
    timeout --kill-after=10 "$limit" "$kd_wine" "$prog" "$@"
    return
  fi
  timeout --kill-after=10 "$limit" "$kd_wine" "$prog" "$@" | forward_progress
  return "${PIPESTATUS[0]}"
}

kd_prefix_lock
kd_prefix_ready || kd_prefix_set_up >&2 || exit 1
WINEPREFIX=$(kd_prefix_copy "$name") || exit 1
export WINEPREFIX
kd_prefix_unlock
trap 'kd_prefix_remove "$WINEPREFIX"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# In the background, so that a signal ends the run (through the server's end) at once rather than at its end.
run_program "$@" &
wait $!
