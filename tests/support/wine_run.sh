#!/bin/sh
# wine_run.sh STATE_DIR PROGRAM [ARGS...]: runs a Windows program of the build
# in the test run's Wine session (ctest starts that session first).
set -eu
state=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -s "$state/display" ]; then
  echo "no Wine session in $state: start it with $here/wine_session.sh start $state" >&2
  exit 125
fi
. "$here/wine_env.sh"
exec wine "$@"
