#!/usr/bin/env bash
# usage: check_alike.sh FILE...
#
# What the programs do alike is written alike: a block starts with a line
# "// alike: NAME" and ends with the next line "// end alike", and each
# block NAME must hold the same text in every FILE that holds it. A block
# that only one FILE holds guards nothing, and is an error too, as are a
# block left open, one opened inside another, an end without a start and a
# NAME twice in one FILE. Prints what is wrong, with a unified diff for each
# block that differs, and exits 1; exits 0 when every block agrees. The
# test style/alike runs it on the sources of all the programs.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: check_alike.sh FILE FILE..." >&2; exit 2; }

# marks FILE: prints the NAME of each block of FILE, in order; prints what
# is malformed to standard error and fails if anything is.
marks() {
  awk '
    function bad(line, what) { printf "%s:%d: %s\n", FILENAME, line, what > "/dev/stderr"; failed = 1 }
    BEGIN { failed = 0; open = "" }
    /^\/\/ alike: ./ {
      name = substr($0, length("// alike: ") + 1)
      if (open != "") bad(FNR, "block \"" name "\" starts inside block \"" open "\"")
      if (name in seen) bad(FNR, "block \"" name "\" again, first at line " seen[name])
      if (!(name in seen)) seen[name] = FNR
      open = name; start = FNR; next
    }
    /^\/\/ end alike$/ {
      if (open == "") bad(FNR, "\"// end alike\" without a block to end")
      else print open
      open = ""; next
    }
    # A mark written any other way would silently guard nothing.
    /^[ \t]*\/\/[ \t]*(end[ \t]+)?alike/ {
      bad(FNR, "a mark is \"// alike: NAME\" or \"// end alike\", alone at the start of a line")
    }
    END {
      if (open != "") bad(start, "block \"" open "\" has no \"// end alike\"")
      exit failed
    }
  ' "$1"
}
# block FILE NAME: the text of block NAME in FILE, its two marks included.
block() { awk -v name="$2" '$0 == "// alike: " name { on = 1 } on { print } on && $0 == "// end alike" { exit }' "$1"; }

failed=0
names=() # every block name, in the order first seen
declare -A holders # NAME: the files that hold it, one a line
for file in "$@"; do
  if ! found=$(marks "$file"); then
    failed=1
  fi
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    if [ -z "${holders[$name]+set}" ]; then
      names+=("$name")
      holders[$name]=$file
    else
      holders[$name]+=$'\n'$file
    fi
  done <<<"$found"
done
if [ ${#names[@]} -eq 0 ]; then
  echo "no block marked \"// alike: NAME\" in $*"
  exit 1
fi

summary=()
for name in "${names[@]}"; do
  mapfile -t files <<<"${holders[$name]}"
  if [ ${#files[@]} -lt 2 ]; then
    echo "${files[0]}: block \"$name\" is in no other file, so it guards nothing: mark the same block in another file, or drop the marks"
    failed=1
    continue
  fi
  for file in "${files[@]:1}"; do
    if ! diff -u --label "${files[0]}: $name" --label "$file: $name" <(block "${files[0]}" "$name") <(block "$file" "$name"); then
      failed=1
    fi
  done
  summary+=("\"$name\" in ${#files[@]} files")
done
if [ "$failed" -eq 0 ]; then
  echo "alike blocks the same in every file that holds them: $(printf '%s\n' "${summary[@]}" | paste -sd, - | sed 's/,/, /g')"
fi
exit "$failed"
