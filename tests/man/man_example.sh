#!/usr/bin/env bash
# usage: man_example.sh PAGE PROGRAM TASK
#
# Takes the example from the EXAMPLES section of manual PAGE, where
# "$ cat TASK.in" is followed by the input and a later "$ ... cat TASK.out"
# by the output, and checks with run_case.sh that PROGRAM writes that output
# for that input. The page cannot then drift from what the program does.
set -eu
page=$1 program=$2 task=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

awk -v input="$scratch/example.in" -v output="$scratch/example.out" -v task="$task" '
  /^\.Sh / { examples = ($2 == "EXAMPLES"); file = ""; next }
  !examples { next }
  /^\.Ed/ { file = ""; next }
  $0 == "$ cat " task ".in" { file = input; next }
  /^\$ / { file = ($0 ~ ("cat " task "\\.out$")) ? output : ""; next }
  file != "" { print > file }
' "$page"
for f in example.in example.out; do
  if [ ! -s "$scratch/$f" ]; then
    echo "man_example.sh: no $task ${f#example.} found in the EXAMPLES of $page" >&2
    exit 1
  fi
done
bash "$(dirname "$0")/../golden/run_case.sh" "$program" "$task" "$scratch/example"
