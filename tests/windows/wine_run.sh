#!/usr/bin/env bash
# usage: wine_run.sh PROGRAM
#
# Runs the Windows PROGRAM under wine in the current directory, with this
# script's standard input, output and error; the tests use it as their
# PROGRAM_RUNNER. Wine may exit with status 1 before the program started,
# with nothing on standard error and no file made; none of the programs
# exits 1 without a message, so such a start is made once more and noted
# in $WINEPREFIX.log. A program that fails that way twice fails its test.
# WINE names the wine to run, by default the one on the PATH.
set -euo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT

before=$(ls -A)
status=0
"${WINE:-wine}" "$1" 2>"$err" || status=$?
if [ "$status" -eq 1 ] && [ ! -s "$err" ] && [ "$(ls -A)" = "$before" ]; then
  echo "wine_run.sh: wine gave status 1 before $1 started in $PWD; started again" \
    >>"${WINEPREFIX:-/tmp/wine}.log"
  status=0
  "${WINE:-wine}" "$1" 2>"$err" || status=$?
fi
cat "$err" >&2
exit "$status"
