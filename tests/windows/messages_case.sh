#!/usr/bin/env bash
# usage: messages_case.sh PROGRAM TASK
#
# The Windows PROGRAM, started by wine's cmd with standard error appended
# to TASK.in and then to TASK.out, on an input that is wrong: each run
# exits 1 and writes no message into either file. Descriptor 2, closed to
# keep the message from the file, is then free, and must not become the
# output's second descriptor, where the message would go. cmd opens the
# file itself, so that the program can read its identity, which a handle
# that wine takes over from Linux does not give.
set -euo pipefail
program=$1 task=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$program" "$scratch/"
cd "$scratch"
# A count of 2 and a second number, or card, that is wrong for both tasks.
printf '2\n1 x\n' >input
failed=0
for file in "$task.in" "$task.out"; do
  cp input "$task.in"
  rm -f "$task.out"
  touch "$task.out"
  status=0
  # Into a file: a wine service that this start sets going keeps what it
  # is given open, and a pipe would not end for the test.
  timeout -k 5 "${PROGRAM_TIMEOUT:-50}" "${WINE:-wine}" cmd /c "$(basename "$program") 2>>$file" \
    >wine.out 2>&1 </dev/null || status=$?
  if [ "$status" -ne 1 ]; then
    echo "standard error appended to $file: exit status $status, expected 1; wine and cmd wrote:"
    cat wine.out
    failed=1
  fi
  if ! cmp -s input "$task.in"; then
    echo "standard error appended to $file: $task.in no longer holds the input"
    failed=1
  fi
  if [ -s "$task.out" ]; then
    echo "standard error appended to $file: $task.out holds:"
    cat "$task.out"
    failed=1
  fi
done
exit "$failed"
