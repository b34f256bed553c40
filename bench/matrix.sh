#!/usr/bin/env bash
# usage: bench/matrix.sh [--quick] [--help]
#
# Counts what every rung costs with every standard library of
# bench/libraries.tsv. For each library it builds the rungs and programs of
# bench/contenders.tsv in Release into build/bench/matrix/LIBRARY (a
# missing compiler is installed with apt-get; a libc++ that is not
# installed is fetched with apt-get download and unpacked into
# build/bench/matrix/libs), then counts each one's instructions under
# callgrind: the summation rungs on an empty input and on inputs of short,
# ten-digit and full-range values, pilefold's rungs at two sizes, so that
# start-up falls out of every figure. It then times the rungs that the
# claims of bench/claims.tsv compare, and writes into build/bench/matrix/:
#
#   matrix.csv   instructions per value (per answer line for pilefold)
#   layers.csv   the summation rungs' instructions per value by layer,
#                from the function names of bench/layers.tsv
#   calls.csv    calls per value of getc and ungetc
#   shapes.csv   instructions per value and bytes per value by input shape
#   model.csv    instructions per value fitted to bytes per value
#   claims.csv   each claim's ratios and verdicts per library
#   times.csv    every timed run
#   matrix.md    all of it as tables, also printed
#   matrix.png, layers.png   the charts (need gnuplot)
#
#   --quick   only the libraries marked quick (the system's g++ and
#             clang), small inputs and one timed round: checks that it runs
#
# Needs python3 and valgrind (installed with apt-get when missing, as are
# libc6-dbg, which names the C library's inner functions, and libfmt-dev);
# a library that cannot be had is skipped with one line, and so are the
# charts without gnuplot. A rung that fails to build, exits with an error
# or gives a wrong answer fails the run.
set -euo pipefail
export LC_ALL=C

usage() { sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; }

quick=0
while [ $# -gt 0 ]; do
  case $1 in
    --quick) quick=1 ;;
    -h | --help) usage; exit 0 ;;
    *) echo "matrix.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
  esac
  shift
done

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source-path=SCRIPTDIR source=lib.sh disable=SC1091
. "$root/bench/lib.sh"
out=$root/build/bench/matrix
inputs=$out/inputs
scratch=$out/scratch
log=$out/log
started=$SECONDS
mkdir -p "$out" "$inputs"
rm -rf "$scratch" "$log"
mkdir -p "$scratch" "$log"

# Counted sizes: summation values, and pilefold cases of query_count
# queries over card_count cards. Timed sizes are larger, as wall time needs.
query_count=100 card_count=100
# The summation inputs by shape: the digits each value has (gen_totlin's
# --digits), or "all" for the whole signed 64-bit range, the ladder's own
# input, whose values nearly all have 18 or 19 digits. Each callgrind run
# costs half a second of start-up, so --quick counts the long shape alone.
if [ "$quick" = 1 ]; then
  values=500 piles=(2 12) timed_values=20000 timed_piles=20 rounds=1
  shapes=(long:all)
else
  values=5000 piles=(10 100) timed_values=500000 timed_piles=300 rounds=3
  shapes=(short:1-2 mid:9-11 long:all)
fi

fail() {
  echo "matrix.sh: $*" >&2
  exit 1
}

# --- tools --------------------------------------------------------------------
apt_updated=0
# apt_install PACKAGE...: installs them, updating the package lists once.
apt_install() {
  [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null || return 1
  if [ "$apt_updated" = 0 ]; then
    apt-get update -qq >>"$log/apt" 2>&1 || return 1
    apt_updated=1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@" >>"$log/apt" 2>&1
}
installed() { # PACKAGE: whether dpkg has it installed
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}
upstream() { # a Debian version without its epoch and revision: 1:16.0.6-15 is 16.0.6
  local v=${1#*:}
  echo "${v%%-*}"
}

command -v python3 >/dev/null || fail "python3 is needed (apt-get install python3)"
command -v valgrind >/dev/null || apt_install valgrind || fail "valgrind is needed (apt-get install valgrind)"
installed libc6-dbg || apt_install libc6-dbg ||
  echo "libc6-dbg not installed: the C library's inner functions go unnamed, and their layer to other"
installed libfmt-dev || apt_install libfmt-dev || true

# --- libraries ----------------------------------------------------------------
# fetch NAME PREFIX PACKAGE...: unpacks the packages into libs/NAME unless
# that was done before; prints the directory that stands for /.
fetch() {
  local name=$1 prefix=$2 dir=$out/libs/$1
  shift 2
  if [ ! -f "$dir/unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir/debs"
    if ! (cd "$dir/debs" && apt-get download "$@" >>"$log/apt" 2>&1); then
      [ "$apt_updated" = 0 ] && [ "$(id -u)" = 0 ] && apt-get update -qq >>"$log/apt" 2>&1 && apt_updated=1
      (cd "$dir/debs" && apt-get download "$@" >>"$log/apt" 2>&1) || return 1
    fi
    for deb in "$dir"/debs/*.deb; do dpkg-deb -x "$deb" "$dir/root"; done
    [ -f "$dir/root$prefix/lib/libc++.a" ] || return 1
    local first=("$dir"/debs/"$1"_*.deb)
    dpkg-deb -f "${first[0]}" Version >"$dir/version"
    rm -rf "$dir/debs"
    touch "$dir/unpacked"
  fi
  echo "$dir/root"
}

# Ninja, where it is installed and no generator is asked for, spends less
# time around the compiler than make does.
generator=()
[ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null && generator=(-G Ninja)

libraries=() names=() tools=
declare -A binary suite_of
echo "name,version,compiler" >"$out/libraries.csv"
while IFS=$'\t' read -r name compiler package packages prefix in_quick; do
  case $name in '' | '#'*) continue ;; esac
  [ "$quick" = 1 ] && [ "$in_quick" != yes ] && continue
  if ! command -v "$compiler" >/dev/null && ! apt_install "$package"; then
    echo "$name skipped: $compiler not found, and apt-get could not install $package"
    continue
  fi
  IFS=, read -r -a pkgs <<<"$packages"
  config=("-DCMAKE_CXX_COMPILER=$compiler") # bench_build adds Release and warnings as errors
  if [ "$name" = libstdc++ ]; then
    installed "${pkgs[0]}" || { echo "$name skipped: ${pkgs[0]} not installed"; continue; }
    version=$(upstream "$(dpkg-query -W -f='${Version}' "${pkgs[0]}")")
  else
    all=1
    for p in "${pkgs[@]}"; do installed "$p" || all=0; done
    if [ "$all" = 1 ] && [ -f "$prefix/lib/libc++.a" ]; then
      base=$prefix
      version=$(upstream "$(dpkg-query -W -f='${Version}' "${pkgs[0]}")")
    elif base=$(fetch "$name" "$prefix" "${pkgs[@]}"); then
      version=$(upstream "$(cat "$out/libs/$name/version")")
      base=$base$prefix
    else
      echo "$name skipped: apt-get could not fetch ${pkgs[*]}"
      continue
    fi
    # -nostdinc++ keeps another libc++'s headers out of the search; the
    # project's CMake files look for -stdlib=libc++ among the flags, which
    # the compiler then does not use.
    config+=("-DCMAKE_CXX_FLAGS=-stdlib=libc++ -nostdinc++ -isystem $base/include/c++/v1 -Wno-unused-command-line-argument"
      "-DCMAKE_EXE_LINKER_FLAGS=-nostdlib++"
      "-DCMAKE_CXX_STANDARD_LIBRARIES=$base/lib/libc++.a $base/lib/libc++abi.a -lpthread")
    # The headers found must be the library's own: libc++ N says N0000 or
    # so in _LIBCPP_VERSION (N000 before 16).
    headers=$(printf '#include <cstddef>\n' | "$compiler" -nostdinc++ -isystem "$base/include/c++/v1" \
      -x c++ -E -dM - 2>/dev/null | sed -n 's/^#define _LIBCPP_VERSION \([0-9]*\)$/\1/p')
    case $headers in
      "${version%%.*}"[0-9][0-9][0-9] | "${version%%.*}"[0-9][0-9][0-9][0-9]) ;;
      *) fail "$name: its headers under $base say _LIBCPP_VERSION ${headers:-(none)}, not $version" ;;
    esac
  fi

  build=$out/$name
  echo "== $name $version: building with $compiler into $build ($((SECONDS - started))s in)"
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  bench_build "$root" "$build" "${generator[@]}" "${config[@]}" || fail "$name: the build failed"
  # The build's table of contenders (see bench/CMakeLists.txt): suite,
  # name, kind, the file that runs it (- for none) and why a rung was left
  # out. The matrix counts the rungs and programs; a reference parses
  # nothing, so it has nothing to compare.
  while IFS=$'\t' read -r suite contender kind file why; do
    case $kind in rung | program) ;; *) continue ;; esac
    if [ "$file" = - ]; then
      echo "$contender skipped with $name: $why"
      continue
    fi
    [ -x "$file" ] || fail "$contender: the build left no program $file"
    binary[$name/$contender]=$file
    if [ -z "${suite_of[$contender]:-}" ]; then
      names+=("$contender")
      suite_of[$contender]=$suite
    fi
  done <"$build/bench/contenders-Release.tsv"
  [ -n "$tools" ] || tools=$build/bench
  libraries+=("$name")
  echo "$name,$version,$("$compiler" --version | head -n 1)" >>"$out/libraries.csv"
done <"$root/bench/libraries.tsv"
[ ${#libraries[@]} -gt 0 ] || fail "no library could be built"

# --- inputs -------------------------------------------------------------------
echo "== generating inputs into $inputs ($((SECONDS - started))s in)"
gen_totlin() { # NAME SHAPE COUNT
  local digits=()
  [ "$2" = all ] || digits=(--digits "$2")
  "$tools/gen_totlin" "${digits[@]}" "$3" "$inputs/totlin-$1.in" "$inputs/totlin-$1.expected"
}
gen_totlin empty all 0
inputs_of_totlin=(empty)
for shape in "${shapes[@]}"; do
  gen_totlin "${shape%%:*}" "${shape#*:}" "$values"
  inputs_of_totlin+=("${shape%%:*}")
done
gen_totlin timed all "$timed_values"
gen_pilefold() { # NAME CASES
  "$tools/gen_pilefold" "$2" "$card_count" "$query_count" "$inputs/pilefold-$1.in" >"$inputs/pilefold-$1.lines"
}
inputs_of_pilefold=()
for k in "${piles[@]}"; do
  gen_pilefold "$k" "$k"
  inputs_of_pilefold+=("$k")
done
gen_pilefold timed "$timed_piles"
{
  echo "suite,input,count,bytes"
  for i in "${inputs_of_totlin[@]}" timed; do
    echo "totlin,$i,$(head -n 1 "$inputs/totlin-$i.in"),$(stat -c %s "$inputs/totlin-$i.in")"
  done
  for i in "${inputs_of_pilefold[@]}" timed; do
    echo "pilefold,$i,$(cat "$inputs/pilefold-$i.lines"),$(stat -c %s "$inputs/pilefold-$i.in")"
  done
} >"$out/inputs.csv"

# inputs_of NAME: sets runs to the inputs that contender NAME is counted on.
inputs_of() {
  if [ "${suite_of[$1]}" = totlin ]; then runs=("${inputs_of_totlin[@]}"); else runs=("${inputs_of_pilefold[@]}"); fi
}

# right SUITE DIR INPUT: whether the answer in DIR is the one expected.
right() {
  case $1 in
    totlin) cmp -s "$2/totlin.out" "$inputs/totlin-$3.expected" ;;
    pilefold) [ -f "$2/pilefold.out" ] && [ "$(wc -l <"$2/pilefold.out")" = "$(cat "$inputs/pilefold-$3.lines")" ] ;;
  esac
}

# --- instruction counts ---------------------------------------------------------
# count LIBRARY NAME INPUT: one callgrind run, its output file kept in
# counts/; writes a line to failures when the run or its answer is wrong.
# Counts do not depend on load, so two run at once, one a core.
counts=$out/counts
rm -rf "$counts"
count() {
  local lib=$1 name=$2 input=$3 suite=${suite_of[$2]} dir=$scratch/$1-$2-$3 status=0
  mkdir -p "$dir"
  ln "$inputs/$suite-$input.in" "$dir/$suite.in"
  (cd "$dir" && valgrind --tool=callgrind --dump-line=no --compress-pos=no \
    --callgrind-out-file="$counts/$lib/$name.$input.out" "${binary[$lib/$name]}" >/dev/null 2>"$dir/valgrind.err") ||
    status=$?
  if [ "$status" != 0 ]; then
    echo "$lib $name on $suite-$input exited with status $status: $(grep -v '^==' "$dir/valgrind.err" | head -n 3)" >>"$out/failures"
  elif ! right "$suite" "$dir" "$input"; then
    echo "$lib $name on $suite-$input gave a wrong answer" >>"$out/failures"
  fi
  rm -rf "$dir"
}
rm -f "$out/failures"
work=()
for lib in "${libraries[@]}"; do
  mkdir -p "$counts/$lib"
  for name in "${names[@]}"; do
    [ -n "${binary[$lib/$name]:-}" ] || continue
    inputs_of "$name"
    for input in "${runs[@]}"; do work+=("$lib $name $input"); done
  done
done
echo "== counting instructions under callgrind: ${#work[@]} runs, two at a time ($((SECONDS - started))s in)"
for job in "${work[@]}"; do
  read -r lib name input <<<"$job"
  count "$lib" "$name" "$input" &
  if (($(jobs -rp | wc -l) >= 2)); then wait -n || true; fi
done
wait
for job in "${work[@]}"; do
  read -r lib name input <<<"$job"
  [ -s "$counts/$lib/$name.$input.out" ] || echo "$lib $name on ${suite_of[$name]}-$input: no count" >>"$out/failures"
done
if [ -s "$out/failures" ]; then
  cat "$out/failures" >&2
  fail "$(wc -l <"$out/failures") run(s) failed"
fi

# --- times ----------------------------------------------------------------------
# The rungs that the claims compare, timed with bench_measure one at a time,
# every rung of every library once per round in turn after a warm-up round.
# Their inputs and binaries are held in memory meanwhile, as run.sh does.
timed=()
while IFS=$'\t' read -r claim _ rung against _; do
  case $claim in '' | '#'*) continue ;; esac
  for n in "$rung" "$against"; do
    [[ " ${timed[*]} " == *" $n "* ]] || timed+=("$n")
  done
done <"$root/bench/claims.tsv"
held=("$inputs/totlin-timed.in" "$inputs/pilefold-timed.in")
for lib in "${libraries[@]}"; do
  for name in "${timed[@]}"; do
    [ -n "${binary[$lib/$name]:-}" ] || fail "claims.tsv names $name, which is not built"
    held+=("${binary[$lib/$name]}")
    mkdir -p "$scratch/time/$lib/$name"
    ln "$inputs/${suite_of[$name]}-timed.in" "$scratch/time/$lib/$name/${suite_of[$name]}.in"
  done
done
bench_hold "$tools/bench_hold" "$scratch/held" "${held[@]}" ||
  echo "matrix.sh: files not held in memory; timings may include disk reads" >&2

times=$out/times.csv
echo "library,suite,rung,round,seconds,cpu_seconds,system_seconds,status,ok" >"$times"
echo "== timing ${#timed[@]} rungs with ${#libraries[@]} libraries: a warm-up round and $rounds counted ($((SECONDS - started))s in)"
for ((round = 0; round <= rounds; round++)); do
  for lib in "${libraries[@]}"; do
    for name in "${timed[@]}"; do
      dir=$scratch/time/$lib/$name suite=${suite_of[$name]}
      rm -f "$dir/$suite.out"
      read -r seconds cpu system _ status < <("$tools/bench_measure" "$dir" "$dir/stderr" "${binary[$lib/$name]}")
      ok=1
      right "$suite" "$dir" timed || ok=0
      if [ "$status" != 0 ] || [ "$ok" != 1 ]; then
        fail "$lib $name on the timed input: status $status, answer right: $ok"
      fi
      echo "$lib,$suite,$name,$round,$seconds,$cpu,$system,$status,$ok" >>"$times"
    done
  done
done
bench_release
rm -rf "$scratch"

# --- report -------------------------------------------------------------------
commit=$(git -C "$root" describe --always --dirty 2>/dev/null || echo "not a git checkout")
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "== report ($((SECONDS - started))s in)"
python3 "$root/bench/matrix.py" "$root/bench" "$out" \
  "$(date -u '+%Y-%m-%d %H:%M UTC'), ${cpu:-an unknown CPU}, $(nproc) cores, commit $commit" "$((SECONDS - started))"

if command -v gnuplot >/dev/null; then
  terminal=pngcairo
  gnuplot -e 'set terminal' 2>&1 | grep -q pngcairo || terminal=png
  for chart in matrix:1000,760 layers:1200,720; do
    size=${chart#*:} chart=${chart%:*}
    if gnuplot -e "set terminal $terminal size $size font ',10'; set output '$out/$chart.png'" "$out/$chart.gp" 2>"$log/$chart.gnuplot"; then
      echo "chart: $out/$chart.png"
    else
      cat "$log/$chart.gnuplot" >&2
      fail "the chart $chart failed: see $out/$chart.gp"
    fi
  done
else
  echo "charts skipped: gnuplot not found (apt-get install gnuplot-nox)"
fi

echo
cat "$out/matrix.md"
echo "matrix.sh took $((SECONDS - started))s; everything is in $out"
