#!/usr/bin/env bash
# usage: run_case.sh PROGRAM TASK CASE [SETUP[,SETUP...]]
#
# Runs PROGRAM in a fresh directory that holds CASE.in as TASK.in, then
# checks that nothing went to standard output, TASK.out against CASE.out
# byte for byte (empty when there is no CASE.out), and standard error
# against CASE.err. In both expected files "PROG" stands for the program's
# name and "TASK" for its task, so that one case can serve every program. A
# CASE.err with a message means exit status 1; none, or an empty one, means
# status 0 and no message. SETUP prepares the directory further:
#   stale-output  TASK.out already holds an earlier answer
#   input-dir     TASK.in is a directory
#   output-dir    TASK.out is a directory (no output is compared)
#   output-full   TASK.out links to /dev/full (no output is compared)
#   output-link   TASK.out is a symbolic link to TASK.in
#   output-hard   TASK.out is a hard link to TASK.in
#   input-pipe    TASK.in is a named pipe that CASE.in is written into
#   null-files    TASK.in and TASK.out both link to /dev/null (no output is
#                 compared)
#   input-zero    TASK.in links to /dev/zero, an input that never ends
#   user-hard     as an ordinary user (nobody, when run as root), who may
#                 write TASK.in but not read it: TASK.out is a hard link to it
#   user-link     the same, with TASK.out a symbolic link to TASK.in
#   user-hidden   as an ordinary user, TASK.in is a symbolic link into a
#                 folder the user cannot search, and TASK.out a hard link to
#                 the file it names there
#   output-limit  files are limited to 1 KiB, and SIGXFSZ is ignored, so a
#                 write that crosses the limit writes part of what it was
#                 given and the next one fails with EFBIG
#   stdin-closed  the program starts with standard input closed
#   stdout-closed the program starts with standard output closed (nothing is
#                 then checked of what it writes there)
#   stderr-closed the program starts with standard error closed (its message
#                 is then not checked, only the exit status it implies)
#   output-stdin  TASK.out is a symbolic link to /dev/stdin, which leads to
#                 TASK.in once the program has opened it there
#   output-fifo   TASK.out is a named pipe that nobody reads (no output is
#                 compared)
#   stderr-input  standard error is TASK.in, opened to read and write, so
#                 that a message would overwrite its start (the message is
#                 then not checked, only the exit status it implies)
#   stderr-output standard error is TASK.out, emptied by the shell (the
#                 same)
#   input-stderr  CASE.in is TASK.out, which standard error appends to, and
#                 TASK.in a symbolic link to /dev/stderr, which leads to it
#                 (the message is not checked); TASK.out must keep CASE.in
# With output-link, output-hard, output-stdin, stderr-input and the user-* setups, the
# file that TASK.in names must still hold CASE.in byte for byte. A user-*
# setup runs a copy of PROGRAM in the scratch folder, which that user can
# reach wherever the build tree lies, and is skipped (exit status 77) where
# the runner is root and setpriv is missing.
#
# The program is stopped after PROGRAM_TIMEOUT seconds (50 by default), and
# the case fails. Two environment variables let the same cases check a
# program built for another platform:
#   PROGRAM_RUNNER    a program that starts PROGRAM, given it as its one
#                     argument (the Windows tests use windows/wine_run.sh)
#   PROGRAM_PLATFORM  "windows": text files end lines with CR LF, so every
#                     line of TASK.out must end with CR LF and is compared
#                     with LF in its place; CRs before line ends on standard
#                     error are dropped. CASE.windows.out and
#                     CASE.windows.err, where they exist, each replace
#                     CASE.out and CASE.err for the few cases whose outcome
#                     differs there.
set -euo pipefail
export LC_ALL=C
program=$1 task=$2 case=$3 setup=${4:-}
case $program in */*) program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program") ;; esac
name=$(basename "$program" .exe)
platform=${PROGRAM_PLATFORM:-}

# expected EXT: the file holding what is expected, or /dev/null for nothing.
expected() {
  if [ -n "$platform" ] && [ -e "$case.$platform.$1" ]; then
    echo "$case.$platform.$1"
  elif [ -e "$case.$1" ]; then
    echo "$case.$1"
  else
    echo /dev/null
  fi
}
expected_out=$(expected out)
expected_err=$(expected err)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run=$scratch/run
mkdir "$run"
case ,$setup, in
  *,input-pipe,* | *,null-files,* | *,input-zero,*) ;;
  *) if [ -e "$case.in" ]; then cp "$case.in" "$run/$task.in"; fi ;;
esac
kept=$run/$task.in # the file that must still hold CASE.in, where one must
prefix=() user=
for one in ${setup//,/ }; do
  case $one in
    input-pipe)
      mkfifo "$run/$task.in"
      # The writer ends when the program has read all, or has stopped reading.
      cat "$case.in" >"$run/$task.in" 2>/dev/null &
      ;;
    stale-output) printf 'Pile 1\n42\n' >"$run/$task.out" ;;
    input-dir) mkdir "$run/$task.in" ;;
    output-dir) mkdir "$run/$task.out" ;;
    output-full) ln -s /dev/full "$run/$task.out" ;;
    null-files) ln -s /dev/null "$run/$task.in" && ln -s /dev/null "$run/$task.out" ;;
    input-zero) ln -s /dev/zero "$run/$task.in" ;;
    output-link) ln -s "$task.in" "$run/$task.out" ;;
    output-hard) ln "$run/$task.in" "$run/$task.out" ;;
    output-stdin) ln -s /dev/stdin "$run/$task.out" ;;
    input-stderr)
      mv "$run/$task.in" "$run/$task.out"
      ln -s /dev/stderr "$run/$task.in"
      kept=$run/$task.out
      ;;
    user-hard | user-link | user-hidden)
      user=nobody
      if [ "$one" = user-hidden ]; then
        mkdir "$run/hidden"
        mv "$run/$task.in" "$run/hidden/$task.in"
        ln -s "hidden/$task.in" "$run/$task.in"
        ln "$run/hidden/$task.in" "$run/$task.out"
        kept=$run/hidden/$task.in
      elif [ "$one" = user-hard ]; then
        ln "$run/$task.in" "$run/$task.out"
      else
        ln -s "$task.in" "$run/$task.out"
      fi
      ;;
    output-limit) prefix=(bash -c 'trap "" XFSZ && ulimit -f 1 && exec "$@"' limit) ;;
    output-fifo) mkfifo "$run/$task.out" ;;
    stdin-closed | stdout-closed | stderr-closed | stderr-input | stderr-output) ;;
    *) echo "run_case.sh: unknown setup '$one'" >&2; exit 2 ;;
  esac
done

# An ordinary user owns the run folder and the input, which it may write
# but not read; a hidden folder it cannot search. Root becomes that user.
if [ -n "$user" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    if ! command -v setpriv >/dev/null; then
      echo "skipped: setpriv is missing, so root cannot run the program as an ordinary user"
      exit 77
    fi
    chmod 0755 "$scratch"
    cp "$program" "$scratch/$(basename "$program")"
    program=$scratch/$(basename "$program")
    chown -h "$user" "$run" "$kept"
    prefix=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups -- "${prefix[@]}")
  fi
  chmod 0200 "$kept"
  if [ -d "$run/hidden" ]; then chmod 0 "$run/hidden"; fi
fi

limit=${PROGRAM_TIMEOUT:-50}
run_program() {
  if [ -n "${PROGRAM_RUNNER:-}" ]; then
    (cd "$run" && exec timeout -k 5 "$limit" "${prefix[@]}" "$PROGRAM_RUNNER" "$program")
  else
    (cd "$run" && exec timeout -k 5 "$limit" "${prefix[@]}" "$program")
  fi
}
# run_closed: runs the program with the standard streams the setup names
# closed.
run_closed() {
  case ,$setup, in *,stdin-closed,*) exec <&- ;; esac
  case ,$setup, in *,stdout-closed,*) exec >&- ;; esac
  case ,$setup, in *,stderr-closed,*) exec 2>&- ;; esac
  case ,$setup, in *,stderr-input,*) exec 2<>"$run/$task.in" ;; esac
  case ,$setup, in *,stderr-output,*) exec 2>"$run/$task.out" ;; esac
  case ,$setup, in *,input-stderr,*) exec 2>>"$run/$task.out" ;; esac
  run_program
}
status=0
(run_closed) >"$scratch/stdout" 2>"$scratch/stderr" </dev/null || status=$?
if [ -n "$user" ]; then
  if [ -d "$run/hidden" ]; then chmod 0755 "$run/hidden"; fi
  chmod 0600 "$kept"
fi

if [ "$platform" = windows ]; then
  sed -i 's/\r$//' "$scratch/stderr"
fi

failed=0
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "$name ran past $limit seconds and was stopped"
  failed=1
fi
# fill FILE: FILE with the program's name and task in place of PROG and TASK.
fill() { sed "s/PROG/$name/g; s/TASK/$task/g" "$1"; }
fill "$expected_err" >"$scratch/expected.err"
expected_status=0
if [ -s "$scratch/expected.err" ]; then expected_status=1; fi
if [ "$status" -ne "$expected_status" ]; then
  echo "exit status $status, expected $expected_status"
  failed=1
fi
case ,$setup, in *,stderr-closed,* | *,stderr-input,* | *,stderr-output,* | *,input-stderr,*) : >"$scratch/expected.err" ;; esac
if ! diff -u "$scratch/expected.err" "$scratch/stderr"; then
  echo "standard error differs (above)"
  failed=1
fi
if [ -s "$scratch/stdout" ]; then
  echo "wrote to standard output:"
  cat "$scratch/stdout"
  failed=1
fi
case ,$setup, in
  *,output-dir,* | *,output-full,* | *,output-fifo,* | *,null-files,* | *,input-zero,*) ;;
  *,output-link,* | *,output-hard,* | *,output-stdin,* | *,stderr-input,* | *,input-stderr,* | *,user-*)
    if ! cmp -s "$case.in" "$kept"; then
      echo "${kept#"$run/"} was changed: it no longer holds $case.in"
      failed=1
    fi
    ;;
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
      fill "$expected_out" >"$scratch/expected.out"
      if ! cmp -s "$scratch/expected.out" "$out"; then
        echo "$task.out differs from $expected_out:"
        diff -u "$scratch/expected.out" "$out" | head -n 40 || true
        failed=1
      fi
    fi
    ;;
esac
exit "$failed"
