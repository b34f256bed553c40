#!/usr/bin/env bash
# usage: install_check.sh BUILD_DIR files|man PROGRAM:TASK...
#
# Installs BUILD_DIR into a fresh prefix, then
#   files  checks that it holds the PROGRAMs and their manual pages and
#          nothing else, and that each installed program gives its page's
#          example, which reads TASK.in;
#   man    checks that man finds and renders each installed page. Where man
#          is a stand-in that renders nothing (as on minimised systems) the
#          check cannot be made: it says so and exits 77, which the test
#          suite reports as skipped.
set -euo pipefail
build=$1 check=$2
shift 2
here=$(dirname "$0")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
programs=() tasks=()
for pair in "$@"; do
  programs+=("${pair%%:*}") tasks+=("${pair#*:}")
done
failed=0
case $check in
  files)
    expected=$( (printf 'bin/%s\n' "${programs[@]}" && printf 'share/man/man1/%s.1\n' "${programs[@]}") | LC_ALL=C sort)
    installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    if [ "$installed" != "$expected" ]; then
      echo "installed files differ from the expected ones:"
      diff <(echo "$expected") <(echo "$installed") || true
      exit 1
    fi
    for i in "${!programs[@]}"; do
      bash "$here/man_example.sh" "$prefix/share/man/man1/${programs[i]}.1" "$prefix/bin/${programs[i]}" "${tasks[i]}" || failed=1
    done
    ;;
  man)
    if ! man --version >/dev/null 2>&1; then
      echo "install_check.sh: man here renders nothing (a stand-in), so the pages cannot be checked with it"
      exit 77
    fi
    for program in "${programs[@]}"; do
      # The page's header names the program it was asked for.
      header=$(MANPATH=$prefix/share/man MANWIDTH=80 man "$program" 2>/dev/null | head -n 1)
      upper=$(echo "$program" | tr '[:lower:]' '[:upper:]')
      if ! grep -q "^$upper(1)" <<<"$header"; then
        echo "man $program does not render the installed page with its own name: '$header'"
        failed=1
      fi
    done
    ;;
  *)
    echo "usage: install_check.sh BUILD_DIR files|man PROGRAM:TASK..." >&2
    exit 2
    ;;
esac
exit "$failed"
