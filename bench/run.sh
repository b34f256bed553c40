#!/usr/bin/env bash
# usage: bench/run.sh [--quick] [--huge] [--runs N] [--instructions] [--help]
#
# Measures what each I/O facility costs. Builds the programs and the bench
# tools in Release into build/bench, generates the inputs there, runs every
# contender on every size in alternation (one warm-up round, then counted
# rounds, each round running every contender once) and writes
#
#   build/bench/results/results.md   Markdown tables and the target checks
#   build/bench/results/results.csv  the same, one row per contender and size
#   build/bench/results/raw.csv      every single run
#   build/bench/results/chart.png    ns per value against N (needs gnuplot)
#
# then prints results.md.
#
#   --quick   small sizes and 2 counted rounds: checks that everything runs
#   --huge    adds 10^8 summation values (about 2.1 GB of input, minutes)
#   --runs N  counted rounds per size (default 5; sizes whose round is
#             short get more, up to 5N)
#   --instructions
#             also count each compiled contender's instructions under
#             valgrind's callgrind (N=10^5, K=10^3): the same comparisons
#             free of the noise that other load puts on wall time
#
# BENCH_BUILD_DIR moves the build tree and everything under it.
set -euo pipefail
export LC_ALL=C

usage() { sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; }

quick=0 huge=0 runs=5 runs_given=0 instructions=0
while [ $# -gt 0 ]; do
  case $1 in
    --quick) quick=1 ;;
    --huge) huge=1 ;;
    --instructions) instructions=1 ;;
    --runs)
      [ $# -ge 2 ] && [[ $2 =~ ^[1-9][0-9]*$ ]] || { echo "run.sh: --runs needs a positive count" >&2; exit 2; }
      runs=$2 runs_given=1
      shift
      ;;
    -h|--help) usage; exit 0 ;;
    *) echo "run.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
  esac
  shift
done

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BENCH_BUILD_DIR:-$root/build/bench}
inputs=$build/inputs
results=$build/results
scratch=$build/scratch

if [ "$quick" = 1 ]; then
  totlin_sizes=(10000 100000)
  pile_sizes=(1000)
  [ "$runs_given" = 1 ] || runs=2
else
  totlin_sizes=(10000 100000 1000000 10000000)
  pile_sizes=(1000 10000 100000)
fi
[ "$huge" = 1 ] && totlin_sizes+=(100000000)
pile_queries=(1 100)
pile_cards=100

started=$SECONDS
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# --- build ------------------------------------------------------------------
echo "== building into $build (Release)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --parallel 2 --target \
  pilefold totlin_scan totlin_stream \
  gen_totlin gen_pilefold floor_scanf floor_cin limit_read \
  pile_reader pile_reader_buffered bench_measure bench_hold bench_report >/dev/null
tools=$build/bench
measure=$tools/bench_measure

# --- contenders ---------------------------------------------------------------
# Each runs as its own process, straight from exec, in a directory holding
# only its input: the time and memory measured are the contender's own.
totlin_names=(totlin_scan floor_scanf totlin_stream floor_cin limit_read)
declare -A cmd
cmd[totlin_scan]=$build/totlin/totlin_scan
cmd[floor_scanf]=$tools/floor_scanf
cmd[totlin_stream]=$build/totlin/totlin_stream
cmd[floor_cin]=$tools/floor_cin
cmd[limit_read]=$tools/limit_read

# The tools a user would reach for instead, given the program text directly.
# awk sums in doubles; python3 sums exactly and wraps like the programs.
awk_prog='NR==1{n=$1;next}{for(i=1;i<=NF&&k<n;i++){k++;s+=$i}}END{printf "%.0f\n",s>"totlin.out"}'
py_prog="import itertools as I;t=(int(w) for l in open('totlin.in') for w in l.split());n=next(t);s=sum(I.islice(t,max(n,0)));open('totlin.out','w').write('%d\n'%((s+2**63)%2**64-2**63))"
notes=()
if awk_bin=$(command -v awk); then
  totlin_names+=(awk)
  awk_real=$(readlink -f "$awk_bin")
  notes+=("awk is $awk_real ($("$awk_bin" -W version 2>/dev/null | head -n 1 || true)), run as \`awk '$awk_prog' totlin.in\`")
else
  echo "awk skipped: not found"
fi
# python3 may be a wrapper script; run the interpreter it resolves to, so no
# shell is timed with it.
if command -v python3 >/dev/null && py_bin=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null) && [ -x "$py_bin" ]; then
  totlin_names+=(python3)
  notes+=("python3 is $py_bin ($("$py_bin" --version 2>&1)), run as \`python3 -c \"$py_prog\"\`")
else
  echo "python3 skipped: not found"
fi
pile_names=(pilefold pile_reader pile_reader_buffered)
cmd[pilefold]=$build/pilefold/pilefold
cmd[pile_reader]=$tools/pile_reader
cmd[pile_reader_buffered]=$tools/pile_reader_buffered

# run_one NAME DIR: runs contender NAME in DIR, prints
# "SECONDS CPU_SECONDS RSS_KIB STATUS".
run_one() {
  local name=$1 dir=$2
  case $name in
    awk) "$measure" "$dir" "$dir/stderr" "$awk_bin" "$awk_prog" totlin.in ;;
    python3) "$measure" "$dir" "$dir/stderr" "$py_bin" -c "$py_prog" ;;
    *) "$measure" "$dir" "$dir/stderr" "${cmd[$name]}" ;;
  esac
}

# A fresh scratch directory for each contender, holding INPUT as FILE.
stage() {
  local file=$1 input=$2
  shift 2
  local name
  for name in "$@"; do
    rm -rf "${scratch:?}/$name"
    mkdir -p "$scratch/$name"
    ln "$input" "$scratch/$name/$file" 2>/dev/null || cp "$input" "$scratch/$name/$file"
  done
}

complain() {
  local name=$1 status=$2
  echo "  $name exited with status $status:" >&2
  head -n 5 "$scratch/$name/stderr" >&2 || true
}

# --- inputs -----------------------------------------------------------------
mkdir -p "$inputs" "$results"
if [ "$huge" = 1 ]; then
  avail_kib=$(df -Pk "$build" | awk 'NR==2{print $4}')
  if [ "$avail_kib" -lt 3000000 ]; then
    echo "run.sh: --huge needs about 3 GB free under $build, $((avail_kib / 1024)) MB left" >&2
    exit 1
  fi
fi

# Inputs are kept between runs and made again only when the generator changes.
echo "== generating inputs into $inputs"
for n in "${totlin_sizes[@]}"; do
  in=$inputs/totlin-$n.in
  if [ ! -s "$in" ] || [ "$tools/gen_totlin" -nt "$in" ]; then
    "$tools/gen_totlin" "$n" "$in.tmp" "$inputs/totlin-$n.expected"
    mv "$in.tmp" "$in"
  fi
done
for q in "${pile_queries[@]}"; do
  for k in "${pile_sizes[@]}"; do
    in=$inputs/pilefold-$k-$q.in
    if [ ! -s "$in" ] || [ "$tools/gen_pilefold" -nt "$in" ]; then
      "$tools/gen_pilefold" "$k" "$pile_cards" "$q" "$in.tmp" >"$inputs/pilefold-$k-$q.lines"
      mv "$in.tmp" "$in"
    fi
  done
done

# --- holding files in memory ---------------------------------------------------
# Some machines hand their page cache back to the host within seconds, and a
# run that has to read its input, its program or a library from disk again
# is slower for reasons that are not its own. bench_hold locks all of them
# into memory for as long as the runs last.
hold_pid=
release() {
  if [ -n "$hold_pid" ]; then
    kill "$hold_pid" 2>/dev/null || true
    wait "$hold_pid" 2>/dev/null || true
    hold_pid=
  fi
}
trap release EXIT

held=()
for n in "${totlin_sizes[@]}"; do held+=("$inputs/totlin-$n.in"); done
for q in "${pile_queries[@]}"; do
  for k in "${pile_sizes[@]}"; do held+=("$inputs/pilefold-$k-$q.in"); done
done
programs=("${cmd[@]}")
[ -n "${awk_bin:-}" ] && programs+=("$(readlink -f "$awk_bin")")
[ -n "${py_bin:-}" ] && programs+=("$(readlink -f "$py_bin")")
for program in "${programs[@]}"; do
  held+=("$program")
  # The shared objects that ldd lists as "name => /path (address)" or "/path (address)".
  while read -r lib; do
    held+=("$lib")
  done < <(ldd "$program" 2>/dev/null | sed -n 's/.*=> \(\/[^ ]*\) .*/\1/p; s/^[[:space:]]*\(\/[^ ]*\) .*/\1/p')
done
# The modules the interpreter loads on the way to running its one line.
if [ -n "${py_bin:-}" ]; then
  while read -r module; do
    held+=("$module")
  done < <("$py_bin" -c "import itertools, sys
for m in list(sys.modules.values()):
    for f in (getattr(m, '__file__', None), getattr(m, '__cached__', None)):
        if f: print(f)" 2>/dev/null || true)
fi
held_kib=$(du -ckL "${held[@]}" 2>/dev/null | tail -n 1 | cut -f1)
echo "== holding ${#held[@]} files, $((held_kib / 1024)) MiB, in memory"
ready=$build/held
rm -f "$ready"
"$tools/bench_hold" "$ready" "${held[@]}" &
hold_pid=$!
for ((i = 0; i < 600; i++)); do
  [ -e "$ready" ] && break
  kill -0 "$hold_pid" 2>/dev/null || break
  sleep 0.1
done
[ -e "$ready" ] || echo "run.sh: files not held in memory; timings may include disk reads" >&2

# --- runs -------------------------------------------------------------------
raw=$results/raw.csv
echo "suite,size,q,contender,round,seconds,cpu_seconds,rss_kib,status,ok,bytes" >"$raw"
failures=0

# Where a round is short, more rounds cost little and steady the medians:
# a size gets as many counted rounds as fit in round_budget_ms going by its
# warm-up round, at least $runs and at most 5 times that.
round_budget_ms=4000

now_ms() {
  if [ -n "${EPOCHREALTIME:-}" ]; then
    local t=${EPOCHREALTIME/./}
    echo $((10#$t / 1000))
  else
    date +%s%3N
  fi
}

# check SUITE DIR: prints 1 when the answer in DIR is right.
check() {
  case $1 in
    totlin) cmp -s "$2/totlin.out" "$expected" && echo 1 || echo 0 ;;
    pilefold) [ -f "$2/pilefold.out" ] && [ "$(wc -l <"$2/pilefold.out")" = "$lines" ] && echo 1 || echo 0 ;;
  esac
}

# bench_size SUITE SIZE Q LABEL NAME...: the warm-up round and the counted
# rounds of one size, every contender once per round, in turn. The
# contenders' directories are staged; expected or lines is set.
bench_size() {
  local suite=$1 size=$2 q=$3 label=$4
  shift 4
  local bytes rounds=$runs round name dir seconds cpu rss status ok started_ms spent_ms
  bytes=$(stat -c %s "$scratch/$1/$suite.in")
  for ((round = 0; round <= rounds; round++)); do
    if [ "$round" = 0 ]; then
      printf '== %s: warm-up' "$label"
      started_ms=$(now_ms)
    else
      printf ' %d' "$round"
    fi
    for name in "$@"; do
      dir=$scratch/$name
      rm -f "$dir/$suite.out"
      read -r seconds cpu rss status < <(run_one "$name" "$dir")
      ok=$(check "$suite" "$dir")
      if [ "$status" != 0 ]; then
        complain "$name" "$status"
        failures=$((failures + 1))
      fi
      echo "$suite,$size,$q,$name,$round,$seconds,$cpu,$rss,$status,$ok,$bytes" >>"$raw"
    done
    if [ "$round" = 0 ]; then
      spent_ms=$(($(now_ms) - started_ms + 1))
      rounds=$((round_budget_ms / spent_ms))
      ((rounds > runs * 5)) && rounds=$((runs * 5))
      ((rounds < runs)) && rounds=$runs
      printf ', %d round%s:' "$rounds" "$([ "$rounds" = 1 ] || echo s)"
    fi
  done
  echo
}

for n in "${totlin_sizes[@]}"; do
  expected=$inputs/totlin-$n.expected
  stage totlin.in "$inputs/totlin-$n.in" "${totlin_names[@]}"
  bench_size totlin "$n" "" "totlin N=$n" "${totlin_names[@]}"
done

for q in "${pile_queries[@]}"; do
  for k in "${pile_sizes[@]}"; do
    lines=$(cat "$inputs/pilefold-$k-$q.lines")
    stage pilefold.in "$inputs/pilefold-$k-$q.in" "${pile_names[@]}"
    bench_size pilefold "$k" "$q" "pilefold K=$k q=$q" "${pile_names[@]}"
    rm -rf "${scratch:?}"/pile*  # answer files reach hundreds of MB
  done
done
rm -rf "$scratch"
release
elapsed=$((SECONDS - started))

# --- instruction counts -------------------------------------------------------
# Deterministic where wall time is not: callgrind counts every instruction a
# contender executes, its start-up included.
counts=$results/instructions.csv
rm -f "$counts"
if [ "$instructions" = 1 ]; then
  if command -v valgrind >/dev/null; then
    echo "suite,size,q,contender,instructions" >"$counts"
    # count SUITE SIZE Q INPUT NAME...
    count() {
      local suite=$1 size=$2 q=$3 input=$4 name got
      shift 4
      stage "$suite.in" "$input" "$@"
      for name in "$@"; do
        got=$(cd "$scratch/$name" && valgrind --tool=callgrind --callgrind-out-file=/dev/null \
          "${cmd[$name]}" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p' || true)
        echo "$suite,$size,$q,$name,${got:-0}" >>"$counts"
      done
    }
    echo "== instruction counts (callgrind)"
    count totlin 100000 "" "$inputs/totlin-100000.in" totlin_scan floor_scanf totlin_stream floor_cin limit_read
    for q in "${pile_queries[@]}"; do
      count pilefold 1000 "$q" "$inputs/pilefold-1000-$q.in" "${pile_names[@]}"
    done
    rm -rf "$scratch"
  else
    echo "instruction counts skipped: valgrind not found (apt-get install valgrind)"
  fi
fi

# --- report -----------------------------------------------------------------
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
compiler=$("${compiler:-c++}" --version 2>/dev/null | head -n 1 || echo "${compiler:-c++}")
"$tools/bench_report" "$raw" "$results" \
  "Run of $(date -u '+%Y-%m-%d %H:%M UTC') on ${cpu:-an unknown CPU}, $(nproc) cores, $(uname -sr); $compiler, Release. Load average before the run: $load_before. Each contender ran once to warm up, then in counted rounds, every contender once per round in turn: $runs rounds for the largest sizes, more (up to $((runs * 5))) where a round takes under $((round_budget_ms / runs)) ms, as the runs column of results.csv says. Times and peak RSS (ru_maxrss) are medians of the counted runs, with address-space randomisation off and the inputs, programs and libraries locked in memory$([ -e "$ready" ] || echo ' (locking failed)'). Building, generating and the timed runs took ${elapsed}s." \
  "totlin_scan and totlin_stream are the programs; floor_scanf and floor_cin are the plainest loops over the same calls with no checks; limit_read reads 1 MiB at a time with read(2) and parses digits by hand. pilefold's reference pile_reader makes the same reads and writes the same lines through the same synchronised streams without folding; pile_reader_buffered does too, but ends lines with \`'\\n'\` and unties cin, so it writes only when the buffer fills." \
  "${notes[@]}"

# --- chart ------------------------------------------------------------------
chart=$results/chart.png
rm -f "$chart"
if command -v gnuplot >/dev/null; then
  cols=$(head -n 1 "$results/chart.dat" | wc -w)  # N, then one per contender
  terminal="pngcairo size 900,560 font ',10'"
  gnuplot -e 'set terminal' 2>&1 | grep -q pngcairo || terminal="png size 900,560"
  {
    echo "set terminal $terminal"
    echo "set output '$chart'"
    echo "set title 'Summation: time per value against N ($(nproc) cores, medians of at least $runs runs)'"
    echo "set xlabel 'N (values)'"
    echo "set ylabel 'ns per value (lower is better)'"
    echo "set logscale xy"
    echo "set grid"
    echo "set key outside right"
    echo "set datafile missing '?'"
    echo "set format x '10^{%L}'"
    echo "set key noenhanced"
    printf "plot"
    # Each program in a colour of its own, its floor dashed in the same one.
    read -r -a names < <(head -n 1 "$results/chart.dat")
    for ((c = 2; c <= cols; c++)); do
      case ${names[c - 1]} in
        totlin_scan) style="lc rgb '#1f5fbf' lw 2 pt 7" ;;
        floor_scanf) style="lc rgb '#1f5fbf' lw 2 dt 2 pt 6" ;;
        totlin_stream) style="lc rgb '#c03020' lw 2 pt 5" ;;
        floor_cin) style="lc rgb '#c03020' lw 2 dt 2 pt 4" ;;
        limit_read) style="lc rgb 'black' lw 2 pt 9" ;;
        awk) style="lc rgb '#2a9d3a' lw 2 pt 13" ;;
        python3) style="lc rgb '#9a5fc0' lw 2 pt 11" ;;
        *) style="lw 2" ;;
      esac
      printf "%s '%s' using 1:%d with linespoints %s title columnheader(%d)" \
        "$([ $c = 2 ] || echo ,)" "$results/chart.dat" "$c" "$style" "$c"
    done
    echo
  } >"$results/chart.gp"
  if gnuplot "$results/chart.gp"; then
    echo "chart: $chart"
  else
    echo "chart failed: see $results/chart.gp" >&2
  fi
else
  echo "chart skipped: gnuplot not found (apt-get install gnuplot-nox)"
fi

echo
cat "$results/results.md"
echo "results: $results/results.md, results.csv, raw.csv$([ -f "$chart" ] && echo ", chart.png") ($((SECONDS - started))s in all)"
if [ "$failures" != 0 ]; then
  echo "run.sh: $failures run(s) exited with a non-zero status" >&2
  exit 1
fi
