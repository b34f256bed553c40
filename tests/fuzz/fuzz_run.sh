#!/usr/bin/env bash
# usage: fuzz_run.sh AFL_FUZZ PROGRAM TASK SEED_DIR SECONDS WORK_DIR
#
# Fuzzes PROGRAM, built for AFL++ with the sanitizers, for SECONDS with
# afl-fuzz through its fixed input file: afl-fuzz runs in WORK_DIR/run and
# writes each input there as TASK.in, where PROGRAM reads it. The corpus
# starts from the non-empty SEED_DIR/*.in. WORK_DIR is emptied first and
# then holds the seeds, afl-fuzz's findings and its log.
#
# Prints the executions done, the corpus size and what was found. A seed
# that crashes or times out, a crash found, or a hang that a second run
# confirms by taking 10 seconds or more, fails the run; each is shown with
# the command that reproduces it and what that command prints. The random
# seed is fixed (-s 1); afl-fuzz still schedules by time, so two runs need
# not find the same inputs.
set -euo pipefail
export LC_ALL=C
afl_fuzz=$1 program=$2 task=$3 seed_dir=$4 seconds=$5 work=$6
name=$(basename "$program")

rm -rf "$work"
mkdir -p "$work/seeds" "$work/run"
for seed in "$seed_dir"/*.in; do
  if [ -s "$seed" ]; then cp "$seed" "$work/seeds/"; fi
done

# afl-fuzz binds to no core, skips its checks of the CPU frequency and core
# dump settings, which it may not change here, and draws no screen.
export AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_UI=1 AFL_NO_AFFINITY=1
# A seed that crashes or times out stops afl-fuzz, which would skip it;
# each seed is calibrated in 3 runs, not 8: the programs do the same every
# time.
export AFL_EXIT_ON_SEED_ISSUES=1 AFL_FAST_CAL=1
# A sanitizer's report must end in a signal for afl-fuzz to see a crash;
# leaks are checked by the sanitizer suite, not here.
export ASAN_OPTIONS=abort_on_error=1:symbolize=0:detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:symbolize=0
# A run takes milliseconds, and a start under the sanitizers can take half
# a second when the cores are busy: a run over a second is a timeout, and
# one that again takes over five is kept as a hang.
export AFL_HANG_TMOUT=5000

# show INPUT: runs PROGRAM on INPUT as a user would; prints how, and what it
# said, with the sanitizers' stack traces; returns its exit status, 124
# when it ran 10 seconds and was stopped.
show() {
  local dir status=0
  dir=$(mktemp -d)
  cp "$1" "$dir/$task.in"
  echo "  to reproduce: d=\$(mktemp -d) && cp '$1' \"\$d/$task.in\" && (cd \"\$d\" && '$program')"
  {
    (cd "$dir" && ASAN_OPTIONS=abort_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1 \
      exec timeout 10 "$program") >"$dir/said" 2>&1 </dev/null || status=$?
  } 2>/dev/null
  echo "  exit status $status; it printed:"
  head -n 40 "$dir/said" | sed 's/^/    /'
  rm -rf "$dir"
  return "$status"
}

if ! (cd "$work/run" && exec "$afl_fuzz" -i ../seeds -o ../findings -f "$task.in" -t 1000 -s 1 \
  -V "$seconds" -- "$program") >"$work/afl.log" 2>&1 </dev/null; then
  seed=$(sed -n "s/.*Test case '[^']*orig:\([^']*\)' results in .*/\1/p" "$work/afl.log" | head -n 1)
  if [ -n "$seed" ]; then
    echo "a seed fails before fuzzing starts: $(grep -o "Test case '[^']*orig:$seed' results in [a-z ]*" "$work/afl.log" | head -n 1)"
    show "$seed_dir/$seed" || true
  else
    echo "afl-fuzz failed; the end of $work/afl.log:"
    tail -n 30 "$work/afl.log"
  fi
  exit 1
fi

stats=$work/findings/default/fuzzer_stats
figure() { sed -n "s/^$1 *: //p" "$stats"; }
echo "$name: $(figure execs_done) executions in $(figure run_time) s ($(figure execs_per_sec) a second)," \
  "corpus $(figure corpus_count) inputs ($(figure corpus_found) found, from $(find "$work/seeds" -type f | wc -l) seeds)," \
  "$(figure edges_found) of $(figure total_edges) edges; crashes $(figure saved_crashes), hangs $(figure saved_hangs)"

failed=0
for crash in "$work"/findings/default/crashes/id:*; do
  [ -e "$crash" ] || continue
  echo "crash:"
  show "$crash" || true
  failed=1
done
for hang in "$work"/findings/default/hangs/id:*; do
  [ -e "$hang" ] || continue
  status=0
  echo "hang:"
  show "$hang" || status=$?
  if [ "$status" -eq 124 ]; then
    echo "  (confirmed: it was stopped after 10 seconds)"
    failed=1
  else
    echo "  (not confirmed: it ended within 10 seconds when run again)"
  fi
done
exit "$failed"
