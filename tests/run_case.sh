#!/usr/bin/env bash
# usage: run_case.sh PROGRAM TASK CASE [SETUP]
#
# Runs PROGRAM in a fresh directory that holds CASE.in as TASK.in, then
# checks TASK.out against CASE.out byte for byte, standard error against
# CASE.err (empty when there is none, and then the exit status must be 0,
# else 1) and that nothing went to standard output. In CASE.err, "PROG"
# stands for the program's name. SETUP prepares the directory further:
#   stale-output  TASK.out already holds an earlier answer
#   input-dir     TASK.in is a directory
#   output-dir    TASK.out is a directory (no output is compared)
#   output-full   TASK.out links to /dev/full (no output is compared)
set -u
export LC_ALL=C
program=$1 task=$2 case=$3 setup=${4:-}
name=$(basename "$program")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run=$scratch/run
mkdir "$run"
[ -e "$case.in" ] && cp "$case.in" "$run/$task.in"
case $setup in
  '') ;;
  stale-output) printf 'Pile 1\n42\n' >"$run/$task.out" ;;
  input-dir) mkdir "$run/$task.in" ;;
  output-dir) mkdir "$run/$task.out" ;;
  output-full) ln -s /dev/full "$run/$task.out" ;;
  *) echo "run_case.sh: unknown setup '$setup'" >&2; exit 2 ;;
esac

(cd "$run" && exec "$program") >"$scratch/stdout" 2>"$scratch/stderr" </dev/null
status=$?

failed=0
if [ -e "$case.err" ]; then
  expected_status=1
  sed "s/PROG/$name/" "$case.err" >"$scratch/expected.err"
else
  expected_status=0
  : >"$scratch/expected.err"
fi
if [ "$status" -ne "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi
if ! diff -u "$scratch/expected.err" "$scratch/stderr"; then
  echo "standard error differs (above)"
  failed=1
fi
if [ -s "$scratch/stdout" ]; then
  echo "wrote to standard output:"
  cat "$scratch/stdout"
  failed=1
fi
case $setup in
  output-dir|output-full) ;;
  *)
    if [ ! -f "$run/$task.out" ]; then
      echo "$task.out was not created"
      failed=1
    elif ! cmp -s "$case.out" "$run/$task.out"; then
      echo "$task.out differs from $case.out:"
      diff -u "$case.out" "$run/$task.out" | head -n 40
      failed=1
    fi
    ;;
esac
exit "$failed"
