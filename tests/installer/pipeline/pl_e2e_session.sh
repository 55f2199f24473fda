#!/bin/sh
# pl_e2e_session.sh start|stop STATE_DIR PACKAGE KEEPALIVE: the Wine session of
# the install run's end-to-end tests. It is a session of its own, not the one
# the other tests share: their prefix must not gain a Visual Studio, an LLVM
# and an SDK, and these tests must not meet another test's stand-ins there.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
support="$here/../../support"
case "$1" in
start)
  "$support/wine_session.sh" start "$2" "$4"
  "$3/setup.sh" "$2" --toolchain
  ;;
stop)
  "$support/wine_session.sh" stop "$2"
  ;;
esac
