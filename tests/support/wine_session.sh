#!/bin/sh
# wine_session.sh start|stop|prefix STATE_DIR [KEEPALIVE_EXE]
#
# start: Xvfb on a free display, then a Wine prefix of the session's own in
#        STATE_DIR, booted against it, reporting Windows 10, with a persistent
#        wineserver; with KEEPALIVE_EXE, that hidden-window program runs for
#        the whole session.
# stop:  ends the prefix's wineserver (and with it every wine process) and Xvfb.
# prefix: only makes STATE_DIR anew with the prefix copied from the template;
#        start with ZELVOR_PREFIX_READY=1 then uses it as it is (the player
#        account's session, tests/support/player_session.sh).
#
# Booting a new prefix takes some 15 s and 700 MB, nearly all of it Wine's own
# programs, libraries and tables. So one booted prefix is kept per checkout as
# a template (ZELVOR_WINE_TEMPLATE, by default build/wine-template) and every
# session's prefix is a copy of it in which the .dll, .exe, .nls and .msstyles
# files below drive_c/windows are hard links: a session then costs a few MB. Wine writes them only when it updates a
# prefix for another Wine version, and a template made by another version is
# made anew instead. Tests must not write into those files of their prefix.
set -eu
action=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)
template=${ZELVOR_WINE_TEMPLATE:-$(cd "$here/../.." && pwd)/build/wine-template}

wine_version() { wine --version 2>/dev/null; }

stop_session() {
  if [ -d "$state/prefix" ]; then
    ( . "$here/wine_env.sh"; wineserver -k >/dev/null 2>&1 || true; wineserver -w >/dev/null 2>&1 || true )
  fi
  if [ -s "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    rm -f "$state/xvfb.pid"
  fi
  rm -f "$state/display"
}

# start_xvfb: Xvfb picks a free display itself and writes its number to a file.
start_xvfb() {
  setsid Xvfb -displayfd 3 -screen 0 "${ZELVOR_SCREEN:-1920x1080}x24" -nolisten tcp \
    3>"$state/display.number" </dev/null >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  tries=0
  while [ ! -s "$state/display.number" ]; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || { echo "Xvfb did not start:"; cat "$state/xvfb.log"; exit 1; }
    sleep 0.1
  done
  echo ":$(tr -d '\n' <"$state/display.number")" >"$state/display"
}

# make_template: boots a new prefix in the template folder, in a session of its
# own, and leaves it with its server ended and its registry saved.
make_template() {
  rm -rf "$template"
  (
    state=$template
    mkdir -p "$state/home" "$state/cache" "$state/prefix"
    trap stop_session EXIT
    start_xvfb
    . "$here/wine_env.sh"
    # Boot with DISPLAY set (a server booted without it keeps Wine's null display)
    # and with every descriptor detached: Wine's services inherit the first
    # process's output and would hold a test's pipe open for ever.
    wineserver -p </dev/null >/dev/null 2>&1
    wine wineboot -i </dev/null >/dev/null 2>&1
    for d in Desktop Documents Downloads Music Pictures Videos; do
      link="$WINEPREFIX/drive_c/users/$(id -un)/$d"
      if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
    done
    wine winecfg -v win10 </dev/null >/dev/null 2>&1
  )
  rm -rf "$template/home" "$template/cache" "$template/xvfb.log" "$template/display.number"
  wine_version >"$template/wine.version"
}

# copy_template DESTINATION: the template's prefix, Wine's own files linked,
# everything else (registry, settings such as win.ini, folders) copied.
copy_template() {
  (cd "$template/prefix" && find . -type d -print0) | (cd "$1" && xargs -0 mkdir -p)
  (cd "$template/prefix" && find . ! -type d ! -name wineserver) | while IFS= read -r item; do
    case "$item" in
    ./drive_c/windows/*.dll | ./drive_c/windows/*.exe | ./drive_c/windows/*.nls | ./drive_c/windows/*.msstyles)
      ln "$template/prefix/$item" "$1/$item" 2>/dev/null || cp -p "$template/prefix/$item" "$1/$item" ;;
    *)
      cp -pP "$template/prefix/$item" "$1/$item" ;;
    esac
  done
}

# new_prefix: STATE made anew, its prefix a copy of the template.
new_prefix() {
  stop_session
  rm -rf "$state"
  mkdir -p "$state/home" "$state/cache" "$state/prefix"
  mkdir -p "$(dirname "$template")"
  (
    # Sessions that start together wait for the one that makes the template.
    flock 9
    if [ "$(cat "$template/wine.version" 2>/dev/null)" != "$(wine_version)" ]; then make_template; fi
    copy_template "$state/prefix"
  ) 9>"$template.lock"
}

case "$action" in
prefix)
  new_prefix
  ;;
start)
  [ -n "${ZELVOR_PREFIX_READY:-}" ] || new_prefix

  start_xvfb
  . "$here/wine_env.sh"
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot </dev/null >/dev/null 2>&1
  # An account other than the template's gets its profile at this boot, with
  # Desktop and Documents linked to $HOME: folders of its own instead.
  for d in Desktop Documents Downloads Music Pictures Videos; do
    link="$WINEPREFIX/drive_c/users/$(id -un)/$d"
    if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
  done
  keepalive=${3:-$here/../../build/windows/bin/wine_keepalive.exe}
  if [ -f "$keepalive" ]; then
    # Tests start only once the desktop is up behind the keep-alive window.
    setsid wine "$keepalive" "Z:$state/keepalive.ready" </dev/null >/dev/null 2>&1 &
    tries=0
    while [ ! -e "$state/keepalive.ready" ]; do
      tries=$((tries + 1))
      [ $tries -le 300 ] || { echo "the keep-alive window did not start"; exit 1; }
      sleep 0.1
    done
  fi
  ;;
stop)
  stop_session
  ;;
*)
  echo "usage: $0 start|stop|prefix STATE_DIR [KEEPALIVE_EXE]" >&2
  exit 2
  ;;
esac
