#!/usr/bin/env bash
# usage: memory_case.sh PROGRAM TASK [SKIP_REASON]
#
# Runs PROGRAM with its address space limited to 16 MiB on a TASK.in that
# holds a number written with 10 million leading zeros. A library that keeps
# a number's digits in memory (glibc's scanf, libc++'s streams) runs out of
# it there; one that does not reads the number. Either outcome is right, and
# only these two: the whole answer with status 0 and nothing on standard
# error, or status 1, the one line "PROG: TASK.in: Cannot allocate memory"
# and, in TASK.out, no more than the lines written before the number (for
# pilefold the "Pile 1" line). Anything else, such as calling the number
# "not an integer", or a run past PROGRAM_TIMEOUT seconds (50 by default),
# fails. With SKIP_REASON, says it and exits 77: the
# address sanitizer cannot start in so little memory.
set -euo pipefail
export LC_ALL=C
program=$1 task=$2
case $program in */*) program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program") ;; esac
name=$(basename "$program")
if [ $# -ge 3 ]; then
  echo "skipped: $3"
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
zeros() { head -c 10000000 /dev/zero | tr '\0' 0; }
case $task in
  # One card, face up, and one query: its query count is the long number.
  pilefold)
    { printf '1 U '; zeros; printf '1 1 0\n'; } >"$scratch/$task.in"
    answer='Pile 1\nCard 1 is a face up 1.\n' before='Pile 1\n'
    ;;
  totlin)
    { printf '2 3 '; zeros; printf '5\n'; } >"$scratch/$task.in"
    answer='8\n' before=''
    ;;
  *) echo "memory_case.sh: unknown task '$task'" >&2; exit 2 ;;
esac

printf '%b' "$answer" >"$scratch/answer"
printf '%b' "$before" >"$scratch/before"

status=0
(cd "$scratch" && ulimit -v 16384 && exec timeout -k 5 "${PROGRAM_TIMEOUT:-50}" "$program") >"$scratch/stdout" 2>"$scratch/stderr" </dev/null || status=$?
err=$(cat "$scratch/stderr")
echo "exit status $status; standard error: ${err:-(nothing)}"
if [ "$status" -eq 0 ] && [ -z "$err" ] && cmp -s "$scratch/answer" "$scratch/$task.out"; then
  echo "the number was read: the answer is whole"
  exit 0
fi
if [ "$status" -eq 1 ] && [ "$err" = "$name: $task.in: Cannot allocate memory" ] &&
  cmp -s "$scratch/before" "$scratch/$task.out"; then
  echo "the number did not fit in memory, and the run says so"
  exit 0
fi
echo "expected the answer, or status 1 and \"$name: $task.in: Cannot allocate memory\"; $task.out holds:"
cat "$scratch/$task.out" 2>/dev/null || echo "(no $task.out)"
exit 1
