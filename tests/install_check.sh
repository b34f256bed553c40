#!/usr/bin/env bash
# usage: install_check.sh BUILD_DIR
#
# Installs BUILD_DIR into a fresh prefix and checks that it holds the three
# programs and their manual pages and nothing else, that each installed
# program gives its page's example, and that man finds and renders each page.
set -u
build=$1
here=$(dirname "$0")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null || exit 1
expected='bin/pilefold
bin/totlin_scan
bin/totlin_stream
share/man/man1/pilefold.1
share/man/man1/totlin_scan.1
share/man/man1/totlin_stream.1'
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
  echo "installed files differ from the expected ones:"
  diff <(echo "$expected") <(echo "$installed")
  exit 1
fi

failed=0
for program in pilefold totlin_scan totlin_stream; do
  bash "$here/man_example.sh" "$prefix/share/man/man1/$program.1" "$prefix/bin/$program" "${program%%_*}" || failed=1
  # A minimised system may have a stand-in for man that renders nothing.
  if man --version >/dev/null 2>&1; then
    if ! MANPATH=$prefix/share/man man "$program" 2>&1 | grep -q "^NAME"; then
      echo "man $program does not render the installed page"
      failed=1
    fi
  fi
done
exit "$failed"
