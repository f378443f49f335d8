# Sourced by wine-setup.sh and wine-run.sh, with kd_build set to the build folder. One Wine prefix per build
# folder, set up once, is the template of every run: each run gets a copy of its own (hard links, but for the
# files Wine rewrites in place), hence its own wineserver, and the copy goes when the run ends.

kd_wine=/usr/lib/wine/wine64; [ -x "$kd_wine" ] || kd_wine=wine
kd_prefixes=$kd_build/wineprefix
kd_template=$kd_prefixes/template
kd_runs=$kd_prefixes/runs
# Wine updates a prefix made before this file changed, rewriting the prefix's files in place.
kd_wine_inf=/usr/share/wine/wine.inf
# The files Wine writes in a prefix that already has them: the registry, which it saves by replacing the files, and
# the update timestamp, which it opens for writing. Each run gets copies of its own, so that nothing it writes
# reaches the template through a shared inode.
kd_prefix_own_files=(system.reg user.reg userdef.reg .update-timestamp)
kd_setup_progress_seconds=5
kd_setup_limit_seconds=300

export WINEDEBUG=-all
# Without its debugger a crashing program ends at once with a failure instead of waiting for the time limit.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
export WINEARCH=win64

# Serialises the set-up and the copying of the template between every command using this build folder. The
# lock's descriptor is closed for everything the holder starts, so that no Wine process keeps it.
kd_prefix_lock() {
  mkdir -p "$kd_prefixes"
  exec {kd_lock_fd}>"$kd_prefixes/.lock"
  flock "$kd_lock_fd"
}

kd_prefix_unlock() {
  exec {kd_lock_fd}>&-
}

# Made by the installed Wine: an older template would be updated, in place, by every run.
kd_prefix_ready() {
  [ -f "$kd_template/system.reg" ] || return 1
  [ -f "$kd_wine_inf" ] || return 0
  [ "$(head -c 64 "$kd_template/.update-timestamp" 2>/dev/null | tr -d '\r\n')" = "$(stat -c %Y "$kd_wine_inf")" ]
}

# The folder of a prefix's wineserver socket: Debian's Wine names it in the prefix, other builds derive it from
# the prefix folder's device and inode.
kd_server_folder() {
  local named
  if [ -f "$1/wineserver" ]; then
    named=$(head -c 64 "$1/wineserver")
    [[ $named =~ ^wine-[A-Za-z0-9]+$ ]] && echo "${TMPDIR:-/tmp}/$named"
    return 0
  fi
  printf '/tmp/.wine-%s/server-%x-%x\n' "$(id -u)" $(stat -c '%d %i' "$1")
}

# Ends the prefix's wineserver with every program still in it, then removes its socket folder, before the
# prefix folder itself goes (so no other prefix can have got its inode meanwhile).
kd_server_end() {
  WINEPREFIX=$1 wineserver -k 2>/dev/null || true
  WINEPREFIX=$1 wineserver -w 2>/dev/null || true
  local folder
  folder=$(kd_server_folder "$1")
  [ -z "$folder" ] || rm -rf "$folder"
  rm -f "$1/wineserver"
}

kd_prefix_progress() {
  local worker=$1 fresh=$2 started=$SECONDS
  local next=$((started + kd_setup_progress_seconds))
  while kill -0 "$worker" 2>/dev/null; do
    sleep 1
    if [ "$SECONDS" -ge "$next" ]; then
      echo "  Wine set-up: $((SECONDS - started)) s, $(du -sm "$fresh" | cut -f1) MB so far"
      next=$((SECONDS + kd_setup_progress_seconds))
    fi
  done
  wait "$worker"
}

# Sets the template up in a folder of its own and puts it in place once complete, so that a failed or
# interrupted set-up leaves no template behind. Runs already going keep their copies.
kd_prefix_set_up() {
  local fresh=$kd_prefixes/template.new started=$SECONDS
  echo "setting up Wine in $kd_template (once for this build folder, about 15 s)"
  # An interrupted set-up may have left its programs running there.
  [ ! -d "$fresh" ] || kd_server_end "$fresh"
  rm -rf "$fresh"
  mkdir -p "$fresh"
  ( WINEPREFIX=$fresh timeout "$kd_setup_limit_seconds" "$kd_wine" wineboot -i >/dev/null 2>&1 \
      && WINEPREFIX=$fresh wineserver -w 2>/dev/null ) {kd_lock_fd}>&- &
  if ! kd_prefix_progress $! "$fresh"; then
    kd_server_end "$fresh"
    rm -rf "$fresh"
    echo "Wine set-up failed" >&2
    return 1
  fi
  kd_server_end "$fresh"
  rm -rf "$kd_template"
  mv "$fresh" "$kd_template"
  echo "Wine set up in $((SECONDS - started)) s ($(du -sm "$kd_template" | cut -f1) MB)"
}

# A run's own copy of the template, named after the program; prints its folder.
kd_prefix_copy() {
  local copy file
  mkdir -p "$kd_runs"
  copy=$(mktemp -d "$kd_runs/$1.XXXXXX") || return 1
  cp -al "$kd_template/." "$copy/" || { rm -rf "$copy"; return 1; }
  for file in "${kd_prefix_own_files[@]}"; do
    [ ! -e "$kd_template/$file" ] || cp -p --remove-destination "$kd_template/$file" "$copy/$file" \
      || { rm -rf "$copy"; return 1; }
  done
  echo "$copy"
}

kd_prefix_remove() {
  kd_server_end "$1"
  rm -rf "$1"
}
