#!/usr/bin/env bash
# bench/matrix.sh [OPTION...]: the bench's matrix; --help says what it does and takes.
PYTHONPATH="$(dirname "${BASH_SOURCE[0]}")" exec python3 -B -m bench matrix "$@"
