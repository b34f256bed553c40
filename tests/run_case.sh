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
#
# Two environment variables let the same cases check a program built for
# another platform:
#   PROGRAM_RUNNER    a command put before PROGRAM, such as "wine" (the
#                     Windows tests use wine_run.sh, which starts wine)
#   PROGRAM_PLATFORM  "windows": text files end lines with CR LF, so every
#                     line of TASK.out must end with CR LF and is compared
#                     with LF in its place; CRs before line ends on standard
#                     error are dropped. Where CASE.windows.out or
#                     CASE.windows.err exists, that pair replaces CASE.out
#                     and CASE.err, for the few cases whose outcome differs.
set -u
export LC_ALL=C
program=$1 task=$2 case=$3 setup=${4:-}
name=$(basename "$program" .exe)
runner=${PROGRAM_RUNNER:-}
platform=${PROGRAM_PLATFORM:-}
expected=$case
if [ -n "$platform" ] && { [ -e "$case.$platform.out" ] || [ -e "$case.$platform.err" ]; }; then
  expected=$case.$platform
fi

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

# $runner is left unquoted so that it may hold a command and its options.
(cd "$run" && exec $runner "$program") >"$scratch/stdout" 2>"$scratch/stderr" </dev/null
status=$?

if [ "$platform" = windows ]; then
  sed 's/\r$//' "$scratch/stderr" >"$scratch/stderr.lf"
  mv "$scratch/stderr.lf" "$scratch/stderr"
fi

failed=0
if [ -e "$expected.err" ]; then
  expected_status=1
  sed "s/PROG/$name/" "$expected.err" >"$scratch/expected.err"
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
    out=$run/$task.out
    if [ ! -f "$out" ]; then
      echo "$task.out was not created"
      failed=1
    else
      if [ "$platform" = windows ]; then
        # Back to LF line ends; putting the CRs back must give the same
        # bytes, else some line ended with a bare LF.
        sed 's/\r$//' "$out" >"$scratch/out.lf"
        if ! sed 's/$/\r/' "$scratch/out.lf" | cmp -s - "$out"; then
          echo "$task.out has a line that does not end with CR LF:"
          od -c "$out" | head -n 20
          failed=1
        fi
        out=$scratch/out.lf
      fi
      if ! cmp -s "$expected.out" "$out"; then
        echo "$task.out differs from $expected.out:"
        diff -u "$expected.out" "$out" | head -n 40
        failed=1
      fi
    fi
    ;;
esac
exit "$failed"
