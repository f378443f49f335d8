#!/usr/bin/env bash
# Smoke test of the sample host: it starts, builds its window, saves a PNG of it and exits 0.
# Usage: demo-smoke.sh DEMO.exe OUTPUT.png
set -u
demo=$1 out=$2
rm -f "$out"
bash "$(dirname "$0")/wine-run.sh" "$demo" --snapshot "Z:${out//\//\\}" || { echo "sample host exited $?"; exit 1; }
[ -s "$out" ] || { echo "no picture written to $out"; exit 1; }
[ "$(head -c 8 "$out" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "$out is not a PNG"; exit 1; }
echo "picture: $out ($(stat -c %s "$out") bytes)"
