#!/usr/bin/env bash
# bench/compare.sh A B: two run folders' claims side by side; --help says more.
PYTHONPATH="$(dirname "${BASH_SOURCE[0]}")" exec python3 -B -m bench compare "$@"
