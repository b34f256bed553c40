#!/usr/bin/env bash
# usage: scanf_range.sh
#
# Builds scanf_range.c against each C library found here and runs it:
# glibc (gcc), musl (musl-gcc), and under wine the two scanf of MinGW-w64,
# its own (which C++ programs get) and msvcrt's. Whatever is missing is
# skipped. Prints one table per library.
set -u
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export WINEDEBUG=-all

probe() {
  local title=$1 compiler=$2 runner=$3
  shift 3
  if ! command -v "$compiler" >/dev/null || { [ -n "$runner" ] && ! command -v "$runner" >/dev/null; }; then
    echo "== $title: skipped, $compiler or $runner is missing"
    return
  fi
  echo "== $title"
  "$compiler" -O2 -static "$@" -o "$scratch/probe" "$here/scanf_range.c" &&
    $runner "$scratch/probe" 2>/dev/null | tr -d '\r'
}

probe "glibc $(ldd --version 2>/dev/null | sed -n '1s/.* //p')" gcc ''
probe "musl $(/lib/ld-musl-x86_64.so.1 2>&1 | sed -n 's/^Version //p')" musl-gcc ''
probe "mingw-w64 scanf, under wine" x86_64-w64-mingw32-gcc wine -D__USE_MINGW_ANSI_STDIO=1
probe "msvcrt scanf, under wine" x86_64-w64-mingw32-gcc wine -D__USE_MINGW_ANSI_STDIO=0
