#!/usr/bin/env bash
# bench/answer.sh [OPTION...]: the answer alone, on this machine; --help says what it does and takes.
PYTHONPATH="$(dirname "${BASH_SOURCE[0]}")" exec python3 -B -m bench answer "$@"
