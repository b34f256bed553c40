#!/usr/bin/env bash
# usage: wine_server.sh start|stop
#
# start makes the wine prefix named by WINEPREFIX when it is missing (some
# 10 to 60 seconds, once) and leaves one persistent wineserver running, so
# that each start of a Windows program takes a fraction of a second
# instead of starting a server of its own. stop ends that server and every
# wine process it serves, and says how many starts wine_run.sh had to make
# again. Wine's own output goes to WINEPREFIX.log.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the wine prefix}"
log=$WINEPREFIX.log
case ${1:-} in
  start)
    mkdir -p "$WINEPREFIX"
    : >"$log"
    # A server left behind by a run that was cut short would keep a new
    # one from starting: end it first.
    wineserver -k >>"$log" 2>&1 || true
    wineserver -w >>"$log" 2>&1 || true
    wineserver -p >>"$log" 2>&1
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i >>"$log" 2>&1
    fi
    ;;
  stop)
    wineserver -k >>"$log" 2>&1 || true
    # wine_run.sh notes each start it had to make again.
    echo "wine_server.sh: $(grep -c 'started again' "$log") program starts made again (see $log)"
    ;;
  *)
    echo "usage: wine_server.sh start|stop" >&2
    exit 2
    ;;
esac
