#!/usr/bin/env bash
# usage: fault_case.sh PROGRAM TASK FAULT
#
# Makes one system call of PROGRAM fail with strace and checks what the
# program does about it. PROGRAM runs in a fresh directory on a generated
# TASK.in large enough to need many reads (and, for pilefold, to write many
# lines). FAULT is one of
#   read-first   the first read of TASK.in fails with EIO
#   read-later   a read of TASK.in halfway through the file fails with EIO
#   write-first  the first write to TASK.out fails with ENOSPC
#   write-later  a write to TASK.out halfway through the output fails with
#                ENOSPC (only pilefold writes more than once)
#   open-in      opening TASK.in fails with EACCES
#   open-out     opening TASK.out fails with EACCES
#   reread-error TASK.in ends in a bad item, so that the program reads it
#                again to say where; a read halfway through that second
#                reading fails with EIO
#   reread-short the same, but that read finds the end of the file, as if
#                the file had shrunk since the first reading
#   reread-seek  the same, but seeking TASK.in back to its start fails with
#                EIO, which is told as it is, not as an input that cannot
#                seek
# Every fault must give exactly one line on standard error, "PROG: FILE:
# error text", exit status 1, and leave nothing that could pass for an
# answer: TASK.out, which starts out holding a stale answer, is emptied,
# except that pilefold keeps whole lines of the answer written before the
# fault, and not all of them. A failed open of TASK.out leaves it absent.
# After a fault in the second reading, TASK.out holds what the run without
# the fault wrote, which is all pilefold answered before the bad item.
#
# A run is stopped after PROGRAM_TIMEOUT seconds (50 by default), which its
# status, 124, then fails. The calls are counted on the file alone (strace
# -P), not among all the calls the process makes, so the start-up reads of
# a sanitizer runtime do not move them. A first traced run without a fault
# counts the reads and writes of the files and gives the full answer to
# compare with. Where strace is missing or cannot trace (no ptrace
# permission), this exits 77: skipped.
set -euo pipefail
export LC_ALL=C
program=$1 task=$2 fault=$3
case $program in */*) program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program") ;; esac
name=$(basename "$program")

if ! command -v strace >/dev/null; then
  echo "skipped: strace is not installed"
  exit 77
fi
if ! strace -f -o /dev/null true 2>/dev/null; then
  echo "skipped: strace cannot trace here: $(strace -f -o /dev/null true 2>&1 | head -n 1)"
  exit 77
fi

case $fault in
  read-* | reread-error) syscall=read file=$task.in error=EIO text='Input/output error' ;;
  reread-short) syscall=read file=$task.in error=0 text='the input changed while it was read' ;;
  reread-seek) syscall=lseek file=$task.in error=EIO text='Input/output error' ;;
  write-*) syscall=write file=$task.out error=ENOSPC text='No space left on device' ;;
  open-in) syscall=openat file=$task.in error=EACCES text='Permission denied' ;;
  open-out) syscall=openat file=$task.out error=EACCES text='Permission denied' ;;
  *) echo "fault_case.sh: unknown fault '$fault'" >&2; exit 2 ;;
esac

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run=$scratch/run
mkdir "$run"

# Fixed inputs, different in every case or value so that an answer cut
# short or shifted shows; for a fault in the second reading, with a bad
# query position or a value too many (with the count one higher) at the end.
bad=0
case $fault in reread-*) bad=1 ;; esac
case $task in
  pilefold)
    # 150 cases of 100 cards with 20 queries each: about 43 KB of input
    # and 3150 lines of output.
    awk -v bad="$bad" 'BEGIN {
      for (c = 1; c <= 150; c++) {
        print 100
        for (i = 1; i <= 100; i++) printf "%s", ((i * 7 + c) % 3 == 0 ? "U" : "D")
        print ""
        for (i = 1; i < 100; i++) printf "%s", ((i * 5 + c) % 4 < 2 ? "L" : "R")
        print ""
        print 20
        for (k = 1; k <= 20; k++) printf "%d%s", (k * 37 + c * 11) % 100 + 1, (k < 20 ? " " : "\n")
      }
      print (bad ? "1 U 1 2" : 0)
    }' >"$run/$task.in"
    ;;
  totlin)
    # 3000 values of up to 19 digits: about 57 KB of input.
    awk -v bad="$bad" 'BEGIN {
      print 3000 + bad
      x = 12345
      for (i = 1; i <= 3000; i++) {
        x = (x * 1103515245 + 12345) % 2147483648
        printf "%s%d%09d\n", (i % 2 ? "-" : ""), x, (x * 7) % 1000000000
      }
      if (bad) print "x"
    }' >"$run/$task.in"
    ;;
  *) echo "fault_case.sh: unknown task '$task'" >&2; exit 2 ;;
esac

# The leak checker cannot run under ptrace; the suite's other tests run it.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
# traced OUTPUT FILES STRACE_OPTION...: runs PROGRAM in the run directory
# under strace, tracing only the calls on FILES (a list of names), each
# named as the program opens it and by its full path, which reads and
# writes see; writes OUTPUT.trace, OUTPUT.stdout and OUTPUT.stderr and
# prints the exit status.
traced() {
  local output=$1 files=$2 status=0 paths=() f
  shift 2
  for f in $files; do paths+=(-P "$f" -P "$run/$f"); done
  (cd "$run" && exec timeout -k 5 "${PROGRAM_TIMEOUT:-50}" strace -f -e quiet=attach,exit,path-resolution,personality -o "$output.trace" \
    "${paths[@]}" "$@" "$program") >"$output.stdout" 2>"$output.stderr" </dev/null || status=$?
  echo "$status"
}
calls() { grep -cE "^[0-9]+ +$1\(" "$2" || true; }

status=$(traced "$scratch/clean" "$task.in $task.out" -e trace=read,write,openat,lseek)
if [ "$status" -ne "$bad" ] || { [ -s "$scratch/clean.stderr" ] && [ "$bad" -eq 0 ]; }; then
  echo "the run without a fault gave status $status, expected $bad, and on standard error:"
  cat "$scratch/clean.stderr"
  exit 1
fi
mv "$run/$task.out" "$scratch/answer"
reads=$(calls read "$scratch/clean.trace")
writes=$(calls write "$scratch/clean.trace")
# The second reading starts where the input is sought back to its start.
first=$(awk '/^[0-9]+ +lseek\(.*SEEK_SET/ { exit } /^[0-9]+ +read\(/ { n++ } END { print n + 0 }' "$scratch/clean.trace")
echo "without a fault: reads of $task.in: $reads ($first before reading it again), writes to $task.out: $writes"

# The call to fail: for a later one, halfway through; a read fails before
# the last, which only finds the end of the file.
case $fault in
  read-later) count=$reads minimum=3 ;;
  write-later) count=$writes minimum=2 ;;
  reread-error | reread-short) count=$((reads - first)) minimum=3 ;;
  *) count=1 minimum=1 ;;
esac
if [ "$count" -lt "$minimum" ]; then
  echo "fault_case.sh: $count ${syscall}s of $file are too few to fail one later on" >&2
  exit 2
fi
nth=$(((count + 1) / 2))
case $fault in reread-error | reread-short) nth=$((first + nth)) ;; esac
inject=error=$error
if [ "$error" = 0 ]; then inject=retval=0; fi

case $task/$fault in
  */open-out) ;;
  pilefold/*) printf 'Pile 1\nCard 1 is a face up 1.\n' >"$run/$task.out" ;;
  *) printf '42\n' >"$run/$task.out" ;;
esac
status=$(traced "$scratch/fault" "$file" -e trace="$syscall" -e inject="$syscall:$inject:when=$nth")
echo "$syscall $nth of $file failed ($inject); exit status $status, and on standard error:"
cat "$scratch/fault.stderr"

failed=0
injected=$(grep -c 'INJECTED' "$scratch/fault.trace" || true)
if [ "$injected" -ne 1 ]; then
  echo "$injected calls failed, expected 1; the trace:"
  cat "$scratch/fault.trace"
  failed=1
fi
if [ "$status" -ne 1 ]; then
  echo "exit status $status, expected 1"
  failed=1
fi
if ! diff -u <(echo "$name: $file: $text") "$scratch/fault.stderr"; then
  echo "standard error differs (above)"
  failed=1
fi
if [ -s "$scratch/fault.stdout" ]; then
  echo "wrote to standard output:"
  cat "$scratch/fault.stdout"
  failed=1
fi

out=$run/$task.out
total=$(wc -l <"$scratch/answer")
case $task/$fault in
  */open-out) expected=absent ;;
  # Some whole lines from the start of the answer, never all of them.
  pilefold/read-later) expected=lines ;;
  # Exactly the lines written before the write that failed.
  pilefold/write-later) expected=lines ;;
  # All that the run without the fault wrote.
  */reread-*) expected=answer ;;
  *) expected=empty ;;
esac
if [ "$expected" = absent ]; then
  if [ -e "$out" ]; then
    echo "$task.out exists though it could not be opened"
    failed=1
  else
    echo "$task.out is absent"
  fi
elif [ ! -f "$out" ]; then
  echo "$task.out was not created"
  failed=1
elif [ "$expected" = answer ]; then
  if ! cmp -s "$scratch/answer" "$out"; then
    echo "$task.out differs from what the run without the fault wrote"
    failed=1
  else
    echo "$task.out holds what the run without the fault wrote"
  fi
elif [ "$expected" = empty ]; then
  if [ -s "$out" ]; then
    echo "$task.out is not empty:"
    head -n 5 "$out"
    failed=1
  else
    echo "$task.out is empty"
  fi
else
  lines=$(wc -l <"$out")
  if ! head -n "$lines" "$scratch/answer" | cmp -s - "$out"; then
    echo "$task.out is not whole lines from the start of the answer:"
    diff <(head -n "$((lines + 1))" "$scratch/answer") "$out" | tail -n 20 || true
    failed=1
  elif [ "$fault" = write-later ] && [ "$lines" -ne $((nth - 1)) ]; then
    echo "$task.out holds $lines lines, expected the $((nth - 1)) written before the failed write"
    failed=1
  elif [ "$lines" -eq 0 ] || [ "$lines" -ge "$total" ]; then
    echo "$task.out holds $lines of the answer's $total lines, expected some but not all"
    failed=1
  else
    echo "$task.out keeps the first $lines of the answer's $total lines"
  fi
fi
exit "$failed"
