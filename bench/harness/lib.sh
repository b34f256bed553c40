# shellcheck shell=bash disable=SC2034,SC2154
# (The variables set here are read by bench.sh, and those read here, such
# as out, scratch, tools and started, are set by it.)
# bench/harness/lib.sh: what both modes of the harness (bench.sh ladder and
# bench.sh matrix) share: the options, installing what the harness needs,
# building a library's contenders, the inputs, running a contender (timed,
# under callgrind or under strace) and checking its answer, holding files in
# memory, the run's stamp and the charts. Source it from bash; it defines
# functions and sets the paths below.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bench_dir=$bench_root/bench
bench_work=${BENCH_BUILD_DIR:-$bench_root/build/bench}
bench_inputs=$bench_work/inputs
export LC_ALL=C

bench_fail() {
  echo "bench: $*" >&2
  exit 1
}

# --- options --------------------------------------------------------------------
# bench_options MODE ARG...: sets quick, huge, runs, runs_given and library
# from the command line; --help prints the usage at the head of bench.sh.
bench_options() {
  local mode=$1
  shift
  quick=0 huge=0 runs=0 runs_given=0 library=libstdc++
  while [ $# -gt 0 ]; do
    case $mode/$1 in
      */--quick) quick=1 ;;
      ladder/--huge) huge=1 ;;
      ladder/--libcxx) library=libc++-14 ;;
      */--runs)
        if [ $# -lt 2 ] || [[ ! $2 =~ ^[1-9][0-9]*$ ]]; then bench_usage_error "--runs needs a positive count"; fi
        runs=$2 runs_given=1
        shift
        ;;
      */-h | */--help)
        sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$bench_dir/harness/bench.sh"
        exit 0
        ;;
      *) bench_usage_error "unknown option '$1' for the $mode" ;;
    esac
    shift
  done
}

bench_usage_error() {
  echo "bench: $1 (--help says what there is)" >&2
  exit 2
}

# --- installing -------------------------------------------------------------------
# bench_install WHY PACKAGE...: the one place where the harness changes the
# system. CI's own needs are installed by .ci/run; this installs what a mode
# needs beyond them (another compiler, musl, valgrind where it is missing)
# with apt-get, saying so first. bench_install --unpack DIR WHY PACKAGE...
# instead fetches the packages with apt-get download and unpacks them into
# DIR, for the libc++ versions that cannot be installed side by side.
# Returns 1 when it cannot.
bench_apt_updated=0
bench_install() {
  local unpack=
  if [ "$1" = --unpack ]; then
    unpack=$2
    shift 2
  fi
  local why=$1
  shift
  if [ -n "$unpack" ]; then
    echo "bench: fetching $* into $unpack with apt-get download, for $why"
  else
    echo "bench: installing $* with apt-get, for $why"
  fi
  command -v apt-get >/dev/null || return 1
  mkdir -p "$bench_work"
  if [ "$bench_apt_updated" = 0 ] && [ "$(id -u)" = 0 ]; then
    apt-get update -qq >>"$bench_work/apt.log" 2>&1 && bench_apt_updated=1
  fi
  if [ -z "$unpack" ]; then
    [ "$(id -u)" = 0 ] || return 1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@" >>"$bench_work/apt.log" 2>&1
    return
  fi
  local deb
  rm -rf "$unpack"
  mkdir -p "$unpack/debs"
  (cd "$unpack/debs" && apt-get download "$@" >>"$bench_work/apt.log" 2>&1) || return 1
  for deb in "$unpack"/debs/*.deb; do dpkg-deb -x "$deb" "$unpack/root" || return 1; done
  local first=("$unpack"/debs/"$1"_*.deb)
  dpkg-deb -f "${first[0]}" Version >"$unpack/version"
  rm -rf "$unpack/debs"
}

bench_installed() { # PACKAGE: whether dpkg has it installed
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

bench_upstream() { # a Debian version without its epoch and revision: 1:16.0.6-15 is 16.0.6
  local v=${1#*:}
  echo "${v%%-*}"
}

# bench_need COMMAND PACKAGE WHY: COMMAND is there, or is installed.
bench_need() {
  command -v "$1" >/dev/null || bench_install "$3" "$2" || bench_fail "$1 is needed for $3 (apt-get install $2)"
}

# --- building ---------------------------------------------------------------------------
# bench_library NAME: reads NAME's line of tables/libraries.tsv, installs
# or fetches what it needs, and sets lib_config (the CMake arguments that
# build with it), lib_target (bench_all, or bench_c for a C library alone),
# lib_version and lib_compiler (its compilers' first lines). Returns 1,
# saying why, when the library cannot be had.
bench_library() {
  local name cxx cc package packages prefix found=0 base
  while IFS=$'\t' read -r name cxx cc package packages prefix _; do
    [ "$name" = "$1" ] && found=1 && break
  done < <(grep -v '^#' "$bench_dir/tables/libraries.tsv")
  [ "$found" = 1 ] || bench_fail "tables/libraries.tsv has no library $1"
  local -a pkgs
  IFS=, read -r -a pkgs <<<"$packages"
  command -v "$cc" >/dev/null || bench_install "the $name build" "$package" ||
    { echo "$name skipped: $cc not found, and apt-get could not install $package"; return 1; }
  [ "$cxx" = - ] || command -v "$cxx" >/dev/null ||
    { echo "$name skipped: $cxx not found"; return 1; }
  lib_config=("-DCMAKE_C_COMPILER=$cc") lib_target=bench_all
  lib_compiler=$("$cc" --version 2>/dev/null | head -n 1)
  case $name in
    libstdc++)
      bench_installed "${pkgs[0]}" || { echo "$name skipped: ${pkgs[0]} not installed"; return 1; }
      lib_version=$(bench_upstream "$(dpkg-query -W -f='${Version}' "${pkgs[0]}")")
      lib_config+=("-DCMAKE_CXX_COMPILER=$cxx")
      ;;
    musl)
      bench_installed "${pkgs[0]}" || bench_install "the $name build" "${pkgs[@]}" ||
        { echo "$name skipped: ${pkgs[0]} could not be installed"; return 1; }
      lib_version=$(bench_upstream "$(dpkg-query -W -f='${Version}' "${pkgs[0]}")")
      # Linked statically, so that callgrind names musl's inner functions;
      # only the rungs in C are built, each as C.
      lib_config+=("-DCMAKE_EXE_LINKER_FLAGS=-static" -DBENCH_C_ONLY=ON) lib_target=bench_c
      ;;
    libc++*)
      local all=1 p fetched=$bench_work/libs/$name
      for p in "${pkgs[@]}"; do bench_installed "$p" || all=0; done
      if [ "$all" = 1 ] && [ -f "$prefix/lib/libc++.a" ]; then
        base=$prefix
        lib_version=$(bench_upstream "$(dpkg-query -W -f='${Version}' "${pkgs[0]}")")
      else
        if [ ! -f "$fetched/root$prefix/lib/libc++.a" ] || [ ! -f "$fetched/version" ]; then
          if ! bench_install --unpack "$fetched" "the $name build" "${pkgs[@]}" ||
            [ ! -f "$fetched/root$prefix/lib/libc++.a" ]; then
            echo "$name skipped: apt-get could not fetch ${pkgs[*]}"
            return 1
          fi
        fi
        base=$fetched/root$prefix
        lib_version=$(bench_upstream "$(cat "$fetched/version")")
      fi
      # -nostdinc++ keeps another libc++'s headers out of the search; the
      # project's CMake files look for -stdlib=libc++ among the flags, which
      # the compiler then does not use.
      lib_config+=("-DCMAKE_CXX_COMPILER=$cxx"
        "-DCMAKE_CXX_FLAGS=-stdlib=libc++ -nostdinc++ -isystem $base/include/c++/v1 -Wno-unused-command-line-argument"
        "-DCMAKE_EXE_LINKER_FLAGS=-nostdlib++"
        "-DCMAKE_CXX_STANDARD_LIBRARIES=$base/lib/libc++.a $base/lib/libc++abi.a -lpthread")
      # The headers found must be the library's own: libc++ N says N0000 or
      # so in _LIBCPP_VERSION (N000 before 16).
      local headers
      headers=$(printf '#include <cstddef>\n' | "$cxx" -nostdinc++ -isystem "$base/include/c++/v1" \
        -x c++ -E -dM - 2>/dev/null | sed -n 's/^#define _LIBCPP_VERSION \([0-9]*\)$/\1/p')
      case $headers in
        "${lib_version%%.*}"[0-9][0-9][0-9] | "${lib_version%%.*}"[0-9][0-9][0-9][0-9]) ;;
        *) bench_fail "$name: its headers under $base say _LIBCPP_VERSION ${headers:-(none)}, not $lib_version" ;;
      esac
      ;;
  esac
  [ "$cxx" = - ] || lib_compiler=$("$cxx" --version 2>/dev/null | head -n 1)
  return 0
}

# bench_build BUILD TARGET [CMAKE_ARG...]: configures the project into BUILD
# in Release with the bench's rungs, warnings as errors, and builds TARGET:
# bench_all (the tools, the programs and every rung of contenders.tsv that
# is not left out for want of an optional part) or bench_c (the rungs in
# C). Ninja is used where it is installed and no generator is asked for.
# All output goes to BUILD/bench-build.log; when configuring or building
# fails, the log from its first error is shown and it returns 1. Afterwards
# BUILD/bench/contenders-Release.tsv is the table of contenders (see
# bench/CMakeLists.txt) and BUILD/bench holds the tools.
bench_build() {
  local build=$1 target=$2 log=$1/bench-build.log first
  shift 2
  local -a generator=()
  [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null && generator=(-G Ninja)
  mkdir -p "$build"
  if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^CMAKE_GENERATOR:INTERNAL=${generator[1]:-Unix Makefiles}$" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  fi
  if cmake -S "$bench_root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DBENCH=ON -DWARNINGS_AS_ERRORS=ON "$@" >"$log" 2>&1 &&
    cmake --build "$build" --config Release --parallel "$(nproc)" --target "$target" >>"$log" 2>&1; then
    return 0
  fi
  first=$(grep -n -i -m 1 -E 'error|failed' "$log" | cut -d: -f1) || first=
  if [ -n "$first" ]; then
    tail -n "+$first" "$log" | head -n 40 >&2
  else
    tail -n 40 "$log" >&2
  fi
  echo "bench: the build failed; its whole output is in $log" >&2
  return 1
}

# bench_contenders LIBRARY BUILD [c]: reads the build's table of contenders
# into cmd_of[LIBRARY/NAME] (the command, one argument a line), kind_of,
# lang_of and suite_of, and appends each name not seen before to
# contenders_order. With c, only the rungs written in C. A rung left out is
# one line saying why.
declare -A cmd_of kind_of lang_of suite_of
contenders_order=()
bench_contenders() {
  local lib=$1 build=$2 only=${3:-} suite name kind lang file why
  while IFS=$'\t' read -r suite name kind lang file why; do
    [ -z "$only" ] || [ "$lang" = c ] || continue
    case $kind in
      tool) cmd_of[$lib/$name]=tool ;;
      *)
        if [ "$file" = - ]; then
          echo "$name skipped with $lib: $why"
          continue
        fi
        [ -x "$file" ] || bench_fail "$name: the build left no program $file"
        cmd_of[$lib/$name]=$file
        ;;
    esac
    kind_of[$name]=$kind lang_of[$name]=$lang
    if [ -z "${suite_of[$name]:-}" ]; then
      suite_of[$name]=$suite
      contenders_order+=("$name")
    fi
  done <"$build/bench/contenders-Release.tsv"
}

# --- inputs -------------------------------------------------------------------------
# bench_input SUITE LABEL COUNT [DIGITS]: makes $bench_inputs/SUITE-LABEL.in
# and what its answer is checked against (.expected, or .lines for
# pilefold) unless they are there from the same generator and arguments;
# COUNT is values (totlin, of DIGITS digits, LO-HI, or the whole 64-bit
# range), cases of DIGITS queries (pilefold, pile_queries by default) or
# lines (lines). Adds
# its line to inputs.csv in the directory $out.
pile_cards=100 pile_queries=100
bench_input() {
  local suite=$1 label=$2 count=$3 digits=${4:-all} base=$bench_inputs/$1-$2 gen units queries=${4:-$pile_queries}
  gen=$tools/gen_$suite
  # pilefold's shape is its queries a case: all for the usual 100.
  [ "$suite" != pilefold ] || { [ "$queries" = "$pile_queries" ] && digits=all || digits=q$queries; }
  mkdir -p "$bench_inputs"
  if [ ! -s "$base.in" ] || [ "$gen" -nt "$base.in" ] || [ "$(cat "$base.args" 2>/dev/null)" != "$count $digits" ]; then
    case $suite in
      totlin)
        local -a shape=()
        [ "$digits" = all ] || shape=(--digits "$digits")
        "$gen" "${shape[@]}" "$count" "$base.tmp" "$base.expected"
        ;;
      pilefold) "$gen" "$count" "$pile_cards" "$queries" "$base.tmp" >"$base.lines" ;;
      lines) "$gen" "$count" "$base.tmp" "$base.expected" ;;
    esac || bench_fail "gen_$suite failed on $count"
    mv "$base.tmp" "$base.in"
    echo "$count $digits" >"$base.args"
  fi
  units=$count
  [ "$suite" != pilefold ] || units=$(cat "$base.lines")
  [ -s "$out/inputs.csv" ] || echo "suite,input,shape,units,bytes" >"$out/inputs.csv"
  echo "$suite,$label,$digits,$units,$(stat -c %s "$base.in")" >>"$out/inputs.csv"
}

# --- running a contender --------------------------------------------------------------
# A job is "LIBRARY NAME LABEL SOURCE": contender NAME of LIBRARY's build on
# the input SUITE-LABEL, read from a file or through a pipe (SOURCE file or
# pipe). bench_stage JOB makes its directory under $scratch, with the input
# linked in or, for a pipe, a named pipe in its place, and sets job_dir,
# job_suite, job_input and job_feed (bench_measure's --pipe arguments).
bench_stage() {
  local lib name label source
  read -r lib name label source <<<"$1"
  job_suite=${suite_of[$name]} job_input=$bench_inputs/${suite_of[$name]}-$label
  job_dir=$scratch/$lib/$name/$label-$source
  rm -rf "$job_dir"
  mkdir -p "$job_dir"
  job_feed=()
  if [ "$source" = pipe ]; then
    mkfifo "$job_dir/$job_suite.in"
    job_feed=(--pipe "$job_input.in" "$job_dir/$job_suite.in")
  else
    ln "$job_input.in" "$job_dir/$job_suite.in" 2>/dev/null || cp "$job_input.in" "$job_dir/$job_suite.in"
  fi
}

# bench_command JOB: sets argv to the job's command.
bench_command() {
  local lib name
  read -r lib name _ <<<"$1"
  if [ "${cmd_of[$lib/$name]}" = tool ]; then
    mapfile -t argv <<<"${tool_cmd[$name]}"
  else
    argv=("${cmd_of[$lib/$name]}")
  fi
}

# bench_answer_ok: whether the answer in job_dir is right: for totlin and
# lines the same bytes as expected, for pilefold as many lines.
bench_answer_ok() {
  case $job_suite in
    pilefold) [ -f "$job_dir/pilefold.out" ] && [ "$(wc -l <"$job_dir/pilefold.out")" = "$(cat "$job_input.lines")" ] ;;
    *) cmp -s "$job_dir/$job_suite.out" "$job_input.expected" ;;
  esac
}

# bench_run HOW JOB [ROUND]: runs the job once and checks it: timed (HOW
# time: a line of times.csv), under callgrind (count: a line of
# counts.csv, callgrind's output kept as $scratch/callgrind/LIBRARY/
# NAME.LABEL-SOURCE.out) or under strace (syscalls: a line of
# syscalls.csv). A run that fails, gives no count or, but for a reference
# or a tool, a wrong answer adds a line to $out/failures.
bench_run() {
  local how=$1 job=$2 round=${3:-} lib name label source result ok=1 status
  local -a wrap=()
  read -r lib name label source <<<"$job"
  bench_stage "$job"
  bench_command "$job"
  local cg=$scratch/callgrind/$lib/$name.$label-$source.out trace=$job_dir/strace.txt
  case $how in
    count)
      mkdir -p "${cg%/*}"
      wrap=(valgrind --tool=callgrind --dump-line=no --compress-pos=no "--callgrind-out-file=$cg")
      ;;
    syscalls) wrap=(strace -f -c -o "$trace") ;;
  esac
  result=$("$tools/bench_measure" "${job_feed[@]}" "$job_dir" "$job_dir/stderr" "${wrap[@]}" "${argv[@]}") ||
    bench_fail "bench_measure failed on $job"
  status=${result##* }
  if [ "$status" != 0 ]; then
    echo "$lib $name on $job_suite-$label ($source, $how) exited with status $status: $(grep -v '^==' "$job_dir/stderr" | head -c 300)" >>"$out/failures"
  fi
  case ${kind_of[$name]} in
    reference) ok= ;;
    *) bench_answer_ok || ok=0 ;;
  esac
  if [ "$ok" = 0 ] && [ "${kind_of[$name]}" != tool ]; then
    echo "$lib $name on $job_suite-$label ($source, $how) gave a wrong answer" >>"$out/failures"
  fi
  local key="$lib,$job_suite,$label,$source,$name"
  case $how in
    time) echo "$key,$round,${result// /,},$ok" >>"$out/times.csv" ;;
    count)
      local n
      n=$(sed -n 's/.*Collected : \([0-9][0-9]*\).*/\1/p' "$job_dir/stderr")
      [ -n "$n" ] && echo "$key,$n" >>"$scratch/counts.part.$BASHPID" ||
        echo "$lib $name on $job_suite-$label ($source): no instruction count" >>"$out/failures"
      ;;
    syscalls)
      local n
      n=$(awk '$NF == "total" { print $4 }' "$trace" 2>/dev/null)
      [ -n "$n" ] && echo "$key,$n" >>"$scratch/syscalls.part.$BASHPID" ||
        echo "$lib $name on $job_suite-$label ($source): no system call count" >>"$out/failures"
      ;;
  esac
  rm -rf "$job_dir"
}

# bench_counts HOW JOB...: each job under callgrind (HOW count) or strace
# (syscalls), two at a time (the counts do not depend on load); adds to
# counts.csv or syscalls.csv. The tool missing is one line saying so.
bench_counts() {
  local how=$1 job tool=valgrind
  shift
  [ "$how" = count ] || tool=strace
  if ! command -v "$tool" >/dev/null; then
    echo "$how skipped: $tool not found (apt-get install $tool)"
    return
  fi
  [ -s "$out/counts.csv" ] || echo "library,suite,input,source,contender,instructions" >"$out/counts.csv"
  [ -s "$out/syscalls.csv" ] || echo "library,suite,input,source,contender,syscalls" >"$out/syscalls.csv"
  rm -f "$scratch"/*.part.*
  echo "== counting under $tool: $# runs ($((SECONDS - started))s in)"
  for job in "$@"; do
    bench_run "$how" "$job" &
    if (($(jobs -rp | wc -l) >= 2)); then wait -n || true; fi
  done
  wait
  cat "$scratch"/counts.part.* 2>/dev/null | sort >>"$out/counts.csv" || true
  cat "$scratch"/syscalls.part.* 2>/dev/null | sort >>"$out/syscalls.csv" || true
}

# bench_time_rounds ROUNDS MOST BUDGET_MS JOB...: a warm-up round, then
# counted rounds, each running every job once in turn, from a start that
# moves by one job each round, so that a slow moment of the machine falls
# on all of them and no job always follows the same one. There are ROUNDS
# counted rounds, or as many as fit in BUDGET_MS going by the warm-up
# round, up to MOST.
bench_time_rounds() {
  local rounds=$1 most=$2 budget=$3 round i n started_ms spent
  shift 3
  n=$#
  local -a jobs=("$@")
  for ((round = 0; round <= rounds; round++)); do
    if [ "$round" = 0 ]; then
      started_ms=$(bench_now_ms)
    else
      printf ' %d' "$round"
    fi
    for ((i = 0; i < n; i++)); do
      bench_run time "${jobs[(i + round) % n]}" "$round"
    done
    if [ "$round" = 0 ] && [ "$budget" -gt 0 ]; then
      spent=$(($(bench_now_ms) - started_ms + 1))
      ((budget / spent <= rounds)) || rounds=$((budget / spent))
      ((rounds <= most)) || rounds=$most
    fi
  done
  echo " ($rounds counted)"
}

bench_now_ms() {
  local t=${EPOCHREALTIME/./}
  echo $((10#$t / 1000))
}

# --- holding files in memory ----------------------------------------------------
# Some machines hand their page cache back to the host within seconds, and a
# run that has to read its input, its program or a library from disk again
# is slower for reasons that are not its own. bench_hold FILE... locks them
# and the shared libraries of the programs among them into memory until
# bench_release, which runs on exit too; sets held (yes or no).
bench_hold_pid=
bench_hold() {
  local ready=$scratch/held f i
  local -a files=()
  for f in "$@"; do
    files+=("$f")
    # The shared objects that ldd lists as "name => /path (address)" or "/path (address)".
    [ -x "$f" ] && while read -r i; do files+=("$i"); done < <(ldd "$f" 2>/dev/null |
      sed -n 's/.*=> \(\/[^ ]*\) .*/\1/p; s/^[[:space:]]*\(\/[^ ]*\) .*/\1/p')
  done
  mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
  echo "== holding ${#files[@]} files, $(($(du -ckL "${files[@]}" 2>/dev/null | tail -n 1 | cut -f1) / 1024)) MiB, in memory"
  rm -f "$ready"
  "$tools/bench_hold" "$ready" "${files[@]}" &
  bench_hold_pid=$!
  trap bench_release EXIT
  held=no
  for ((i = 0; i < 600; i++)); do
    [ -e "$ready" ] && held=yes && return 0
    kill -0 "$bench_hold_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "bench: files not held in memory; timings may include disk reads" >&2
}

bench_release() {
  if [ -n "$bench_hold_pid" ]; then
    kill "$bench_hold_pid" 2>/dev/null || true
    wait "$bench_hold_pid" 2>/dev/null || true
    bench_hold_pid=
  fi
}

# --- the stamp, the report and the charts -----------------------------------------------
# bench_stamp MODE: writes $out/stamp.txt, a key and a value a line split
# by a tab: when, the commit, the machine, the load before and after, the
# tools by their versions, whether the run was quick, its rounds and how
# long it took. Each library's line (name, version, compilers) is added
# by the mode as it builds.
bench_stamp() {
  local cpu v
  cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
  {
    printf 'mode\t%s\n' "$1"
    printf 'date\t%s\n' "$run_date"
    printf 'commit\t%s\n' "$commit"
    printf 'machine\t%s\n' "${cpu:-an unknown CPU}, $(nproc) cores, $(uname -sr)"
    printf 'load_before\t%s\n' "$load_before"
    printf 'load_after\t%s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
    printf 'quick\t%s\n' "$quick"
    printf 'rounds\t%s\n' "$rounds_said"
    printf 'held\t%s\n' "${held:-no}"
    printf 'seconds\t%s\n' "$((SECONDS - started))"
    for v in "cmake --version" "valgrind --version" "strace -V" "gnuplot --version" "python3 --version"; do
      printf 'tool\t%s\n' "$($v 2>&1 | head -n 1)"
    done
    cat "$scratch/libraries.txt" 2>/dev/null
  } >"$out/stamp.txt"
}

# bench_stamp_library NAME: the stamp's line for a library just built.
bench_stamp_library() {
  local glibc
  glibc=$(ldd --version 2>/dev/null | head -n 1 | sed 's/.* //')
  printf 'library\t%s\t%s\t%s\t%s\n' "$1" "$lib_version" "$lib_compiler" \
    "$([ "$1" = musl ] && echo "musl $lib_version" || echo "glibc $glibc")" >>"$scratch/libraries.txt"
}

# bench_report MODE: the report (bench/report, python3) turns $out's files
# into its tables and the charts' gnuplot scripts, which gnuplot draws.
bench_report() {
  bench_stamp "$1"
  echo "== report ($((SECONDS - started))s in)"
  command -v python3 >/dev/null || bench_fail "python3 is needed for the report (apt-get install python3)"
  PYTHONPATH=$bench_dir python3 -B -m report "$1" "$bench_dir/tables" "$out" "$scratch" ||
    bench_fail "the report failed"
  if ! command -v gnuplot >/dev/null; then
    echo "charts skipped: gnuplot not found (apt-get install gnuplot-nox)"
    return
  fi
  local terminal=pngcairo script chart
  gnuplot -e 'set terminal' 2>&1 | grep -q pngcairo || terminal=png
  for script in "$scratch"/charts/*.gp; do
    [ -e "$script" ] || continue
    chart=$out/$(basename "${script%.gp}").png
    read -r size <"${script%.gp}.size"
    if gnuplot -e "set terminal $terminal size $size font ',10'; set output '$chart'" "$script" 2>"$scratch/gnuplot.err"; then
      echo "chart: $chart"
    else
      cat "$scratch/gnuplot.err" >&2
      echo "chart $chart: gnuplot failed on $script" >>"$out/failures"
    fi
  done
}

# bench_finish: shows the failures and exits 1 when there are any.
bench_finish() {
  if [ -s "$out/failures" ]; then
    echo "bench: failures:" >&2
    sort -u "$out/failures" >&2
    exit 1
  fi
  rm -f "$out/failures"
}
