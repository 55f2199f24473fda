#!/bin/sh
# screenshot.sh STATE_DIR OUT.png [GEOMETRY]: the test session's Xvfb screen as a
# PNG, cropped to GEOMETRY (for example 620x700+650+190) when given.
set -eu
state=$1
out=$2
DISPLAY=$(cat "$state/display")
export DISPLAY
if [ $# -ge 3 ]; then
  xwd -root -silent | /usr/bin/convert xwd:- -crop "$3" +repage "$out"
else
  xwd -root -silent | /usr/bin/convert xwd:- "$out"
fi
