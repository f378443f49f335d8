#!/usr/bin/env bash
# Sets up the build folder's Wine prefix, once, showing progress; every Wine run of that build folder starts
# from a copy of it. Usage: wine-setup.sh BUILD_FOLDER
set -eu
kd_build=$1
. "$(dirname "$0")/wine-prefix.sh"
kd_prefix_lock
kd_prefix_ready || kd_prefix_set_up
kd_prefix_unlock
