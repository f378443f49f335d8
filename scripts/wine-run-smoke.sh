#!/usr/bin/env bash
# Smoke test of wine-run.sh: a run that ends while another run of the same build folder is still going ends
# only itself, and neither leaves its prefix behind.
# Usage: wine-run-smoke.sh WORK_FOLDER   (env: KD_BUILD_DIR, as for wine-run.sh)
set -u
work=$1
run=$(dirname "$0")/wine-run.sh
runs=$KD_BUILD_DIR/wineprefix/runs
start_limit_tenths=600

fail() { echo "$1"; exit 1; }
windows_path() { echo "Z:${1//\//\\}"; }

rm -rf "$work"
mkdir -p "$work"
# Waits for the file "go" beside it, so that it is still running when the other run ends.
cat >"$work/waiter.bat" <<'BATCH'
@echo off
echo started>"%~dp0started"
:wait
if not exist "%~dp0go" goto wait
echo waiter finished
BATCH

bash "$run" cmd /c "$(windows_path "$work/waiter.bat")" >"$work/waiter.out" 2>&1 &
waiter=$!
for ((tenth = 0; tenth < start_limit_tenths; ++tenth)); do
  [ ! -f "$work/started" ] || break
  sleep 0.1
done
[ -f "$work/started" ] || { : >"$work/go"; fail "the waiting run did not start"; }

bash "$run" cmd /c echo quick run >"$work/quick.out" 2>&1 || { : >"$work/go"; fail "the quick run failed"; }
grep -q "quick run" "$work/quick.out" || { : >"$work/go"; fail "the quick run printed nothing"; }
: >"$work/go"
wait "$waiter"
rc=$?
[ "$rc" -eq 0 ] || fail "the waiting run exited $rc"
grep -q "waiter finished" "$work/waiter.out" || fail "the waiting run was ended by the end of the quick run"
left=$(find "$runs" -mindepth 1 -maxdepth 1 -name 'cmd.*' 2>/dev/null)
[ -z "$left" ] || fail "prefixes left behind: $left"
echo "both runs ended on their own, no prefix left"
