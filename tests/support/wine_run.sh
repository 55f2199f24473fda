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
# The program's output goes through a file: Wine processes it starts (a folder
# window, say) inherit it and may outlive it, and must not keep the caller's
# pipe open.
log=$(mktemp "$state/run.XXXXXX")
status=0
wine "$@" </dev/null >"$log" 2>&1 || status=$?
cat "$log"
rm -f "$log"
exit $status
