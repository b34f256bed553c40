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
#   build/bench/results/run.txt       date, commit, machine and toolchain
#   build/bench/results/*.png         the charts (needs gnuplot)
#
# then prints results.md. It exits 1 when a contender cannot be built, a
# program or rung fails or gives a wrong answer, or a count, the report or
# a chart fails. The report needs python3; the instruction counts need
# valgrind, the charts gnuplot and the fmt rung libfmt-dev: a run without
# one says so on one line and leaves that part out.
#
#   --quick   small sizes and 2 counted rounds: checks that everything builds
#             and runs; at its sizes start-up dominates the times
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
      if [ $# -lt 2 ] || [[ ! $2 =~ ^[1-9][0-9]*$ ]]; then
        echo "run.sh: --runs needs a positive count" >&2
        exit 2
      fi
      runs=$2 runs_given=1
      shift
      ;;
    -h | --help) usage; exit 0 ;;
    *) echo "run.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
  esac
  shift
done

# --- settings: set here once, read by everything below ----------------------
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=lib.sh disable=SC1091
. "$root/bench/lib.sh"

if [ "$libcxx" = 1 ]; then
  build=${BENCH_BUILD_DIR:-$root/build/bench-libcxx}
else
  build=${BENCH_BUILD_DIR:-$root/build/bench}
fi
tools=$build/bench
measure=$tools/bench_measure
inputs=$build/inputs
results=$build/results
scratch=$build/scratch
raw=$results/raw.csv
counts=$results/instructions.csv
failures=$results/failures.txt

# Timed sizes: summation values, and pilefold cases as "K Q" (K cases of
# Q queries each, pile_cards cards a case). Then the two smaller sizes whose
# difference in instructions gives each contender's instructions per value
# (or per answer line, at Q = count_query) with its start-up taken out; the
# counts are exact, so small sizes do.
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

# Where a round is short, more rounds cost little and steady the medians: a
# size gets as many counted rounds as fit in round_budget_ms going by its
# warm-up round, at least $runs and at most most_rounds. A quick run keeps to
# $runs.
most_rounds=$((runs * 5)) round_budget_ms=4000
[ "$quick" = 1 ] && most_rounds=$runs round_budget_ms=0

# shellcheck disable=SC2016 # awk's own $ fields, not the shell's
awk_prog='NR==1{n=$1;next}{for(i=1;i<=NF&&k<n;i++){k++;s+=$i}}END{printf "%.0f\n",s>"totlin.out"}'
py_prog="import itertools as I;t=(int(w) for l in open('totlin.in') for w in l.split());n=next(t);s=sum(I.islice(t,max(n,0)));open('totlin.out','w').write('%d\n'%((s+2**63)%2**64-2**63))"

started=$SECONDS
run_date=$(date -u '+%Y-%m-%d %H:%M UTC')
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
commit=$(git -C "$root" describe --always --dirty 2>/dev/null) || commit="unknown (not a git checkout)"

# --- build --------------------------------------------------------------------
config=()
if [ "$libcxx" = 1 ]; then
  if ! command -v clang++ >/dev/null ||
    ! printf '#include <iostream>\nint main() { std::cout << 1; }\n' |
    clang++ -stdlib=libc++ -x c++ - -o /dev/null 2>/dev/null; then
    echo "libc++ run skipped: clang++ with libc++ not found (apt-get install clang libc++-dev libc++abi-dev)"
    exit 0
  fi
  config+=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++)
fi
echo "== building into $build (Release) at commit $commit"
bench_build "$root" "$build" "${config[@]}" || exit 1

# --- contenders -----------------------------------------------------------------
# The table the build leaves (see bench/CMakeLists.txt), in the order of
# bench/contenders.tsv: suite, name, kind, the file that runs it (- for
# none) and, for a rung left out, why. cmd_of holds each contender's
# command, one argument a line.
declare -A cmd_of kind_of
totlin_names=() pile_names=() notes=()
while IFS=$'\t' read -r suite name kind file why; do
  case $kind in
    rung | reference | program)
      if [ "$file" = - ]; then
        echo "$name skipped: $why"
        continue
      fi
      [ -x "$file" ] || { echo "run.sh: $name: the build left no program $file" >&2; exit 1; }
      cmd_of[$name]=$file
      ;;
    tool)
      case $name in
        awk)
          if ! awk_bin=$(command -v awk); then
            echo "awk skipped: not found"
            continue
          fi
          awk_bin=$(readlink -f "$awk_bin")
          notes+=("awk is $awk_bin ($("$awk_bin" -W version 2>/dev/null | head -n 1 || true)), run as \`awk '$awk_prog' totlin.in\`")
          cmd_of[$name]=$awk_bin$'\n'$awk_prog$'\n'totlin.in
          ;;
        python3)
          # python3 may be a wrapper script; run the interpreter it
          # resolves to, so that no shell is timed with it.
          if ! py_bin=$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null) || [ ! -x "$py_bin" ]; then
            echo "python3 skipped: not found"
            continue
          fi
          py_bin=$(readlink -f "$py_bin")
          notes+=("python3 is $py_bin ($("$py_bin" --version 2>&1)), run as \`python3 -c \"$py_prog\"\`")
          cmd_of[$name]=$py_bin$'\n'-c$'\n'$py_prog
          ;;
        *) echo "run.sh: contenders.tsv: $name: run.sh runs no such tool" >&2; exit 1 ;;
      esac
      ;;
  esac
  kind_of[$name]=$kind
  if [ "$suite" = totlin ]; then totlin_names+=("$name"); else pile_names+=("$name"); fi
done <"$tools/contenders-Release.tsv"

# --- inputs -------------------------------------------------------------------
mkdir -p "$inputs" "$results"
rm -f "$failures"
if [ "$huge" = 1 ]; then
  avail_kib=$(df -k --output=avail "$build" | tail -n 1)
  if [ "$avail_kib" -lt 3000000 ]; then
    echo "run.sh: --huge needs about 3 GB free under $build, $((avail_kib / 1024)) MB left" >&2
    exit 1
  fi
fi

# Inputs are kept between runs and made again only when a generator changes.
# totlin-N.expected holds the sum, pilefold-K-Q.lines the answer's lines.
echo "== generating inputs into $inputs"
for n in "${totlin_sizes[@]}" "${count_sizes[@]}"; do
  in=$inputs/totlin-$n.in
  if [ ! -s "$in" ] || [ "$tools/gen_totlin" -nt "$in" ]; then
    "$tools/gen_totlin" "$n" "$in.tmp" "$inputs/totlin-$n.expected"
    mv "$in.tmp" "$in"
  fi
done
for case in "${pile_cases[@]}" "${count_piles[@]/%/ $count_query}"; do
  in=$inputs/pilefold-${case/ /-}.in
  if [ ! -s "$in" ] || [ "$tools/gen_pilefold" -nt "$in" ]; then
    read -r k q <<<"$case"
    "$tools/gen_pilefold" "$k" "$pile_cards" "$q" "$in.tmp" >"${in%.in}.lines"
    mv "$in.tmp" "$in"
  fi
done

# stage DIR FILE INPUT NAME...: a fresh directory DIR/NAME for each
# contender, holding INPUT as FILE.
stage() {
  local dir=$1 file=$2 input=$3 name
  shift 3
  for name in "$@"; do
    rm -rf "${dir:?}/$name"
    mkdir -p "$dir/$name"
    ln "$input" "$dir/$name/$file" 2>/dev/null || cp "$input" "$dir/$name/$file"
  done
}

# --- holding files in memory ----------------------------------------------------
# Some machines hand their page cache back to the host within seconds, and a
# run that has to read its input, its program or a library from disk again
# is slower for reasons that are not its own. bench_hold locks all of them
# into memory for as long as the timed runs last.
held=()
for n in "${totlin_sizes[@]}"; do held+=("$inputs/totlin-$n.in"); done
for case in "${pile_cases[@]}"; do held+=("$inputs/pilefold-${case/ /-}.in"); done
for name in "${!cmd_of[@]}"; do
  program=${cmd_of[$name]%%$'\n'*}
  held+=("$program")
  # The shared objects that ldd lists as "name => /path (address)" or "/path (address)".
  while read -r lib; do
    held+=("$lib")
  done < <(ldd "$program" 2>/dev/null | sed -n 's/.*=> \(\/[^ ]*\) .*/\1/p; s/^[[:space:]]*\(\/[^ ]*\) .*/\1/p')
done
# The modules the interpreter loads on the way to running its one line.
if [ -n "${cmd_of[python3]:-}" ]; then
  while read -r module; do
    held+=("$module")
  done < <("$py_bin" -c "import itertools, sys
for m in list(sys.modules.values()):
    for f in (getattr(m, '__file__', None), getattr(m, '__cached__', None)):
        if f: print(f)" 2>/dev/null || true)
fi
held_kib=$(du -ckL "${held[@]}" 2>/dev/null | tail -n 1 | cut -f1)
echo "== holding ${#held[@]} files, $((held_kib / 1024)) MiB, in memory"
locked=yes
bench_hold "$tools/bench_hold" "$build/held" "${held[@]}" ||
  { locked=no; echo "run.sh: files not held in memory; timings may include disk reads" >&2; }

# --- timed runs -------------------------------------------------------------------
now_ms() {
  local t=${EPOCHREALTIME/./}
  echo $((10#$t / 1000))
}

# answer_ok SUITE DIR EXPECTED: whether the answer in DIR is right: for
# totlin, the same bytes as the file EXPECTED; for pilefold, EXPECTED lines.
answer_ok() {
  case $1 in
    totlin) cmp -s "$2/totlin.out" "$3" ;;
    pilefold) [ -f "$2/pilefold.out" ] && [ "$(wc -l <"$2/pilefold.out")" = "$3" ] ;;
  esac
}

# bench_size SUITE SIZE Q LABEL EXPECTED NAME...: the warm-up round and the
# counted rounds of one size, every contender once per round, in turn, each
# in its staged directory under scratch. Adds a line to raw.csv for every
# run and one to the failures for a run that fails or, but for a tool's,
# gives a wrong answer (EXPECTED as for answer_ok).
bench_size() {
  local suite=$1 size=$2 q=$3 label=$4 expected=$5
  shift 5
  local bytes rounds=$runs round name dir out seconds cpu system rss status ok started_ms spent_ms
  local -a argv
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
      mapfile -t argv <<<"${cmd_of[$name]}"
      out=$("$measure" "$dir" "$dir/stderr" "${argv[@]}") || { echo "run.sh: bench_measure failed on $name" >&2; exit 1; }
      read -r seconds cpu system rss status <<<"$out"
      ok=
      if [ "${kind_of[$name]}" != reference ]; then
        if answer_ok "$suite" "$dir" "$expected"; then ok=1; else ok=0; fi
      fi
      if [ "$status" != 0 ]; then
        echo "$label: $name exited with status $status: $(head -c 300 "$dir/stderr")" >>"$failures"
      elif [ "$ok" = 0 ] && [ "${kind_of[$name]}" != tool ]; then
        echo "$label: $name gave a wrong answer" >>"$failures"
      fi
      echo "$suite,$size,$q,$name,$round,$seconds,$cpu,$system,$rss,$status,$ok,$bytes" >>"$raw"
    done
    if [ "$round" = 0 ]; then
      spent_ms=$(($(now_ms) - started_ms + 1))
      rounds=$((round_budget_ms / spent_ms))
      ((rounds <= most_rounds)) || rounds=$most_rounds
      ((rounds >= runs)) || rounds=$runs
      printf ', %d round%s:' "$rounds" "$([ "$rounds" = 1 ] || echo s)"
    fi
  done
  echo
}

echo "suite,size,q,contender,round,seconds,cpu_seconds,system_seconds,rss_kib,status,ok,bytes" >"$raw"
for n in "${totlin_sizes[@]}"; do
  stage "$scratch" totlin.in "$inputs/totlin-$n.in" "${totlin_names[@]}"
  bench_size totlin "$n" "" "totlin N=$n" "$inputs/totlin-$n.expected" "${totlin_names[@]}"
done
for case in "${pile_cases[@]}"; do
  read -r k q <<<"$case"
  stage "$scratch" pilefold.in "$inputs/pilefold-$k-$q.in" "${pile_names[@]}"
  bench_size pilefold "$k" "$q" "pilefold K=$k q=$q" "$(cat "$inputs/pilefold-$k-$q.lines")" "${pile_names[@]}"
  rm -rf "${scratch:?}"/pile* # answer files grow with K and q
done
rm -rf "$scratch"
bench_release
elapsed=$((SECONDS - started))

# --- instruction counts -------------------------------------------------------------
# Deterministic where wall time is not: callgrind counts every instruction a
# contender executes in user space, its start-up included. The counts do
# not depend on load, so two run at once, one a core.
echo "suite,size,q,contender,instructions" >"$counts"
if command -v valgrind >/dev/null; then
  echo "== instruction counts (callgrind), $((SECONDS - started))s in"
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
    IFS=, read -r suite n q name <<<"${work[i]}"
    mapfile -t argv <<<"${cmd_of[$name]}"
    if got=$(bench_instructions "$scratch/$suite-$n-$q/$name" "${argv[@]}"); then
      echo "${work[i]},$got" >"$scratch/$i.count"
    else
      echo "$suite size $n: no instruction count for $name (callgrind or the program failed)" >>"$failures"
    fi &
    if (($(jobs -rp | wc -l) >= 2)); then wait -n || true; fi
  done
  wait
  cat "$scratch"/*.count >>"$counts" 2>/dev/null || true
  rm -rf "$scratch"
else
  echo "instruction counts skipped: valgrind not found (apt-get install valgrind)"
fi

# --- report and charts --------------------------------------------------------------
# report.py reads run.txt, raw.csv and instructions.csv and writes
# results.md, results.csv and a gnuplot script for each chart.
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
{
  printf 'date\t%s\n' "$run_date"
  printf 'commit\t%s\n' "$commit"
  printf 'machine\t%s\n' "${cpu:-an unknown CPU}, $(nproc) cores, $(uname -sr)"
  printf 'toolchain\t%s\n' "$(bench_toolchain "$build")"
  printf 'quick\t%s\n' "$quick"
  printf 'runs\t%s\n' "$runs"
  printf 'most_runs\t%s\n' "$most_rounds"
  printf 'short_round_ms\t%s\n' "$((round_budget_ms / runs))"
  printf 'locked\t%s\n' "$locked"
  printf 'load_before\t%s\n' "$load_before"
  printf 'seconds\t%s\n' "$elapsed"
  for note in "${notes[@]}"; do printf 'note\t%s\n' "$note"; done
} >"$results/run.txt"

rm -f "$results"/*.gp "$results"/*.png
if command -v python3 >/dev/null; then
  python3 -B "$root/bench/report.py" "$root/bench/contenders.tsv" "$results"
  if command -v gnuplot >/dev/null; then
    terminal="pngcairo size 1100,600 font ',10'"
    gnuplot -e 'set terminal' 2>&1 | grep -q pngcairo || terminal="png size 1100,600"
    for script in "$results"/*.gp; do
      chart=${script%.gp}.png
      if gnuplot -e "set terminal $terminal; set output '$chart'" "$script"; then
        echo "chart: $chart"
      else
        echo "chart $chart: gnuplot failed on $script" >>"$failures"
      fi
    done
  else
    echo "charts skipped: gnuplot not found (apt-get install gnuplot-nox)"
  fi
  echo
  cat "$results/results.md"
  echo "results: $results/results.md, results.csv, raw.csv, instructions.csv ($((SECONDS - started))s in all)"
else
  echo "report skipped: python3 not found; the runs are in $raw"
fi

if [ -s "$failures" ]; then
  echo "run.sh: failures:" >&2
  sort -u "$failures" >&2
  exit 1
fi
