#!/usr/bin/env bash
# usage: bench/harness/bench.sh MODE [--quick] [--runs N] [--huge] [--libcxx]
#
# The bench's one driver; bench/run.sh is its ladder mode, bench/matrix.sh
# its matrix mode and bench/publish.sh its publish mode.
#
#   ladder   every contender of tables/contenders.tsv with one standard
#            library (libstdc++, or libc++ 14 with --libcxx), timed at
#            several sizes from a file and the summation also through a
#            pipe, counted under callgrind and strace at two small sizes
#   matrix   every rung with every library of tables/libraries.tsv (the
#            rungs written in C with musl as well), counted under callgrind
#            on inputs of several shapes; the rungs that the claims of
#            tables/claims.tsv compare are counted under strace and timed in
#            many interleaved rounds (with the libraries the table marks
#            timed), and each claim gets its verdict
#   publish  a full ladder and a full matrix at the checked-out commit, which
#            must be committed, then bench/README.md's and README.md's
#            generated sections rewritten from them
#
# Every contender's answer is checked on every run. A full run (no option)
# of a committed tree writes its whole report (tables, CSVs, charts and its
# stamp) into bench/results/COMMIT/MODE once it has succeeded; any other
# run writes into build/bench/results/LABEL/MODE alone. It exits 1 when a
# contender does not build, fails or answers wrong, or a count, the report
# or a chart fails.
#
#   --quick   small sizes, few rounds: checks that everything builds, runs
#             and answers right; start-up dominates its times, so its time
#             verdicts are undecided (CI runs both modes so)
#   --runs N  counted rounds (ladder: per size, default 3, more where a
#             round is short; matrix: default 9)
#   --huge    (ladder) adds 10^8 summation values, about 2.1 GB of input
#   --libcxx  (ladder) builds with libc++ 14 instead of libstdc++
#
# BENCH_BUILD_DIR moves build/bench, and everything under it.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

mode=${1:-}
case $mode in
  ladder | matrix | publish) shift ;;
  -h | --help) bench_options ladder --help ;;
  *) bench_usage_error "the first word is the mode: ladder, matrix or publish" ;;
esac
bench_options "$mode" "$@"

started=$SECONDS
run_date=$(date -u '+%Y-%m-%d %H:%M UTC')
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
commit=$(git -C "$bench_root" describe --always --dirty 2>/dev/null) || commit=unknown
full=0
[ "$quick$huge$runs_given$library" = 000libstdc++ ] && [[ $commit != *-dirty && $commit != unknown ]] && full=1
label=$commit
[ "$quick" = 0 ] || label+=-quick
[ "$full" = 1 ] || [ "$quick" = 1 ] || label+=-trial
[ "$library" = libstdc++ ] || label+=-$library
out=$bench_work/results/$label/$mode
scratch=$bench_work/scratch/$mode
quick_note="quick run: start-up dominates these sizes; times say nothing about the rungs"

# bench_begin: a fresh output folder and scratch.
bench_begin() {
  rm -rf "$out" "$scratch"
  mkdir -p "$out" "$scratch"
  echo "library,suite,input,source,contender,round,seconds,cpu_seconds,system_seconds,rss_kib,status,ok" >"$out/times.csv"
}

# bench_build_library NAME [c]: installs, builds and reads the contenders of
# library NAME into build/bench/NAME; returns 1 when it cannot be had.
bench_build_library() {
  bench_library "$1" || return 1
  local build=$bench_work/$1
  echo "== $1 $lib_version: building into $build ($((SECONDS - started))s in)"
  bench_build "$build" "$lib_target" "${lib_config[@]}" || bench_fail "$1: the build failed"
  bench_stamp_library "$1"
  [ -n "${tools:-}" ] || tools=$build/bench
  bench_contenders "$1" "$build" "$([ "$lib_target" = bench_c ] && echo c)"
}

# bench_publish_out: a full run's folder goes into bench/results/COMMIT.
bench_publish_out() {
  if [ "$full" = 1 ]; then
    local final=$bench_dir/results/$commit/$mode
    rm -rf "$final"
    mkdir -p "${final%/*}"
    cp -r "$out" "$final"
    out=$final
  fi
  echo "results: $out ($((SECONDS - started))s in all)"
}

# --- the ladder ------------------------------------------------------------------------
ladder() {
  local n job name k
  local -a totlin_sizes pile_cases line_sizes count_values count_piles count_lines jobs
  if [ "$quick" = 1 ]; then
    totlin_sizes=(10000 100000) pipe_size=100000 pile_cases=(1000x1 1000x100) line_sizes=(1000 10000)
    count_values=(100 1000) count_piles=(1 10) count_lines=(100 1000)
    [ "$runs_given" = 1 ] || runs=2
  else
    totlin_sizes=(10000 100000 1000000 10000000) pipe_size=1000000
    pile_cases=(1000x1 10000x1 1000x100) line_sizes=(10000 100000 1000000)
    count_values=(1000 10000) count_piles=(10 100) count_lines=(1000 10000)
    [ "$runs_given" = 1 ] || runs=3
  fi
  [ "$huge" = 1 ] && totlin_sizes+=(100000000)
  # Where a round is short, more rounds cost little and steady the medians:
  # a size gets as many counted rounds as fit in 4 s going by its warm-up
  # round, from --runs to five times that. A quick run keeps to --runs.
  local most=$((runs * 5)) budget=4000
  [ "$quick" = 1 ] && most=$runs budget=0
  rounds_said="$runs to $most a size"

  bench_begin
  if ! bench_build_library "$library"; then
    [ "$library" = libstdc++ ] && bench_fail "the libstdc++ build cannot be had"
    exit 0
  fi
  ladder_tools
  if [ "$huge" = 1 ] && [ "$(df -k --output=avail "$bench_work" | tail -n 1)" -lt 3000000 ]; then
    bench_fail "--huge needs about 3 GB free under $bench_work"
  fi

  echo "== generating inputs into $bench_inputs"
  for n in "${totlin_sizes[@]}" "${count_values[@]}"; do bench_input totlin "$n" "$n"; done
  for k in "${pile_cases[@]}"; do bench_input pilefold "$k" "${k%x*}" "${k#*x}"; done
  for k in "${count_piles[@]}"; do bench_input pilefold "$k" "$k"; done
  for n in "${line_sizes[@]}" "${count_lines[@]}"; do bench_input lines "$n" "$n"; done

  local -a held=()
  for n in "${totlin_sizes[@]}"; do held+=("$bench_inputs/totlin-$n.in"); done
  for k in "${pile_cases[@]}"; do held+=("$bench_inputs/pilefold-$k.in"); done
  for name in "${contenders_order[@]}"; do
    bench_command "$library $name"
    held+=("${argv[0]}")
  done
  bench_hold "${held[@]}"

  # ladder_jobs SUITE LABEL SOURCE: sets jobs to every contender of SUITE on
  # SUITE-LABEL (but parse_mmap, which maps a file, through a pipe).
  ladder_jobs() {
    jobs=()
    for name in "${contenders_order[@]}"; do
      [ "${suite_of[$name]}" = "$1" ] || continue
      [ "$3" = pipe ] && [ "$name" = parse_mmap ] && continue
      jobs+=("$library $name $2 $3")
    done
  }
  # ladder_counted N...: sets counted to the summation on N values from a
  # file and through a pipe, and pilefold and the lines at their counted
  # sizes.
  ladder_counted() {
    counted=()
    for n in "$@"; do
      for k in file pipe; do
        ladder_jobs totlin "$n" "$k"
        counted+=("${jobs[@]}")
      done
    done
    for k in "${count_piles[@]}"; do
      ladder_jobs pilefold "$k" file
      counted+=("${jobs[@]}")
    done
    for n in "${count_lines[@]}"; do
      ladder_jobs lines "$n" file
      counted+=("${jobs[@]}")
    done
  }
  for n in "${totlin_sizes[@]}"; do
    printf '== totlin N=%s: warm-up and rounds' "$n"
    ladder_jobs totlin "$n" file
    bench_time_rounds "$runs" "$most" "$budget" "${jobs[@]}"
  done
  printf '== totlin N=%s through a pipe: warm-up and rounds' "$pipe_size"
  ladder_jobs totlin "$pipe_size" pipe
  bench_time_rounds "$runs" "$most" "$budget" "${jobs[@]}"
  for k in "${pile_cases[@]}"; do
    printf '== pilefold %s cases x queries: warm-up and rounds' "$k"
    ladder_jobs pilefold "$k" file
    bench_time_rounds "$runs" "$most" "$budget" "${jobs[@]}"
  done
  for n in "${line_sizes[@]}"; do
    printf '== lines N=%s: warm-up and rounds' "$n"
    ladder_jobs lines "$n" file
    bench_time_rounds "$runs" "$most" "$budget" "${jobs[@]}"
  done
  bench_release

  # Instructions at the counted sizes; system calls on sizes large enough
  # for many reads of 1 MiB: the smallest counted and the pipe's.
  local -a counted
  ladder_counted "${count_values[@]}"
  bench_counts count "${counted[@]}"
  ladder_counted "${count_values[0]}" "$pipe_size"
  bench_counts syscalls "${counted[@]}"
  bench_report ladder
  [ "$quick" = 1 ] && echo "$quick_note"
  bench_finish
  bench_publish_out
}

# ladder_tools: the awk and python3 one-liners of the summation suite, as
# tool_cmd (one argument a line) and a note each for the stamp, which
# names them by their versions.
declare -A tool_cmd
ladder_tools() {
  # shellcheck disable=SC2016 # awk's own $ fields, not the shell's
  local awk_prog='NR==1{n=$1;next}{for(i=1;i<=NF&&k<n;i++){k++;s+=$i}}END{printf "%.0f\n",s>"totlin.out"}'
  local py_prog="import itertools as I;t=(int(w) for l in open('totlin.in') for w in l.split());n=next(t);s=sum(I.islice(t,max(n,0)));open('totlin.out','w').write('%d\n'%((s+2**63)%2**64-2**63))"
  local bin name
  for name in awk python3; do
    [ -n "${cmd_of[$library/$name]:-}" ] || continue
    case $name in
      awk) bin=$(command -v awk) && bin=$(readlink -f "$bin") ;;
      # python3 may be a wrapper script; run the interpreter it resolves
      # to, so that no shell is timed with it.
      python3) bin=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null) && bin=$(readlink -f "$bin") ;;
    esac || bin=
    if [ -z "$bin" ] || [ ! -x "$bin" ]; then
      echo "$name skipped: not found"
      unset "cmd_of[$library/$name]"
      mapfile -t contenders_order < <(printf '%s\n' "${contenders_order[@]}" | grep -vx "$name")
      continue
    fi
    case $name in
      awk)
        tool_cmd[awk]=$bin$'\n'$awk_prog$'\n'totlin.in
        printf 'note\tawk is %s, run as `awk '"'"'%s'"'"' totlin.in`\n' \
          "$("$bin" -W version 2>/dev/null | head -n 1 || basename "$bin")" "$awk_prog" >>"$scratch/libraries.txt"
        ;;
      python3)
        tool_cmd[python3]=$bin$'\n'-c$'\n'$py_prog
        # shellcheck disable=SC2016 # the backquotes are Markdown's
        printf 'note\tpython3 is %s, run as `python3 -c "%s"`\n' "$("$bin" --version 2>&1)" "$py_prog" >>"$scratch/libraries.txt"
        ;;
    esac
  done
}

# --- the matrix -------------------------------------------------------------------------
matrix() {
  local name lib job claim rung against shape values k n
  local -a libraries=() piles shapes line_counts counted=() timed_names=() timed=()
  # Counted sizes: summation values of each shape (gen_totlin's --digits,
  # or all for the whole 64-bit range, the ladder's own input), pilefold
  # cases of 100 queries, lines; each callgrind run costs half a second
  # of start-up, so --quick counts the long shape alone. Timed sizes are
  # larger, as time needs.
  if [ "$quick" = 1 ]; then
    values=500 piles=(2 12) line_counts=(100 1000) shapes=(long:all)
    timed_values=20000 timed_piles=20 timed_lines=20000
    [ "$runs_given" = 1 ] || runs=2
  else
    values=5000 piles=(10 100) line_counts=(1000 10000) shapes=(short:1-2 mid:9-11 long:all)
    timed_values=200000 timed_piles=100 timed_lines=100000
    [ "$runs_given" = 1 ] || runs=9
  fi
  rounds_said=$runs
  bench_begin

  local -A untimed=()
  while IFS=$'\t' read -r name _ _ _ _ _ k t; do
    [ "$quick" = 1 ] && [ "$k" != yes ] && continue
    bench_build_library "$name" && libraries+=("$name")
    [ "$t" = yes ] || untimed[$name]=1
  done < <(grep -v '^#' "$bench_dir/tables/libraries.tsv")
  [ ${#libraries[@]} -gt 0 ] || bench_fail "no library could be built"
  bench_need valgrind valgrind "the instruction counts"
  bench_need strace strace "the system call counts"
  bench_installed libc6-dbg || bench_install "naming glibc's inner functions in the layers" libc6-dbg ||
    echo "libc6-dbg not installed: glibc's inner functions go unnamed, and their layer to other"

  echo "== generating inputs into $bench_inputs ($((SECONDS - started))s in)"
  bench_input totlin empty 0
  for shape in "${shapes[@]}"; do bench_input totlin "${shape%%:*}" "$values" "${shape#*:}"; done
  for k in "${piles[@]}"; do bench_input pilefold "$k" "$k"; done
  for n in "${line_counts[@]}"; do bench_input lines "$n" "$n"; done
  bench_input totlin timed "$timed_values"
  bench_input pilefold timed "$timed_piles"
  bench_input lines timed "$timed_lines"

  for lib in "${libraries[@]}"; do
    for name in "${contenders_order[@]}"; do
      if [ -z "${cmd_of[$lib/$name]:-}" ] || [ "${kind_of[$name]}" = tool ]; then continue; fi
      case ${suite_of[$name]} in
        totlin) for shape in empty "${shapes[@]%%:*}"; do counted+=("$lib $name $shape file"); done ;;
        pilefold) for k in "${piles[@]}"; do counted+=("$lib $name $k file"); done ;;
        lines) for n in "${line_counts[@]}"; do counted+=("$lib $name $n file"); done ;;
      esac
    done
  done
  bench_counts count "${counted[@]}"
  [ ! -s "$out/failures" ] || bench_finish

  # The rungs that the claims compare: their system calls on the smallest
  # counted input and the timed one, which is large enough for many reads
  # of 1 MiB; then their times with every library that has them, a warm-up
  # round and the counted rounds, every rung of every library once a round.
  while IFS=$'\t' read -r claim rung against _; do
    for name in "$rung" "$against"; do
      grep -q "^[a-z]*"$'\t'"$name"$'\t' "$bench_dir/tables/contenders.tsv" ||
        bench_fail "tables/claims.tsv: $claim: contenders.tsv has no rung $name"
      [[ " ${timed_names[*]} " == *" $name "* ]] || timed_names+=("$name")
    done
  done < <(grep -v '^#' "$bench_dir/tables/claims.tsv")
  local -a held=("$bench_inputs/totlin-timed.in" "$bench_inputs/pilefold-timed.in" "$bench_inputs/lines-timed.in")
  for lib in "${libraries[@]}"; do
    [ -z "${untimed[$lib]:-}" ] || continue
    for name in "${timed_names[@]}"; do
      [ -n "${cmd_of[$lib/$name]:-}" ] || continue
      timed+=("$lib $name timed file")
      held+=("${cmd_of[$lib/$name]}")
    done
  done
  local -a traced=()
  for lib in "${libraries[@]}"; do
    for name in "${timed_names[@]}"; do
      [ -n "${cmd_of[$lib/$name]:-}" ] || continue
      case ${suite_of[$name]} in
        totlin) k=empty ;;
        pilefold) k=${piles[0]} ;;
        lines) k=${line_counts[0]} ;;
      esac
      traced+=("$lib $name timed file" "$lib $name $k file")
    done
  done
  bench_counts syscalls "${traced[@]}"
  [ ! -s "$out/failures" ] || bench_finish
  bench_hold "${held[@]}"
  printf '== timing %d rungs of %d libraries: a warm-up round and %d counted (%ds in):' \
    "${#timed_names[@]}" "$((${#libraries[@]} - ${#untimed[@]}))" "$runs" "$((SECONDS - started))"
  bench_time_rounds "$runs" "$runs" 0 "${timed[@]}"
  bench_release

  bench_report matrix
  [ "$quick" = 1 ] && echo "$quick_note"
  bench_finish
  bench_publish_out
}

# --- publishing ------------------------------------------------------------------------
publish() {
  [ "$quick$runs_given" = 00 ] || bench_usage_error "publish takes no options"
  [[ $commit != *-dirty && $commit != unknown ]] || bench_fail "publish needs a committed tree; commit first"
  "$bench_dir/harness/bench.sh" ladder
  "$bench_dir/harness/bench.sh" matrix
  local folder
  for folder in "$bench_dir"/results/*/; do
    [ "$folder" = "$bench_dir/results/$commit/" ] || rm -rf "$folder"
  done
  PYTHONPATH=$bench_dir python3 -B -m report publish "$bench_dir/tables" "$bench_dir/results/$commit" "$bench_root" ||
    bench_fail "rewriting the docs failed"
  echo "published: bench/results/$commit; bench/README.md and README.md rewritten from it; commit them"
}

"$mode"
