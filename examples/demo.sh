#!/usr/bin/env bash
# usage: demo.sh EXAMPLES_DIR PROGRAM TASK [PROGRAM TASK...]
# Runs each PROGRAM on EXAMPLES_DIR/TASK.in and shows what it read and wrote.
set -eu
examples=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

while [ $# -ge 2 ]; do
  program=$1 task=$2
  shift 2
  name=$(basename "$program")
  rm -f "$scratch"/*
  cp "$examples/$task.in" "$scratch/"
  (cd "$scratch" && "$program")
  printf '== %s reads %s ==\n' "$name" "$task.in"
  cat "$scratch/$task.in"
  printf '== %s wrote %s ==\n' "$name" "$task.out"
  cat "$scratch/$task.out"
  echo
done
