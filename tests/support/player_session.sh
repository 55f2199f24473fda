#!/bin/sh
# player_session.sh start|stop STATE [KEEPALIVE_EXE]
#
# A Wine session that runs as the unprivileged account "zelvor-player" (made
# by scripts/setup), for the tests that must see what a player sees: root
# writes through read-only marks and into folders it was denied, so under a
# session of root's such a test cannot fail.
# STATE, in the build tree, only names the session: the session lives in a
# folder of the account's own under /tmp, since the build tree may lie where
# that account cannot reach (root's home). Its prefix is a copy of the
# template made by root, Wine's own files linked and root's, the rest the
# account's. Started by another account than root, the session runs as that
# account, which is unprivileged already.
set -eu
action=$1
state=$2
here=$(cd "$(dirname "$0")" && pwd)
account=zelvor-player
session=/tmp/zelvor-player-$(printf '%s' "$state" | cksum | cut -d' ' -f1)

as_player() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u "$account" -- "$@"; else "$@"; fi
}

stop_player_session() {
  if [ -d "$session/support" ]; then as_player sh "$session/support/wine_session.sh" stop "$session" || true; fi
  rm -rf "$session"
}

case "$action" in
start)
  if [ "$(id -u)" -eq 0 ] && ! id -u "$account" >/dev/null 2>&1; then
    echo "there is no account $account: run scripts/setup as root" >&2
    exit 1
  fi
  stop_player_session
  "$here/wine_session.sh" prefix "$session"
  mkdir -p "$session/support" "$session/bin"
  cp "$here/wine_session.sh" "$here/wine_env.sh" "$here/wine_run.sh" "$session/support/"
  keepalive=""
  if [ -n "${3:-}" ]; then
    cp "$3" "$session/bin/"
    keepalive="$session/bin/$(basename "$3")"
  fi
  if [ "$(id -u)" -eq 0 ]; then
    find "$session" \( -type d -o -links 1 \) -exec chown -h "$account:" {} +
  fi
  mkdir -p "$state"
  echo "$session" >"$state/session"
  # shellcheck disable=SC2086
  as_player env ZELVOR_PREFIX_READY=1 sh "$session/support/wine_session.sh" start "$session" $keepalive
  ;;
stop)
  stop_player_session
  rm -rf "$state"
  ;;
*)
  echo "usage: $0 start|stop STATE [KEEPALIVE_EXE]" >&2
  exit 2
  ;;
esac
