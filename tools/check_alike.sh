#!/usr/bin/env bash
# usage: check_alike.sh FILE...
#
# What the programs do alike is written alike: each block that starts with
# a line "// alike: NAME" and ends with "// end alike" must hold the same
# text in every FILE, and every FILE must hold the same blocks. Prints the
# differences and exits 1 when they do not; CI's style step runs it on the
# three programs.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: check_alike.sh FILE FILE..." >&2; exit 2; }

# blocks FILE: the names of FILE's blocks, one a line, in order.
blocks() { sed -n 's|^// alike: ||p' "$1"; }
# block FILE NAME: the text of block NAME in FILE.
block() { awk -v name="$2" '$0 == "// alike: " name { on = 1 } on { print } on && $0 == "// end alike" { exit }' "$1"; }

first=$1
failed=0
if [ -z "$(blocks "$first")" ]; then
  echo "$first: no block marked \"// alike: NAME\""
  exit 1
fi
for file in "${@:2}"; do
  if [ "$(blocks "$file")" != "$(blocks "$first")" ]; then
    echo "$file holds the blocks $(blocks "$file" | paste -sd,), $first holds $(blocks "$first" | paste -sd,)"
    failed=1
    continue
  fi
  while read -r name; do
    if ! diff -u --label "$first: $name" --label "$file: $name" <(block "$first" "$name") <(block "$file" "$name"); then
      failed=1
    fi
  done < <(blocks "$first")
done
[ "$failed" -eq 0 ] && echo "alike blocks: $(blocks "$first" | paste -sd,) the same in $#"
exit "$failed"
