#!/usr/bin/env bash
# bench/run.sh [OPTION...]: the bench's ladder; --help says what it does and takes.
PYTHONPATH="$(dirname "${BASH_SOURCE[0]}")" exec python3 -B -m bench ladder "$@"
