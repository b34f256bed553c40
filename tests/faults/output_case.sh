#!/usr/bin/env bash
# usage: output_case.sh PROGRAM TASK SCENARIO [SKIP_REASON]
#
# How PROGRAM treats its output when writing it fails, and its input when
# the files are set against each other. It runs in a fresh directory on a
# TASK.in whose answer is longer than a few lines (pilefold) or than a few
# bytes (totlin). SCENARIO is one of
#   size-limit      files are limited to a few hundred bytes (pilefold) or
#                   5 (totlin) with SIGXFSZ at its default, so that a write
#                   stops halfway through a line: "File too large"
#   full-write-only TASK.out lies on a small file system that fills up
#                   halfway through a line, and the program runs as an
#                   ordinary user who may write TASK.out but not read it: "No
#                   space left on device"
#   full-umask      the same, with TASK.out created by the program under
#                   umask 0222, so that nobody may write it by its name
#   close-fails     the last close of TASK.out fails with EIO
#   link-during-open
#                   TASK.out is made a hard link to TASK.in while the program
#                   is opening it (the open is held back two seconds)
#   symlink-during-open
#                   the same with a symbolic link
#   memory-limits   TASK.out is a hard link to TASK.in, and the address space
#                   is limited, from below the least in which the program
#                   starts to 4 MiB above it, in steps of 32 KiB
#   dangling-link   TASK.in is missing and TASK.out is a symbolic link to it
#   pipe-both       TASK.in is a named pipe and TASK.out a hard link to it
#   two-runs        a second run, on another input renamed over TASK.in,
#                   starts while the first, whose first write to TASK.out is
#                   held back two seconds, has emptied it: the second waits
#                   for the first's lock, both succeed and TASK.out holds the
#                   second's answer
#   lock-through-close
#                   the first run's close of TASK.out is held back three
#                   seconds after it closed, and a second run starts
#                   meanwhile: the lock belongs to the open file, which the
#                   spare descriptor keeps open, so the second run ends only
#                   after the first
#   lock-held       another process holds a lock on TASK.out, which holds a
#                   stale answer: the run fails within about 10 seconds,
#                   "still locked by another process after 10 seconds", and
#                   TASK.out is left as it is
#   lock-held-slow  the same with each try at the lock taking 100 ms, as on
#                   a slow network file system: still about 10 seconds
#   no-locks        locking TASK.out fails with ENOLCK, as on a file system
#                   without locks: the run goes on unlocked and writes its
#                   answer over a stale one
#   block-device    TASK.in is attached to a loop device and TASK.out is a
#                   symbolic link to that device: refused, "is a block
#                   device", and TASK.in keeps every byte
#   block-device-in the other way round: TASK.out, holding the input, is
#                   attached to a loop device and TASK.in links to that:
#                   refused, "is a block device", and TASK.out, the input
#                   under the device, keeps every byte
#   descriptor-limit
#                   TASK.out holds a stale answer, and the program starts
#                   with standard output closed and a limit of 3 open
#                   descriptors, which leaves none for the output's spare:
#                   "Too many open files", and TASK.out is left as it is
#   message-writes  a bad input whose message quotes bytes as escapes (and
#                   for pilefold has a note): each line on standard error
#                   goes out in one write
#   identity-in     TASK.out is a hard link to TASK.in, and reading the open
#                   input's identity (fstat) fails with EOVERFLOW
#   identity-out    the same for the output's identity, with TASK.out
#                   holding a stale answer, which is left as it is
#   cut-fails       a write to TASK.out fails with ENOSPC (pilefold: the
#                   third), and cutting the output back after it fails with
#                   EIO: a note line follows the message, on standard error
#   memory-lines    the address space is limited, from the least in which
#                   the program starts to 2 MiB above it, in steps of 64
#                   KiB: each line goes out in one write, whole
# After a failed write or close, standard error holds the one line "PROG:
# TASK.out: ERROR", the status is 1 and TASK.out holds whole lines from the
# start of the answer (pilefold: some, and after a failed close all of them;
# totlin: none). Where the files meet, the message is "PROG: TASK.out: is
# the same file as TASK.in" and TASK.in keeps every byte. Every run ends
# within PROGRAM_TIMEOUT seconds (50 by default). The scenarios that run
# the program as an ordinary user run a copy of it in the scratch folder,
# which that user can reach wherever the build tree lies.
#
# With SKIP_REASON, or where what a scenario needs is missing (strace that
# can trace, root and setpriv to mount a file system and become another
# user, flock(1), a loop device), it says so and exits 77: skipped.
set -euo pipefail
export LC_ALL=C
program=$1 task=$2 scenario=$3
case $program in */*) program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program") ;; esac
name=$(basename "$program")
skip() {
  echo "skipped: $1"
  exit 77
}
[ $# -lt 4 ] || skip "$4"

scratch=$(mktemp -d)
chmod 0755 "$scratch" # an ordinary user reaches the run directory
device= # a loop device set up, to be detached
# shellcheck disable=SC2317 # called by the trap
cleanup() {
  jobs -p | xargs -r kill 2>/dev/null || true
  if [ -n "$device" ]; then losetup -d "$device" 2>/dev/null || true; fi
  if mountpoint -q "$scratch/run" 2>/dev/null; then umount "$scratch/run"; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
run=$scratch/run
mkdir "$run"
limit=${PROGRAM_TIMEOUT:-50}

# The input, and the answer a run without trouble writes.
case $task in
  pilefold)
    # 40 cases of five cards, ten queries each: 440 lines of about 24 bytes.
    awk 'BEGIN {
      for (c = 1; c <= 40; c++) {
        print 5
        for (i = 1; i <= 5; i++) printf "%s", ((i + c) % 3 ? "U" : "D")
        print ""
        for (i = 1; i < 5; i++) printf "%s", ((i * c) % 4 < 2 ? "L" : "R")
        print ""
        print 10
        for (k = 1; k <= 10; k++) printf "%d%s", (k * 3 + c) % 5 + 1, (k < 10 ? " " : "\n")
      }
      print 0
    }' >"$scratch/input"
    size_limit=500
    ;;
  totlin)
    printf '2\n9223372036854775000\n7\n' >"$scratch/input"
    size_limit=5
    ;;
  *) echo "output_case.sh: unknown task '$task'" >&2; exit 2 ;;
esac
cp "$scratch/input" "$run/$task.in"
(cd "$run" && exec timeout -k 5 "$limit" "$program") </dev/null
mv "$run/$task.out" "$scratch/answer"

# run_program PREFIX...: runs PROGRAM in the run directory after PREFIX,
# keeping its standard output and error; sets status. Standard error goes
# through a pipe, which a file size limit does not cut.
run_program() {
  set +o pipefail
  (cd "$run" && exec timeout -k 5 "$limit" "$@" "$program") 2>&1 >"$scratch/stdout" </dev/null |
    cat >"$scratch/stderr"
  status=${PIPESTATUS[0]}
  set -o pipefail
}

failed=0
fail() {
  echo "$1"
  failed=1
}
# expect_message STATUS TEXT: the exit status and the one line on standard
# error, and nothing on standard output.
expect_message() {
  if [ "$status" -ne "$1" ]; then fail "exit status $status, expected $1"; fi
  if ! diff -u <(printf '%s\n' "$2") "$scratch/stderr"; then fail "standard error differs (above)"; fi
  if [ -s "$scratch/stdout" ]; then fail "wrote to standard output"; fi
}
# expect_whole_lines all|some|none: what TASK.out holds of the answer.
expect_whole_lines() {
  local out=$run/$task.out lines total
  total=$(wc -l <"$scratch/answer")
  lines=$(wc -l <"$out")
  if ! head -n "$lines" "$scratch/answer" | cmp -s - "$out"; then
    fail "$task.out is not whole lines from the start of the answer; it ends in:"
    tail -c 80 "$out" | od -c | tail -n 6
    return
  fi
  case $1 in
    all) [ "$lines" -eq "$total" ] || fail "$task.out holds $lines of the answer's $total lines, expected all" ;;
    some) if [ "$lines" -eq 0 ] || [ "$lines" -ge "$total" ]; then
      fail "$task.out holds $lines of the answer's $total lines, expected some but not all"
    fi ;;
    none) [ "$lines" -eq 0 ] || fail "$task.out holds $lines lines, expected none" ;;
  esac
  echo "$task.out holds $lines of the answer's $total lines"
}
expect_input_kept() {
  if ! cmp -s "$scratch/input" "$1"; then fail "${1#"$run/"} no longer holds the input"; fi
}
same_file="$name: $task.out: is the same file as $task.in"
whole=none
if [ "$task" = pilefold ]; then whole=some; fi

needs_strace() {
  command -v strace >/dev/null || skip "strace is not installed"
  strace -f -o /dev/null true 2>/dev/null || skip "strace cannot trace here"
}
# The leak checker cannot run under ptrace.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
traced() {
  run_program strace -f -e quiet=attach,exit,path-resolution -o "$scratch/trace" -P "$task.out" -P "$run/$task.out" "$@"
}

# Status 127 is the loader's, which could not map the program.
started() { [ "$status" -ne 127 ]; }
# least_address_space: sets least to the address space in KiB, in steps of
# 256, in which the program starts at all.
least_address_space() {
  least=1024
  while run_program bash -c "ulimit -v $least && exec \"\$@\"" limit; ! started; do
    least=$((least + 256))
    [ "$least" -le 65536 ] || { echo "output_case.sh: the program never started" >&2; exit 2; }
  done
  echo "the program starts with an address space of $least KiB"
}

case $scenario in
  size-limit)
    command -v prlimit >/dev/null || skip "prlimit is missing"
    run_program env --default-signal=XFSZ prlimit --fsize="$size_limit" --
    expect_message 1 "$name: $task.out: File too large"
    expect_whole_lines "$whole"
    ;;
  full-write-only | full-umask)
    [ "$(id -u)" -eq 0 ] || skip "only root can mount the small file system"
    command -v setpriv >/dev/null || skip "setpriv is missing"
    mount -t tmpfs -o size=16k,mode=0755 tmpfs "$run" 2>/dev/null || skip "a tmpfs cannot be mounted here"
    cp "$scratch/input" "$run/$task.in"
    cp "$program" "$scratch/$name"
    program=$scratch/$name
    chown nobody "$run"
    if [ "$scenario" = full-write-only ]; then
      install -o nobody -m 0200 /dev/null "$run/$task.out"
    fi
    # The file system holds four pages. pilefold's output gets two of them,
    # less than its answer; totlin's none.
    if [ "$task" = pilefold ]; then filler=4096; else filler=16384; fi
    head -c "$filler" /dev/zero >"$run/filler" 2>/dev/null || true
    run_program setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups -- bash -c 'umask 0222 && exec "$@"' umask
    expect_message 1 "$name: $task.out: No space left on device"
    expect_whole_lines "$whole"
    ;;
  close-fails)
    needs_strace
    cp "$scratch/input" "$run/$task.in"
    traced -e trace=close
    closes=$(grep -c 'close(' "$scratch/trace" || true)
    [ "$closes" -ge 1 ] || { echo "output_case.sh: the output is never closed" >&2; exit 2; }
    rm "$run/$task.out"
    traced -e trace=close -e inject=close:error=EIO:when="$closes"
    grep -q INJECTED "$scratch/trace" || fail "no close failed"
    expect_message 1 "$name: $task.out: Input/output error"
    if [ "$task" = pilefold ]; then whole=all; fi
    expect_whole_lines "$whole"
    ;;
  link-during-open | symlink-during-open)
    needs_strace
    cp "$scratch/input" "$run/$task.in"
    option=()
    if [ "$scenario" = symlink-during-open ]; then option=(-s); fi
    (sleep 1 && cd "$run" && ln "${option[@]}" "$task.in" "$task.out") &
    traced -e trace=openat -e inject=openat:delay_enter=2000000:when=1
    wait
    expect_message 1 "$same_file"
    expect_input_kept "$run/$task.in"
    ;;
  memory-limits)
    cp "$scratch/input" "$run/$task.in"
    ln "$run/$task.in" "$run/$task.out"
    least_address_space
    for ((kib = least - 256; kib <= least + 4096; kib += 32)); do
      run_program bash -c "ulimit -v $kib && exec \"\$@\"" limit
      if ! started; then continue; fi
      message=$(cat "$scratch/stderr")
      if [ "$status" -ne 1 ] || { [ "$message" != "$same_file" ] &&
        [ "$message" != "$name: $task.in: Cannot allocate memory" ]; }; then
        fail "with $kib KiB: exit status $status and on standard error: $message"
      fi
      expect_input_kept "$run/$task.in"
    done
    ;;
  dangling-link)
    rm "$run/$task.in"
    ln -s "$task.in" "$run/$task.out"
    run_program
    expect_message 1 "$name: $task.in: No such file or directory"
    if [ -e "$run/$task.in" ]; then fail "$task.in was created through the link"; fi
    [ -L "$run/$task.out" ] || fail "$task.out is no longer the link"
    ;;
  two-runs | lock-through-close)
    needs_strace
    cp "$scratch/input" "$run/$task.in"
    # The second run's input is shorter and answered otherwise, and takes
    # the place of TASK.in by a rename, so that the first run reads on from
    # its own: without the lock, the first run's answer would land on the
    # second's.
    mkdir "$scratch/other"
    if [ "$task" = pilefold ]; then
      printf '1 U 1 1\n0\n' >"$scratch/other/$task.in"
    else
      printf '1\n5\n' >"$scratch/other/$task.in"
    fi
    cp "$scratch/other/$task.in" "$scratch/second.in"
    (cd "$scratch/other" && exec timeout -k 5 "$limit" "$program") </dev/null
    if [ "$scenario" = two-runs ]; then
      injection=write:delay_enter=2000000:when=1
    else
      # The last close of TASK.out is descriptor 1's, at the exit.
      traced -e trace=close
      closes=$(grep -c 'close(' "$scratch/trace" || true)
      injection=close:delay_exit=3000000:when=$closes
    fi
    started_at=$(date +%s%N)
    (sleep 1 && mv "$scratch/second.in" "$run/$task.in" && cd "$run" &&
      timeout -k 5 "$limit" "$program" && date +%s%N >"$scratch/second.ended") \
      >"$scratch/second.stdout" 2>"$scratch/second.stderr" </dev/null &
    second=$!
    traced -e trace="${injection%%:*}" -e inject="$injection"
    if [ "$status" -ne 0 ] || [ -s "$scratch/stderr" ]; then
      fail "the first run's exit status $status, and on standard error: $(cat "$scratch/stderr")"
    fi
    second_status=0
    wait "$second" || second_status=$?
    if [ "$second_status" -ne 0 ] || [ -s "$scratch/second.stderr" ]; then
      fail "the second run's exit status $second_status, and on standard error: $(cat "$scratch/second.stderr")"
    fi
    cmp -s "$scratch/other/$task.out" "$run/$task.out" || fail "$task.out does not hold the second run's answer"
    if [ "$scenario" = lock-through-close ] && [ -s "$scratch/second.ended" ] &&
      [ $(($(cat "$scratch/second.ended") - started_at)) -lt 3000000000 ]; then
      fail "the second run ended while the first, closing TASK.out, still held it"
    fi
    ;;
  lock-held | lock-held-slow)
    command -v flock >/dev/null || skip "flock(1) is missing"
    slow=()
    if [ "$scenario" = lock-held-slow ]; then
      needs_strace
      slow=(strace -f -qq -o /dev/null -e trace=flock -e inject=flock:delay_enter=100000)
    fi
    cp "$scratch/input" "$run/$task.in"
    printf 'STALE ANSWER\n' >"$run/$task.out"
    flock "$run/$task.out" sleep 20 >/dev/null 2>&1 &
    while flock -n "$run/$task.out" true; do sleep 0.1; done
    started_at=$SECONDS
    run_program "${slow[@]}"
    waited=$((SECONDS - started_at))
    expect_message 1 "$name: $task.out: still locked by another process after 10 seconds"
    [ "$waited" -le 12 ] || fail "the run took $waited seconds"
    [ "$(cat "$run/$task.out")" = "STALE ANSWER" ] || fail "$task.out was changed"
    ;;
  no-locks)
    needs_strace
    cp "$scratch/input" "$run/$task.in"
    printf 'STALE ANSWER\n' >"$run/$task.out"
    # Every fcntl after the first, which takes the spare descriptor, fails
    # too, where a lock would be taken that way.
    traced -e trace=flock,fcntl -e inject=flock:error=ENOLCK -e inject=fcntl:error=ENOLCK:when=2+
    grep -q INJECTED "$scratch/trace" || fail "no lock failed"
    if [ "$status" -ne 0 ] || [ -s "$scratch/stderr" ]; then
      fail "exit status $status, and on standard error: $(cat "$scratch/stderr")"
    fi
    cmp -s "$scratch/answer" "$run/$task.out" || fail "$task.out does not hold the answer"
    ;;
  block-device | block-device-in)
    [ "$(id -u)" -eq 0 ] || skip "only root can set up a loop device"
    command -v losetup >/dev/null || skip "losetup is missing"
    file=$task.in link=$task.out
    if [ "$scenario" = block-device-in ]; then
      rm "$run/$task.in"
      file=$task.out link=$task.in
    fi
    cp "$scratch/input" "$run/$file"
    device=$(losetup --find --show "$run/$file" 2>/dev/null) || skip "no loop device can be set up here"
    ln -s "$device" "$run/$link"
    run_program
    expect_message 1 "$name: $link: is a block device"
    losetup -d "$device"
    device=
    expect_input_kept "$run/$file"
    ;;
  descriptor-limit)
    cp "$scratch/input" "$run/$task.in"
    printf 'STALE ANSWER\n' >"$run/$task.out"
    run_program bash -c 'exec >&- && ulimit -n 3 && exec "$@"' limit
    expect_message 1 "$name: $task.out: Too many open files"
    [ "$(cat "$run/$task.out")" = "STALE ANSWER" ] || fail "$task.out was changed"
    ;;
  message-writes)
    needs_strace
    if [ "$task" = pilefold ]; then
      printf '1 U 1 1\n2 UD L \001"\\\377x 1\n0\n' >"$run/$task.in"
    else
      printf '2 1 \001"\\\377x\n' >"$run/$task.in"
    fi
    run_program strace -f -qq -o "$scratch/trace" -e trace=write -e signal=none
    lines=$(wc -l <"$scratch/stderr")
    writes=$(grep -c ' write(2, ' "$scratch/trace" || true)
    if [ "$status" -ne 1 ] || [ "$lines" -eq 0 ] || [ "$writes" -ne "$lines" ]; then
      fail "exit status $status; $lines lines on standard error went out in $writes writes:"
      cat "$scratch/stderr"
    fi
    ;;
  identity-in | identity-out)
    needs_strace
    cp "$scratch/input" "$run/$task.in"
    file=$task.in
    if [ "$scenario" = identity-in ]; then
      ln "$run/$task.in" "$run/$task.out"
    else
      file=$task.out
      printf 'STALE ANSWER\n' >"$run/$task.out"
    fi
    run_program strace -f -e quiet=attach,exit,path-resolution -o "$scratch/trace" -P "$file" -P "$run/$file" -e trace=%fstat \
      -e inject=%fstat:error=EOVERFLOW:when=1
    grep -q INJECTED "$scratch/trace" || fail "no fstat of $file failed"
    expect_message 1 "$name: $file: Value too large for defined data type"
    expect_input_kept "$run/$task.in"
    if [ "$scenario" = identity-out ] && [ "$(cat "$run/$task.out")" != "STALE ANSWER" ]; then
      fail "$task.out was changed"
    fi
    ;;
  cut-fails)
    needs_strace
    cp "$scratch/input" "$run/$task.in"
    nth=1
    if [ "$task" = pilefold ]; then nth=3; fi
    # The output's first ftruncate empties it on opening.
    traced -e trace=write,ftruncate -e inject=write:error=ENOSPC:when=$nth -e inject=ftruncate:error=EIO:when=2
    expect_message 1 "$name: $task.out: No space left on device
$name: $task.out: note: not cut back to whole lines: Input/output error"
    expect_whole_lines "$whole"
    ;;
  memory-lines)
    needs_strace
    cp "$scratch/input" "$run/$task.in"
    least_address_space
    lines=$(wc -l <"$scratch/answer")
    for ((kib = least; kib <= least + 2048; kib += 64)); do
      traced -s 256 -e trace=write bash -c "ulimit -v $kib && exec \"\$@\"" limit
      if [ "$status" -ne 0 ]; then
        if [ "$status" -ne 1 ] || [ "$(cat "$scratch/stderr")" != "$name: $task.in: Cannot allocate memory" ]; then
          fail "with $kib KiB: exit status $status and on standard error: $(cat "$scratch/stderr")"
        fi
        continue
      fi
      cmp -s "$scratch/answer" "$run/$task.out" || fail "with $kib KiB: $task.out is not the answer"
      writes=$(grep -c ' write(' "$scratch/trace" || true)
      [ "$writes" -eq "$lines" ] || fail "with $kib KiB: $lines lines went out in $writes writes"
    done
    ;;
  pipe-both)
    rm "$run/$task.in"
    mkfifo "$run/$task.in"
    ln "$run/$task.in" "$run/$task.out"
    # The writer ends when the program has stopped reading.
    cat "$scratch/input" >"$run/$task.in" 2>/dev/null &
    run_program
    expect_message 1 "$same_file"
    ;;
  *) echo "output_case.sh: unknown scenario '$scenario'" >&2; exit 2 ;;
esac
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then fail "$name ran past $limit seconds and was stopped"; fi
exit "$failed"
