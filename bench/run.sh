#!/usr/bin/env bash
# usage: bench/run.sh [--quick] [--huge] [--runs N] [--libcxx] [--help]
#
# Measures what each I/O facility costs. Builds the programs and the rungs
# of bench/contenders.tsv in Release into build/bench, generates the inputs
# there, runs every contender on every size in alternation (one warm-up
# round, then counted rounds, each round running every contender once),
# counts each one's instructions under valgrind's callgrind and writes
#
#   build/bench/results/results.md    Markdown tables and the target checks
#   build/bench/results/results.csv   one row per contender and size
#   build/bench/results/raw.csv       every single run
#   build/bench/results/instructions.csv  every callgrind count
#   build/bench/results/chart.png     ns per value against N (needs gnuplot)
#   build/bench/results/ladder.png    the summation ladder at the largest N
#
# then prints results.md. The report needs python3; the instruction
# counts need valgrind, the charts gnuplot and the fmt rung libfmt-dev: a
# run without one says so and leaves that part out.
#
#   --quick   small sizes and 2 counted rounds: checks that everything runs
#   --huge    adds 10^8 summation values (about 2.1 GB of input, minutes)
#   --runs N  counted rounds per size (default 3; sizes whose round is
#             short get more, up to 5N)
#   --libcxx  builds with clang++ -stdlib=libc++ instead, into
#             build/bench-libcxx, and runs the same contenders
#
# BENCH_BUILD_DIR moves the build tree and everything under it.
set -euo pipefail
export LC_ALL=C

usage() { sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; }

quick=0 huge=0 runs=3 runs_given=0 libcxx=0
while [ $# -gt 0 ]; do
  case $1 in
    --quick) quick=1 ;;
    --huge) huge=1 ;;
    --libcxx) libcxx=1 ;;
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
if [ "$libcxx" = 1 ]; then
  build=${BENCH_BUILD_DIR:-$root/build/bench-libcxx}
else
  build=${BENCH_BUILD_DIR:-$root/build/bench}
fi
inputs=$build/inputs
results=$build/results
scratch=$build/scratch

# Timed sizes: summation values, and pilefold cases as "K Q" (K cases of
# Q queries each). Then the two smaller sizes whose difference in
# instructions gives each contender's instructions per value (or per answer
# line, at Q = count_query) with its start-up taken out; the counts are exact,
# so small sizes do.
if [ "$quick" = 1 ]; then
  totlin_sizes=(10000 100000)
  pile_cases=("1000 1" "1000 100")
  count_sizes=(100 1000) count_piles=(1 10)
  [ "$runs_given" = 1 ] || runs=2
else
  totlin_sizes=(10000 100000 1000000 10000000)
  pile_cases=("1000 1" "10000 1" "1000 100")
  count_sizes=(1000 10000) count_piles=(10 100)
fi
[ "$huge" = 1 ] && totlin_sizes+=(100000000)
count_query=100
pile_cards=100

started=$SECONDS
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# --- build ------------------------------------------------------------------
config=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
if [ "$libcxx" = 1 ]; then
  if ! command -v clang++ >/dev/null ||
    ! printf '#include <iostream>\nint main() { std::cout << 1; }\n' |
    clang++ -stdlib=libc++ -x c++ - -o /dev/null 2>/dev/null; then
    echo "libc++ run skipped: clang++ with libc++ not found (apt-get install clang libc++-dev libc++abi-dev)"
    exit 0
  fi
  config+=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++)
fi
echo "== building into $build (Release)"
cmake -S "$root" -B "$build" "${config[@]}" >/dev/null
tools=$build/bench
measure=$tools/bench_measure

# --- contenders ---------------------------------------------------------------
# bench/contenders.tsv lists them: suite, name, kind, what it changes.
awk_prog='NR==1{n=$1;next}{for(i=1;i<=NF&&k<n;i++){k++;s+=$i}}END{printf "%.0f\n",s>"totlin.out"}'
py_prog="import itertools as I;t=(int(w) for l in open('totlin.in') for w in l.split());n=next(t);s=sum(I.islice(t,max(n,0)));open('totlin.out','w').write('%d\n'%((s+2**63)%2**64-2**63))"
declare -A path kind_of suite_of
totlin_names=() pile_names=() notes=()
defined=$(cmake --build "$build" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')
while IFS=$'\t' read -r s name k _; do
  case $s in '' | '#'*) continue ;; esac
  case $k in
    rung | reference)
      if ! grep -qx "$name" <<<"$defined"; then
        if grep -q '^#include <fmt/' "$root/bench/$name.cpp"; then
          echo "$name skipped: fmt not found (apt-get install libfmt-dev)"
        else
          echo "$name skipped: CMake defines no such target"
        fi
        continue
      fi
      path[$name]=$tools/$name
      ;;
    program)
      path[$name]=$build/$s/$name # the programs' directories are named after their suites
      ;;
    tool)
      case $name in
        awk)
          awk_bin=$(command -v awk) || { echo "awk skipped: not found"; continue; }
          notes+=("awk is $(readlink -f "$awk_bin") ($("$awk_bin" -W version 2>/dev/null | head -n 1 || true)), run as \`awk '$awk_prog' totlin.in\`")
          path[$name]=$(readlink -f "$awk_bin")
          ;;
        python3)
          # python3 may be a wrapper script; run the interpreter it
          # resolves to, so that no shell is timed with it.
          if ! py_bin=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null) || [ ! -x "$py_bin" ]; then
            echo "python3 skipped: not found"
            continue
          fi
          notes+=("python3 is $py_bin ($("$py_bin" --version 2>&1)), run as \`python3 -c \"$py_prog\"\`")
          path[$name]=$(readlink -f "$py_bin")
          ;;
        *) echo "$name skipped: run.sh knows no such tool"; continue ;;
      esac
      ;;
    *) echo "run.sh: contenders.tsv: $name has unknown kind '$k'" >&2; exit 2 ;;
  esac
  kind_of[$name]=$k suite_of[$name]=$s
  if [ "$s" = totlin ]; then totlin_names+=("$name"); else pile_names+=("$name"); fi
done <"$root/bench/contenders.tsv"
cmake --build "$build" --parallel 2 --target bench_all >/dev/null

# command_of NAME: sets argv to the command that runs contender NAME.
command_of() {
  case $1 in
    awk) argv=("$awk_bin" "$awk_prog" totlin.in) ;;
    python3) argv=("$py_bin" -c "$py_prog") ;;
    *) argv=("${path[$1]}") ;;
  esac
}

# A fresh directory under DIR for each contender, holding INPUT as FILE.
stage() {
  local dir=$1 file=$2 input=$3
  shift 3
  local name
  for name in "$@"; do
    rm -rf "${dir:?}/$name"
    mkdir -p "$dir/$name"
    ln "$input" "$dir/$name/$file" 2>/dev/null || cp "$input" "$dir/$name/$file"
  done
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
for n in "${totlin_sizes[@]}" "${count_sizes[@]}"; do
  in=$inputs/totlin-$n.in
  if [ ! -s "$in" ] || [ "$tools/gen_totlin" -nt "$in" ]; then
    "$tools/gen_totlin" "$n" "$in.tmp" "$inputs/totlin-$n.expected"
    mv "$in.tmp" "$in"
  fi
done
pile_input() { # K Q
  local in=$inputs/pilefold-$1-$2.in
  if [ ! -s "$in" ] || [ "$tools/gen_pilefold" -nt "$in" ]; then
    "$tools/gen_pilefold" "$1" "$pile_cards" "$2" "$in.tmp" >"$inputs/pilefold-$1-$2.lines"
    mv "$in.tmp" "$in"
  fi
}
for case in "${pile_cases[@]}"; do
  read -r k q <<<"$case"
  pile_input "$k" "$q"
done
for k in "${count_piles[@]}"; do pile_input "$k" "$count_query"; done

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
for case in "${pile_cases[@]}"; do held+=("$inputs/pilefold-${case/ /-}.in"); done
for program in "${path[@]}"; do
  held+=("$program")
  # The shared objects that ldd lists as "name => /path (address)" or "/path (address)".
  while read -r lib; do
    held+=("$lib")
  done < <(ldd "$program" 2>/dev/null | sed -n 's/.*=> \(\/[^ ]*\) .*/\1/p; s/^[[:space:]]*\(\/[^ ]*\) .*/\1/p')
done
# The modules the interpreter loads on the way to running its one line.
if [ -n "${path[python3]:-}" ]; then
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
echo "suite,size,q,contender,round,seconds,cpu_seconds,system_seconds,rss_kib,status,ok,bytes" >"$raw"
failures=0

# Where a round is short, more rounds cost little and steady the medians:
# a size gets as many counted rounds as fit in round_budget_ms going by its
# warm-up round, at least $runs and at most 5 times that.
round_budget_ms=4000
[ "$quick" = 1 ] && round_budget_ms=1000

now_ms() {
  if [ -n "${EPOCHREALTIME:-}" ]; then
    local t=${EPOCHREALTIME/./}
    echo $((10#$t / 1000))
  else
    date +%s%3N
  fi
}

# check NAME DIR: prints 1 when the answer in DIR is right, nothing for a
# reference, which writes none.
check() {
  [ "${kind_of[$1]}" = reference ] && return
  case ${suite_of[$1]} in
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
  local bytes rounds=$runs round name dir seconds cpu system rss status ok started_ms spent_ms argv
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
      command_of "$name"
      read -r seconds cpu system rss status < <("$measure" "$dir" "$dir/stderr" "${argv[@]}")
      ok=$(check "$name" "$dir")
      if [ "$status" != 0 ]; then
        echo "  $name exited with status $status:" >&2
        head -n 5 "$dir/stderr" >&2 || true
        failures=$((failures + 1))
      fi
      echo "$suite,$size,$q,$name,$round,$seconds,$cpu,$system,$rss,$status,$ok,$bytes" >>"$raw"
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
  stage "$scratch" totlin.in "$inputs/totlin-$n.in" "${totlin_names[@]}"
  bench_size totlin "$n" "" "totlin N=$n" "${totlin_names[@]}"
done

for case in "${pile_cases[@]}"; do
  read -r k q <<<"$case"
  lines=$(cat "$inputs/pilefold-$k-$q.lines")
  stage "$scratch" pilefold.in "$inputs/pilefold-$k-$q.in" "${pile_names[@]}"
  bench_size pilefold "$k" "$q" "pilefold K=$k q=$q" "${pile_names[@]}"
  rm -rf "${scratch:?}"/pile* # answer files grow with K and q
done
rm -rf "$scratch"
release
elapsed=$((SECONDS - started))

# --- instruction counts -------------------------------------------------------
# Deterministic where wall time is not: callgrind counts every instruction a
# contender executes in user space, its start-up included. The counts do
# not depend on load, so two run at once, one a core.
counts=$results/instructions.csv
echo "suite,size,q,contender,instructions" >"$counts"
if command -v valgrind >/dev/null; then
  echo "== instruction counts (callgrind), $((SECONDS - started))s in"
  # count SUITE SIZE Q NAME: one line of instructions.csv.
  count() {
    local suite=$1 size=$2 q=$3 name=$4 dir=$scratch/$1-$2-$3 argv got
    command_of "$name"
    got=$(cd "$dir/$name" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "${argv[@]}" 2>&1 >/dev/null |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p' || true)
    echo "$suite,$size,$q,$name,${got:-0}"
  }
  work=()
  for n in "${count_sizes[@]}"; do
    stage "$scratch/totlin-$n-" totlin.in "$inputs/totlin-$n.in" "${totlin_names[@]}"
    for name in "${totlin_names[@]}"; do work+=("totlin,$n,,$name"); done
  done
  for k in "${count_piles[@]}"; do
    stage "$scratch/pilefold-$k-$count_query" pilefold.in "$inputs/pilefold-$k-$count_query.in" "${pile_names[@]}"
    for name in "${pile_names[@]}"; do work+=("pilefold,$k,$count_query,$name"); done
  done
  for ((i = 0; i < ${#work[@]}; i++)); do
    IFS=, read -r s n q name <<<"${work[i]}"
    count "$s" "$n" "$q" "$name" >"$scratch/$i.count" &
    if (($(jobs -rp | wc -l) >= 2)); then wait -n; fi
  done
  wait
  cat "$scratch"/*.count >>"$counts"
  rm -rf "$scratch"
else
  echo "instruction counts skipped: valgrind not found (apt-get install valgrind)"
fi

# --- report -----------------------------------------------------------------
if ! command -v python3 >/dev/null; then
  echo "report skipped: python3 not found; the runs are in $raw"
  exit $((failures != 0))
fi
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
compiler=$("${compiler:-c++}" --version 2>/dev/null | head -n 1 || echo "${compiler:-c++}")
[ "$libcxx" = 1 ] && compiler+=" with -stdlib=libc++"
python3 "$root/bench/report.py" "$root/bench/contenders.tsv" "$results" \
  "Run of $(date -u '+%Y-%m-%d %H:%M UTC') on ${cpu:-an unknown CPU}, $(nproc) cores, $(uname -sr); $compiler, Release. Load average before the run: $load_before. Each contender ran once to warm up, then in counted rounds, every contender once per round in turn: $runs rounds for the largest sizes, more (up to $((runs * 5))) where a round takes under $((round_budget_ms / runs)) ms, as the runs column of results.csv says. Times and peak RSS (ru_maxrss) are medians of the counted runs, with address-space randomisation off and the inputs, programs and libraries locked in memory$([ -e "$ready" ] || echo ' (locking failed)'). Building, generating and the timed runs took ${elapsed}s." \
  "${notes[@]}"

# --- charts -------------------------------------------------------------------
if command -v gnuplot >/dev/null; then
  terminal="pngcairo size 900,560 font ',10'"
  gnuplot -e 'set terminal' 2>&1 | grep -q pngcairo || terminal="png size 900,560"
  for chart in chart ladder; do
    if [ -f "$results/$chart.gp" ]; then
      if gnuplot -e "set terminal $terminal; set output '$results/$chart.png'" "$results/$chart.gp"; then
        echo "chart: $results/$chart.png"
      else
        echo "chart failed: see $results/$chart.gp" >&2
      fi
    fi
  done
else
  echo "charts skipped: gnuplot not found (apt-get install gnuplot-nox)"
fi

echo
cat "$results/results.md"
echo "results: $results/results.md, results.csv, raw.csv, instructions.csv ($((SECONDS - started))s in all)"
if [ "$failures" != 0 ]; then
  echo "run.sh: $failures run(s) exited with a non-zero status" >&2
  exit 1
fi
