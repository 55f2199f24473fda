# Sourced with the session's state folder in $state: the environment every
# wine call of a test run shares. The real home and ~/.wine are never used.
export WINEPREFIX="$state/prefix"
export HOME="$state/home"
export XDG_CACHE_HOME="$state/cache"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
if [ -s "$state/display" ]; then
  DISPLAY=$(cat "$state/display")
  export DISPLAY
fi
