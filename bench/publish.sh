#!/usr/bin/env bash
# bench/publish.sh [OPTION...]: a full ladder and matrix, then the docs; --help says what it takes.
PYTHONPATH="$(dirname "${BASH_SOURCE[0]}")" exec python3 -B -m bench publish "$@"
