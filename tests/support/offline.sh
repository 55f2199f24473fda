#!/bin/sh
# offline.sh COMMAND [ARG...]: runs the command in a network of its own with
# only the loopback device. The programs under test ask the player's system
# for its proxy, and under Wine that means a direct connection: here nothing
# they start (an update check of api.github.com, a download) can reach
# another machine, and a server a test starts on 127.0.0.1 meets no other
# run's. Needs root, or user namespaces for a user. The command sees
# ZELVOR_OFFLINE=1, so that a script can tell it already runs offline.
set -eu
ZELVOR_OFFLINE=1
export ZELVOR_OFFLINE
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
if [ "$(id -u)" -eq 0 ]; then
  exec unshare --net sh -c 'ip link set lo up && exec "$@"' offline "$@"
fi
exec unshare --net --map-root-user sh -c 'ip link set lo up && exec "$@"' offline "$@"
