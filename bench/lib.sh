# shellcheck shell=bash
# bench/lib.sh: building the contenders, naming the toolchain and counting
# instructions, for the scripts in bench/. Source it from bash; it defines
# functions only.

# bench_build SOURCE BUILD [CMAKE_ARG...]: configures the project at SOURCE
# into BUILD in Release, warnings as errors, and builds bench_all: the
# bench's tools, the programs and every rung of bench/contenders.tsv that
# is not left out for want of an optional library. All output goes to
# BUILD/bench-build.log; when configuring or building fails, the log from
# its first error is shown and bench_build returns 1. Afterwards
# BUILD/bench/contenders-Release.tsv is the table of contenders (see
# bench/CMakeLists.txt) and BUILD/bench holds the tools.
bench_build() {
  local source=$1 build=$2
  shift 2
  local log=$build/bench-build.log
  mkdir -p "$build"
  if cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DWARNINGS_AS_ERRORS=ON "$@" >"$log" 2>&1 &&
    cmake --build "$build" --config Release --parallel "$(nproc)" --target bench_all >>"$log" 2>&1; then
    return 0
  fi
  local first
  first=$(grep -n -i -m 1 -E 'error|failed' "$log" | cut -d: -f1) || first=
  if [ -n "$first" ]; then
    tail -n "+$first" "$log" | head -n 40 >&2
  else
    tail -n 40 "$log" >&2
  fi
  echo "bench: the build failed; its whole output is in $log" >&2
  return 1
}

# bench_toolchain BUILD: one line naming the compiler BUILD was configured
# with, its version, the C++ standard library and the C library it builds
# against, and the Release flags.
bench_toolchain() {
  local cache=$1/CMakeCache.txt cxx flags release version macros libs=() v
  local -a words
  cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
  flags=$(sed -n 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' "$cache")
  release=$(sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:[A-Z]*=//p' "$cache")
  version=$("$cxx" --version 2>/dev/null | head -n 1) || version=$cxx
  read -ra words <<<"$flags"
  macros=$(printf '#include <cstddef>\n#include <cstdio>\n' |
    "$cxx" "${words[@]}" -std=c++17 -x c++ -E -dM - 2>/dev/null) || macros=
  v=$(sed -n 's/^#define _GLIBCXX_RELEASE \([0-9]*\)$/\1/p' <<<"$macros")
  [ -z "$v" ] || libs+=("libstdc++ $v")
  v=$(sed -n 's/^#define _LIBCPP_VERSION \([0-9]*\)$/\1/p' <<<"$macros")
  [ -z "$v" ] || libs+=("libc++ $((v >= 100000 ? v / 10000 : v / 1000))")
  v=$(sed -n 's/^#define __GLIBC__ \([0-9]*\)$/\1/p' <<<"$macros")
  [ -z "$v" ] || libs+=("glibc $v.$(sed -n 's/^#define __GLIBC_MINOR__ \([0-9]*\)$/\1/p' <<<"$macros")")
  [ ${#libs[@]} -gt 0 ] || libs=("an unknown standard library")
  local joined=${libs[0]}
  for v in "${libs[@]:1}"; do joined+=", $v"; done
  echo "$version; $joined; Release flags: ${flags:+$flags }$release"
}

# bench_instructions DIR PROGRAM [ARG...]: runs PROGRAM in DIR under
# callgrind and prints how many instructions it ran in user space, its
# start-up included. Returns 1 when the program fails or callgrind gives no
# count.
bench_instructions() {
  local dir=$1 out
  shift
  out=$(cd "$dir" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null) || return 1
  sed -n 's/.*Collected : \([0-9][0-9]*\).*/\1/p' <<<"$out" | grep .
}

# bench_hold HOLD READY FILE...: starts the bench_hold tool HOLD in the
# background to lock FILE... into memory, so that the timed runs that
# follow do not read their inputs, programs or libraries from disk, and
# waits up to a minute until it has (it then makes READY). Returns 1 when it
# has not. bench_release, which runs on exit too, lets them go.
bench_hold_pid=
bench_hold() {
  local hold=$1 ready=$2 i
  shift 2
  rm -f "$ready"
  "$hold" "$ready" "$@" &
  bench_hold_pid=$!
  trap bench_release EXIT
  for ((i = 0; i < 600; i++)); do
    [ -e "$ready" ] && return 0
    kill -0 "$bench_hold_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

bench_release() {
  if [ -n "$bench_hold_pid" ]; then
    kill "$bench_hold_pid" 2>/dev/null || true
    wait "$bench_hold_pid" 2>/dev/null || true
    bench_hold_pid=
  fi
}
