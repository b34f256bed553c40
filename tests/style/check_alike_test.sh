#!/usr/bin/env bash
# usage: check_alike_test.sh CHECK_ALIKE SOURCE...
#
# Checks the checker of shared blocks, CHECK_ALIKE (tools/check_alike.sh),
# in two ways. First on the fixtures beside this script, where agree_1.txt
# holds the block "opening", and agree_2.txt and agree_3.txt hold "opening"
# and "summing" with other text around them, as the programs share one
# block among all three and another between two; each other fixture is one
# of those with one thing changed. Then on the programs' SOURCEs: for every
# block of every source, a copy of the sources with one line inside that
# block edited must fail the check, and the difference must be shown.
set -euo pipefail
export LC_ALL=C
check=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
fixtures=$(cd "$(dirname "$0")" && pwd)/alike_fixtures
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# STATUS, FILES, and a line the checker's output must hold.
cases='
0|agree_1.txt agree_2.txt agree_3.txt|alike blocks the same in every file that holds them: "opening" in 3 files, "summing" in 2 files
1|agree_1.txt agree_2.txt summing_edited_3.txt|+		total -= values[i];
1|opening_edited_1.txt agree_2.txt agree_3.txt|+	return std::fopen(name, "r");
1|stray_1.txt agree_2.txt agree_3.txt|stray_1.txt: block "stray" is in no other file, so it guards nothing: mark the same block in another file, or drop the marks
1|agree_1.txt agree_2.txt|agree_2.txt: block "summing" is in no other file, so it guards nothing: mark the same block in another file, or drop the marks
1|agree_1.txt agree_2.txt unended_3.txt|unended_3.txt:14: block "summing" has no "// end alike"
1|indented_1.txt agree_2.txt agree_3.txt|indented_1.txt:4: a mark is "// alike: NAME" or "// end alike", alone at the start of a line
'
while IFS='|' read -r want files line; do
  [ -n "$want" ] || continue
  status=0
  # shellcheck disable=SC2086 # FILES is a list of names without spaces
  (cd "$fixtures" && "$check" $files) >"$scratch/said" 2>&1 || status=$?
  if [ "$status" -ne "$want" ] || ! grep -qxF -- "$line" "$scratch/said"; then
    echo "FAIL: check_alike.sh $files: exit status $status, expected $want and the line"
    echo "  $line"
    echo "  it printed:"
    sed 's/^/    /' "$scratch/said"
    failed=1
  fi
done <<<"$cases"

# The programs' sources: each block of each, edited in turn in a copy.
sources=("$@")
blocks=0
for k in "${!sources[@]}"; do
  while IFS= read -r name; do
    blocks=$((blocks + 1))
    copies=()
    for j in "${!sources[@]}"; do
      mkdir -p "$scratch/$j"
      copies+=("$scratch/$j/$(basename "${sources[j]}")")
      cp "${sources[j]}" "${copies[j]}"
    done
    # The line halfway between the block's two marks.
    first=$(grep -nxF "// alike: $name" "${copies[k]}" | cut -d: -f1)
    last=$(awk -v first="$first" 'NR > first && $0 == "// end alike" { print NR; exit }' "${copies[k]}")
    middle=$(((first + last) / 2))
    sed -i "${middle}s|\$| /* edited */|" "${copies[k]}"
    status=0
    "$check" "${copies[@]}" >"$scratch/said" 2>&1 || status=$?
    if [ "$status" -ne 1 ] || ! grep -q '^[-+].* /\* edited \*/$' "$scratch/said"; then
      echo "FAIL: line $middle of ${sources[k]}, in block \"$name\", edited: exit status $status, expected 1 and the edited line shown; it printed:"
      sed 's/^/    /' "$scratch/said"
      failed=1
    fi
  done < <(sed -n 's|^// alike: ||p' "${sources[k]}")
done
if [ "$blocks" -eq 0 ]; then
  echo "FAIL: no block marked \"// alike: NAME\" in ${sources[*]}"
  failed=1
fi

[ "$failed" -eq 0 ] && echo "check_alike.sh: every fixture as expected, and each of $blocks blocks of the sources, edited, fails the check"
exit "$failed"
