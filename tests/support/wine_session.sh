#!/bin/sh
# wine_session.sh start|stop STATE_DIR [KEEPALIVE_EXE]
#
# start: Xvfb on a free display, then a fresh Wine prefix in STATE_DIR booted
#        against it, reporting Windows 10, with a persistent wineserver; with
#        KEEPALIVE_EXE, that hidden-window program runs for the whole session.
# stop:  ends the prefix's wineserver (and with it every wine process) and Xvfb.
set -eu
action=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)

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

case "$action" in
start)
  stop_session
  rm -rf "$state"
  mkdir -p "$state/home" "$state/cache" "$state/prefix"

  # Xvfb picks a free display itself and writes its number to the file.
  setsid Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp \
    3>"$state/display.number" </dev/null >"$state/xvfb.log" 2>&1 &
  echo $! >"$state/xvfb.pid"
  tries=0
  while [ ! -s "$state/display.number" ]; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || { echo "Xvfb did not start:"; cat "$state/xvfb.log"; exit 1; }
    sleep 0.1
  done
  echo ":$(tr -d '\n' <"$state/display.number")" >"$state/display"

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
  echo "usage: $0 start|stop STATE_DIR" >&2
  exit 2
  ;;
esac
