#!/usr/bin/env bash
# usage: demo.sh EXAMPLES_DIR PILEFOLD TOTLIN_SCAN TOTLIN_STREAM
set -eu
examples=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for program in "$@"; do
  name=$(basename "$program")
  task=${name%%_*}
  rm -f "$scratch"/*
  cp "$examples/$task.in" "$scratch/"
  (cd "$scratch" && "$program")
  printf '== %s reads %s ==\n' "$name" "$task.in"
  cat "$scratch/$task.in"
  printf '== %s wrote %s ==\n' "$name" "$task.out"
  cat "$scratch/$task.out"
  echo
done
