#!/bin/sh
# player_run.sh STATE PROGRAM [FILE...] [-- ARGS...]: runs a Windows program of
# the build in the player account's session (player_session.sh), with ARGS.
# The program and the FILEs (the programs it starts, found beside it) are
# copied into the session first: the build tree may be out of that account's reach.
set -eu
state=$1
program=$2
shift 2
if [ ! -s "$state/session" ]; then
  echo "no player session for $state: start it with player_session.sh start $state" >&2
  exit 125
fi
session=$(cat "$state/session")
cp "$program" "$session/bin/"
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  cp "$1" "$session/bin/"
  shift
done
[ $# -eq 0 ] || shift
if [ "$(id -u)" -eq 0 ]; then
  chown -R zelvor-player: "$session/bin"
  exec runuser -u zelvor-player -- sh "$session/support/wine_run.sh" "$session" "$session/bin/$(basename "$program")" "$@"
fi
exec sh "$session/support/wine_run.sh" "$session" "$session/bin/$(basename "$program")" "$@"
