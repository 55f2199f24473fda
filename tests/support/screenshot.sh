#!/bin/sh
# screenshot.sh STATE_DIR OUT.png [GEOMETRY]: the test session's Xvfb screen as a
# PNG, cropped to GEOMETRY (for example 620x700+650+190) when given.
set -eu
state=$1
out=$2
DISPLAY=$(cat "$state/display")
export DISPLAY
# import, not xwd: xwd -root draws Wine's message boxes as black rectangles.
if [ $# -ge 3 ]; then
  /usr/bin/import -window root -crop "$3" +repage "$out"
else
  /usr/bin/import -window root "$out"
fi
